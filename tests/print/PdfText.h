#pragma once
// The text of a PDF as pdftotext -bbox sees it: per page, runs of words on
// one line that stand close together (a printed text), with where they start.

#include <QString>
#include <vector>

struct PdfRun {
  QString text;  // its words joined by single blanks
  double x = 0;  // points from the left edge of the paper
  double y = 0;  // points from the top edge, top of the words
};

struct PdfPage {
  double width = 0;
  double height = 0;
  std::vector<PdfRun> runs;  // in reading order
};

// Runs pdftotext on the file; an empty list when it fails (with a test failure).
std::vector<PdfPage> ReadPdfText(const QString& path);

// One word as pdftotext -bbox places it: its box in points from the top left
// of the paper, on its page (from 1) of the given size.
struct PdfWord {
  QString text;
  int page = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double pageWidth = 0, pageHeight = 0;
};
std::vector<PdfWord> ReadPdfWords(const QString& path);
