/*
 * Runs pdftotext on a PDF and turns its bounding-box output into records the tests can compare.
 * Both readers get the output from one helper and walk it with a pattern that matches either a
 * page tag or a word tag, so a word goes to the page tag last seen before it. One reader keeps
 * each word with its box, the other joins close words on a line into runs.
 */
#include "PdfText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

// Words further apart than this on one line belong to different texts: a
// blank at the sizes printed here is about 3 points wide.
constexpr double kRunGap = 8.0;
constexpr double kSameLine = 1.0;

QString Unescape(const QString& html) {
  QString text = html;
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and decoding it first would
  // leave "<".
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text;
}

QString BoundingBoxes(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  const bool done = pdftotext.waitForFinished(30000);
  EXPECT_TRUE(done && pdftotext.exitStatus() == QProcess::NormalExit && pdftotext.exitCode() == 0)
      << "pdftotext (poppler-utils) failed on " << path.toStdString() << ": "
      << pdftotext.readAllStandardError().toStdString();
  // A run that ends with an error code goes on from here: its output is still read, with the
  // failure already recorded.
  if (!done) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

std::vector<PdfWord> ReadPdfWords(const QString& path) {
  static const QRegularExpression pageOrWord(QString::fromLatin1(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  int page = 0;
  double width = 0, height = 0;
  for (const QRegularExpressionMatch& m : pageOrWord.globalMatch(BoundingBoxes(path))) {
    // Groups of the alternative that did not match are empty, so group 1 tells a page tag from a
    // word.
    if (!m.captured(1).isEmpty()) {
      ++page;
      width = m.captured(1).toDouble();
      height = m.captured(2).toDouble();
      continue;
    }
    words.push_back({Unescape(m.captured(7)), page, m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble(),
                     width, height});
  }
  return words;
}

std::vector<PdfPage> ReadPdfText(const QString& path) {
  const QString html = BoundingBoxes(path);

  static const QRegularExpression pageOrWord(QString::fromLatin1(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  std::vector<PdfPage> pages;
  double lastRight = 0;
  for (const QRegularExpressionMatch& m : pageOrWord.globalMatch(html)) {
    if (!m.captured(1).isEmpty()) {
      pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
      continue;
    }
    if (pages.empty()) continue;
    const double x = m.captured(3).toDouble();
    const double y = m.captured(4).toDouble();
    const QString word = Unescape(m.captured(6));
    std::vector<PdfRun>& runs = pages.back().runs;
    // With lastRight at 100 on the same line, a word at 103 joins the run and one at 108 starts a
    // new one, as does a word further left.
    if (!runs.empty() && std::abs(runs.back().y - y) < kSameLine && x >= lastRight &&
        x - lastRight < kRunGap) {
      runs.back().text += QLatin1Char(' ') + word;
    } else {
      runs.push_back({word, x, y});
    }
    // The value outlives a page change, but there the empty run list is tested first.
    lastRight = m.captured(5).toDouble();
  }
  return pages;
}
