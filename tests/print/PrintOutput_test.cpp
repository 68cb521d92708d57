// Where a print job goes and what it shows while it runs: the name first
// proposed for a PDF, the page feedback of a long job, and a QPrinter.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>

#include "PdfText.h"
#include "print/CardPrinting.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"
#include "print/PrintFeedback.h"
#include "print/PrinterOutput.h"
#include "support/TestApp.h"

namespace {

// A slash at the end of the directory is not doubled, a slash in the name becomes an underscore,
// and a name of dots or blanks falls back to "cards". An empty directory means the home directory.
TEST(PrintOutput, DefaultPdfNameIsTheStacksInItsDirectory) {
  const std::tuple<const char*, const char*, QString> cases[] = {
      {"/data/cards", "French", "/data/cards/French.pdf"},
      {"/data/cards/", "French", "/data/cards/French.pdf"},
      {"/data", "Verbs 1/2", "/data/Verbs 1_2.pdf"},  // a typed name cannot leave the directory
      {"/data", "..", "/data/cards.pdf"},
      {"/data", "   ", "/data/cards.pdf"},
      {"", "French", QDir::homePath() + "/French.pdf"},
  };
  for (const auto& [directory, name, path] : cases)
    EXPECT_EQ(DefaultPdfPath(directory, name), path) << directory << " " << name;
}

TEST(PrintOutput, FeedbackShowsThePageOnlyOnceTheJobIsSlow) {
  // The feedback reads its clock through the second lambda, so the test moves time by changing
  // `now` and never waits.
  qint64 now = 1000;
  QStringList shown;
  PrintFeedback feedback([&](const QString& text) { shown << text; }, [&] { return now; });
  feedback.Progress(1);
  now += 499;
  feedback.Progress(2);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_FALSE(feedback.Shown());
  // This makes 500 ms since the first report at 1000, the first moment at which a page may show.
  // At 1499 page 2 was still held back, and page 1 never appears at all.
  now += 1;
  feedback.Progress(2);
  feedback.Progress(2);  // the same page is shown once
  // Once the feedback is visible a new page shows without another full delay: 300 ms are enough
  // here.
  now += 300;
  feedback.Progress(3);
  EXPECT_EQ(shown, (QStringList{"Printing page 2...", "Printing page 3..."}));
  EXPECT_TRUE(feedback.Shown());
}

TEST(PrintOutput, PainterSurfaceReportsProgressAndPages) {
  TestApp t;
  StackRecord stack;
  stack.SetName(QStringLiteral("S"));
  stack.CardCount = kMaxCards;
  // Cards are numbered from 1, so entry 0 stays empty and the loop includes kMaxCards.
  for (int i = 1; i <= kMaxCards; ++i) stack.Text[i] = {QString::number(i), QStringLiteral("b")};
  std::vector<int> progress;
  int pages = 0;
  ASSERT_EQ(PrintToPdf(t.Path("p.pdf"), DefaultPdfPageLayout(),
                       [&](PainterSurface& surface) {
                         // The callback has to be set before PrintCards, or the first page would
                         // go unreported.
                         surface.SetProgress([&](int page) { progress.push_back(page); });
                         const bool ok = PrintCards(surface, stack, {"DejaVu Sans", 12, "", 12, 5});
                         // Read inside the job, while the surface is at hand, and compared below
                         // with the pages found in the finished file.
                         pages = surface.PageCount();
                         return ok;
                       }),
            0);
  EXPECT_GT(pages, 3);
  EXPECT_EQ(ReadPdfText(t.Path("p.pdf")).size(), size_t(pages));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 1);
  EXPECT_EQ(progress.back(), pages);
  // Page numbers may repeat but never go back, so this asks for ascending order and not for one
  // report per page.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// Without a configured printer the tests print through QPrinter into a file,
// the same painter path a printer takes.
TEST(PrintOutput, PrinterPathPrintsOrCancels) {
  TestApp t;
  StackRecord stack;
  stack.SetName(QStringLiteral("Animals"));
  stack.CardCount = 1;
  stack.Text[1] = {QStringLiteral("the cat"), QStringLiteral("le chat")};

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(t.Path("printer.pdf"));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  EXPECT_TRUE(PrintToPrinter(printer, [&](PainterSurface& surface) {
    return PrintCards(surface, stack, {"DejaVu Sans", 10, "DejaVu Sans", 10, 5});
  }));
  const std::vector<PdfPage> pages = ReadPdfText(t.Path("printer.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  QStringList texts;
  for (const PdfRun& run : pages[0].runs) texts << run.text;
  // Sorted because the test is about which texts are printed, not about the order in which
  // pdftotext meets them.
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"Animals", "le chat", "the cat"}));

  // A job that stops before its end, or fails, is cancelled, not half printed.
  const std::function<bool(PainterSurface&)> jobs[] = {[](PainterSurface& surface) {
                                                         // This job reports success but never ends the
                                                         // document, while the next one ends it and reports
                                                         // failure. PrintToPrinter must return false for
                                                         // both, so it needs the job's result and an ended
                                                         // document.
                                                         surface.Print(QStringLiteral("part"));
                                                         return true;
                                                       },
                                                       [](PainterSurface& surface) {
                                                         surface.EndDocument();
                                                         return false;
                                                       }};
  for (const auto& job : jobs) {
    // Each job gets a printer of its own, so the second does not start from the state the first
    // left behind.
    QPrinter failing(QPrinter::HighResolution);
    failing.setOutputFormat(QPrinter::PdfFormat);
    failing.setOutputFileName(t.Path("failing.pdf"));
    EXPECT_FALSE(PrintToPrinter(failing, job));
  }
}

}  // namespace
