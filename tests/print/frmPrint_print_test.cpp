// The font dialog's print role: what it shows, and OK printing the current
// stack on the printer or, without one, into a PDF file the user names.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "FontDialogSupport.h"
#include "PdfText.h"
#include "accessibility/WindowFixtures.h"
#include "core/StackTable.h"
#include "print/CardPrinting.h"
#include "print/FontDialogRules.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"
#include "print/PrintFeedback.h"

namespace {

// Fixture for the print role: SetUp loads the stack and the fonts the dialog starts with, the
// static helpers work the file dialog, and Texts reads the finished PDF back for comparison with
// kPrinted.
class PrintDialog : public FontDialogTest {
 protected:
  void SetUp() override {
    LoadedStack(t);  // "Animals", five cards, in the test's directory
    t.app.FrontFontName = "DejaVu Sans";
    t.app.FrontFontSize = 10;
    // The first test picks another back font and size in the dialog and then expects these two
    // values to be still in place.
    t.app.BackFontName = "DejaVu Serif";
    t.app.BackFontSize = 10;
    t.app.TopicNames = QStringList{"General", "French"};
    t.app.TopicCount = 1;
    t.app.CurrentTopic = 1;  // the print role asks nothing even so
  }

  // Expects the PDF file question; `act` answers it.
  void ExpectPdfQuestion(const std::function<void(QFileDialog&)>& act) {
    // `act` is captured by copy, so the handler does not depend on the caller's function object
    // outliving this call. A dialog that is not a QFileDialog makes the reference cast throw.
    t.modal.Expect("dlgPdfFile", [act](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      EXPECT_EQ(files.windowTitle(), kPdfDialogTitle);
      act(files);
    });
  }
  // Types a path into the name box and presses Enter.
  static void TypeName(QFileDialog& files, const QString& path) {
    // This is the object name of the name box in Qt's own file dialog; a native dialog has no such
    // child. A failed ASSERT leaves only this helper, not the test that called it.
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // Focus has to be set before PressEnter, which sends the key to whichever widget holds it.
    name->setFocus();
    name->setText(path);
    PressEnter(files);
  }
  // Enter in the name box: the proposed name unless the test typed another.
  static void PressEnter(QFileDialog& files) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(files.isAncestorOf(focus)) << "the keyboard is not in the file dialog";
    QTest::keyClick(focus, Qt::Key_Return);
  }
  // Page and position are dropped and the runs sorted, so the comparison does not depend on the
  // layout or the order of printing.
  static QStringList Texts(const QString& pdf) {
    QStringList texts;
    for (const PdfPage& page : ReadPdfText(pdf))
      for (const PdfRun& run : page.runs)
        texts << run.text.normalized(QString::NormalizationForm_KC);  // "fi" ligatures
    texts.sort();
    return texts;
  }
  // The stack's name and both sides of five cards, 1 + 5 x 2 = 11 texts, in the case-sensitive
  // order Texts sorts them into: capitals before small letters. Keep that order when adding one.
  const QStringList kPrinted = {"Animals", "BIRD", "CAT", "DOG",  "FISH", "HORSE",
                                "bird",    "cat",  "dog", "fish", "horse"};
};

TEST_F(PrintDialog, ShowsTheStackAndPrintsToAPdfFileByTheStack) {
  // The test types no name, so a file turns up here only if the dialog proposes the stack's name
  // in this directory.
  const QString pdf = t.Path("Animals.pdf");
  const auto question = [&] {
    ExpectPdfQuestion([&](QFileDialog& files) {
      // absolutePath() ends without a slash, while Dir() is compared with one.
      EXPECT_EQ(files.directory().absolutePath() + '/', t.Dir());
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
      PressEnter(files);  // takes the proposed name
    });
  };
  Run(
      PrintRole::Print,
      [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 - Animals");
        EXPECT_EQ(Caption(d, "sspAction"), "Print Animals");
        EXPECT_TRUE(Shown(d, "imgPrint"));
        EXPECT_FALSE(Shown(d, "imgFont"));
        EXPECT_EQ(Text(d, "txtMargin"), "5");
        Choose(d, "cboBackFont", "DejaVu Sans Mono");
        TypeAndLeave(d, "txtBSize", "12");
        Click(d, "cmdOK");
      },
      question);
  EXPECT_EQ(Texts(pdf), kPrinted);
  // Printing changes none of the current fonts.
  EXPECT_EQ(t.app.BackFontName, "DejaVu Serif");
  // Still 10, although 12 was typed for the job.
  EXPECT_EQ(t.app.BackFontSize, 10.0f);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(PrintDialog, AnExistingPdfIsReplacedOnlyAfterTheQuestion) {
  // The content is no PDF at all: the byte comparison shows the file untouched after No, and
  // reading it as a PDF shows it replaced after Yes.
  const QString pdf = t.WriteFile("cards.pdf", "older");
  const QString question = PdfExistsQuestion(pdf);
  const auto typeName = [&](QFileDialog& files) { TypeName(files, pdf); };

  // No asks for the name again; Cancel there prints nothing.
  t.prompts.Expect(question, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
  Run(
      PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); },
      [&] {
        // Two file questions are queued because No leads back to the dialog. The second must still
        // have the refused path selected.
        ExpectPdfQuestion(typeName);
        ExpectPdfQuestion([&](QFileDialog& files) {
          EXPECT_EQ(files.selectedFiles().value(0), pdf);
          files.reject();
        });
      });
  EXPECT_EQ(TestApp::ReadBytes(pdf), "older");

  t.prompts.Expect(question, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  Run(
      PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); },
      [&] { ExpectPdfQuestion(typeName); });
  EXPECT_EQ(Texts(pdf), kPrinted);
}

TEST_F(PrintDialog, APdfThatCannotBeWrittenIsTold) {
  // The parent directory is missing, so the file cannot be created there.
  const QString pdf = t.Path("no such directory/cards.pdf");
  t.prompts.Expect(PdfFailedMessage(pdf, 76), MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK,
                   kErrorTitle);
  Run(
      PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); },
      [&] { ExpectPdfQuestion([&](QFileDialog& files) { TypeName(files, pdf); }); });
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PrintDialog, WithAPrinterNoFileIsAsked) {
  const QString out = t.Path("printer.pdf");
  // The printer writes its job to a file of its own, and Run gets no file question to queue.
  // Finding the texts in that file shows that the job went to the printer.
  printer = TestPrinter(TestPrinter::Kind::Working, out);
  Run(PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); });
  EXPECT_EQ(printer.titles, QStringList{"Animals"});
  EXPECT_EQ(Texts(out), kPrinted);
}

TEST_F(PrintDialog, APrinterErrorIsToldAndNothingPrinted) {
  printer = TestPrinter(TestPrinter::Kind::Failing);
  t.prompts.Expect(kPrinterFailed, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK,
                   kErrorTitle);
  Run(PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); });
  // The title is recorded even though the printer fails: the job was handed over once and not
  // tried again.
  EXPECT_EQ(printer.titles, QStringList{"Animals"});
}

TEST_F(PrintDialog, ALongJobShowsItsPageAndTheBusyPointer) {
  // Set inside the dialog before OK is clicked, because afterJob reads the label through this
  // pointer while the job runs.
  QLabel* status = nullptr;
  QStringList seen;
  printer = TestPrinter(TestPrinter::Kind::Working, t.Path("slow.pdf"));
  // A printer that takes its time before the first line.
  printer.beforeJob = [&] {
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // qWait keeps the event loop running, so the delayed status text gets its chance to appear;
    // the extra 100 ms put the wait past the delay.
    QTest::qWait(kPrintFeedbackDelayMs + 100);
  };
  // The text has to be copied here, since the label is expected to be empty again once the click
  // returns.
  printer.afterJob = [&] { seen << status->text(); };
  Run(PrintRole::Print, [&](QDialog& d) {
    status = Find<QLabel>(d, "lblStatus");
    EXPECT_EQ(status->text(), "");
    Click(d, "cmdOK");
    EXPECT_EQ(status->text(), "") << "cleared when the job is done";
  });
  EXPECT_EQ(seen, QStringList{"Printing page 1..."});
}

// The margin count a PDF of this system's paper is printed with.
double PrintedMarginCount(const CardPrintSettings& settings) {
  // The PDF goes to memory and is thrown away; only the measured margin is wanted. The buffer is
  // declared first so that it outlives the writer and the painter that use it.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Resolution and page layout come before the painter, which starts on the page as it is set at
  // that moment.
  writer.setResolution(1200);
  writer.setPageLayout(DefaultPdfPageLayout());
  QPainter painter(&writer);
  PainterSurface surface(painter, writer);
  const double count = MeasurePage(surface, settings).marginCount;
  painter.end();
  return count;
}

// Every letter printed, in any order and however the lines were broken.
QString Letters(QString text) {
  // Ligatures are taken apart before the sort, so that a printed "fi" counts as f and i. "la
  // pomme" gives "aelmmop": a lost or doubled letter shows, a moved one does not.
  text = text.normalized(QString::NormalizationForm_KC);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  std::sort(text.begin(), text.end());
  return text;
}

// Large fonts, long texts, texts of two lines, a word longer than the page:
// everything stays on the paper, within its quarter inch, and nothing is lost.
TEST_F(PrintDialog, ThreeHundredCardsInLargeFontsStayOnThePaper) {
  StackRecord& stack = CurrentRecord(t.app);
  const QString sentence = QStringLiteral(
      "une phrase assez longue pour ne jamais tenir sur une seule ligne de la page, "
      "meme en petits caracteres, avec encore quelques mots de plus pour finir");
  // There is no blank to break at, so this text has to be split inside the word.
  const QString word = QString(120, QLatin1Char('m'));
  stack.CardCount = kMaxCards;
  QString all = stack.TrimmedName();
  for (int i = 1; i <= kMaxCards; ++i) {
    // Four kinds in turn: card 4 has a long front and a short back, card 1 the reverse, card 2 a
    // back of two lines, card 3 the unbroken word. Either side can thus be the taller one.
    const int kind = i % 4;
    stack.Text[i][Side::Front] = kind == 0   ? sentence
                                 : kind == 1 ? QStringLiteral("la pomme\r\n(feminine) %1").arg(i)
                                 : kind == 2 ? QStringLiteral("carte %1").arg(i)
                                             : word;
    stack.Text[i][Side::Back] = kind == 0   ? QStringLiteral("card %1").arg(i)
                                : kind == 1 ? sentence + QStringLiteral("\r\n") + sentence
                                : kind == 2 ? QStringLiteral("the apple\r\n(feminine)")
                                            : sentence.left(100);
    all += stack.Text[i][Side::Front] + stack.Text[i][Side::Back];
  }
  // Letters would drop the line breaks too; removing them here keeps them out of the size shown on
  // failure.
  all.remove(QStringLiteral("\r\n"));

  for (const char* margin : {"5", "40"}) {
    SCOPED_TRACE(margin);
    // These values must match what is typed into the dialog below, or the margin measured here is
    // not the one the job uses.
    const CardPrintSettings settings{"DejaVu Sans", 24, "DejaVu Serif", 32,
                                     QString::fromLatin1(margin).toDouble()};
    const double used = PrintedMarginCount(settings);
    // The note is expected only if the measured margin differs from the one asked for, so it is
    // queued before the dialog runs.
    if (used != settings.marginCount)
      t.prompts.Expect(MarginReducedMessage(settings.marginCount, used), MsgButtons::OK,
                       MsgIcon::Exclamation, MsgResult::OK);
    // One file for each margin, so the second pass does not meet the question about an existing
    // file.
    const QString pdf = t.Path(QStringLiteral("large%1.pdf").arg(margin));
    Run(
        PrintRole::Print,
        [&](QDialog& d) {
          Choose(d, "cboFrontFont", "DejaVu Sans");
          Choose(d, "cboBackFont", "DejaVu Serif");
          TypeAndLeave(d, "txtFSize", "24");
          TypeAndLeave(d, "txtBSize", "32");
          TypeAndLeave(d, "txtMargin", margin);
          Click(d, "cmdOK");
        },
        [&] { ExpectPdfQuestion([&](QFileDialog& files) { TypeName(files, pdf); }); });
    t.prompts.ExpectAllShown();
    if (settings.marginCount == 40) {
      EXPECT_LT(used, 40) << "no room at 24 points";
    }

    const std::vector<PdfWord> words = ReadPdfWords(pdf);
    ASSERT_FALSE(words.empty());
    constexpr double kClear = 18.0;  // the quarter inch kept all round, in points
    // On paper 612 points wide, a word may end at 612 - 18 + 0.5 = 594.5 at most.
    constexpr double kTolerance = 0.5;
    QString printed;
    int outside = 0;
    for (const PdfWord& w : words) {
      printed += w.text;
      const bool on = w.xMin >= kClear - kTolerance &&
                      w.xMax <= w.pageWidth - kClear + kTolerance &&
                      w.yMin >= kClear - kTolerance && w.yMax <= w.pageHeight - kClear + kTolerance;
      // Each stray word is counted, but only the first five are reported one by one.
      if (!on && ++outside <= 5)
        ADD_FAILURE() << "off the paper on page " << w.page << ": " << w.text.toStdString() << " ["
                      << w.xMin << ", " << w.yMin << " - " << w.xMax << ", " << w.yMax << "]";
    }
    EXPECT_EQ(outside, 0);
    // Compared inside EXPECT_TRUE so that a failure shows two sizes instead of both long texts.
    // The stack's name is in `all` once, so a heading repeated on later pages would fail here.
    EXPECT_TRUE(Letters(printed) == Letters(all))
        << "printed " << printed.size() << " of " << all.size();
    EXPECT_GT(words.back().page, 50);
  }
}

}  // namespace
