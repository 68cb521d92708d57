// The font dialog's print role: what it shows, and OK printing the current
// stack on the printer or, without one, into a PDF file the user names.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>

#include "FontDialogSupport.h"
#include "PdfText.h"
#include "accessibility/WindowFixtures.h"
#include "print/FontDialogRules.h"
#include "print/PrintFeedback.h"

namespace {

// Fixture for the print role: a loaded stack, known fonts and a current Topic other than General.
// The helpers answer the file dialog through the keyboard and read the resulting PDF back as a
// sorted list of texts.
class PrintDialog : public FontDialogTest {
 protected:
  void SetUp() override {
    LoadedStack(t);  // "Animals", five cards, in the test's directory
    t.app.FrontFontName = "DejaVu Sans";
    t.app.FrontFontSize = 10;
    t.app.BackFontName = "DejaVu Serif";
    t.app.BackFontSize = 10;
    t.app.TopicNames = QStringList{"General", "French"};
    t.app.TopicCount = 1;
    t.app.CurrentTopic = 1;  // the print role asks nothing even so
  }

  // Expects the PDF file question; `act` answers it.
  void ExpectPdfQuestion(const std::function<void(QFileDialog&)>& act) {
    // The answer is queued before the dialog opens. `act` is captured by value because it is
    // called after this function has returned. The cast to a reference throws when another kind of
    // dialog turns up, so the test cannot go on with the wrong one.
    t.modal.Expect("dlgPdfFile", [act](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      EXPECT_EQ(files.windowTitle(), kPdfDialogTitle);
      act(files);
    });
  }
  // Types a path into the name box and presses Enter.
  static void TypeName(QFileDialog& files, const QString& path) {
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // PressEnter sends its key to whichever widget has the focus, so the name box must have it
    // first.
    name->setFocus();
    name->setText(path);
    PressEnter(files);
  }
  // Enter in the name box: the proposed name unless the test typed another.
  static void PressEnter(QFileDialog& files) {
    // The key goes to the real focus widget and not to a box looked up by name. A dialog that
    // opens without keyboard focus therefore fails here.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(files.isAncestorOf(focus)) << "the keyboard is not in the file dialog";
    QTest::keyClick(focus, Qt::Key_Return);
  }
  // All pages go into one list, and sorting makes it comparable with kPrinted whatever the layout.
  static QStringList Texts(const QString& pdf) {
    QStringList texts;
    for (const PdfPage& page : ReadPdfText(pdf))
      for (const PdfRun& run : page.runs)
        texts << run.text.normalized(QString::NormalizationForm_KC);  // "fi" ligatures
    texts.sort();
    return texts;
  }
  // The stack's name and both sides of its five cards, in the order sort() gives: capitals come
  // before small letters, so "HORSE" stands before "bird".
  const QStringList kPrinted = {"Animals", "BIRD", "CAT", "DOG",  "FISH", "HORSE",
                                "bird",    "cat",  "dog", "fish", "horse"};
};

TEST_F(PrintDialog, ShowsTheStackAndPrintsToAPdfFileByTheStack) {
  const QString pdf = t.Path("Animals.pdf");
  const auto question = [&] {
    ExpectPdfQuestion([&](QFileDialog& files) {
      EXPECT_EQ(files.directory().absolutePath() + '/', t.Dir());
      // The file dialog shows the arrow although the program around it is busy; the wait pointer
      // is back by the end of the test.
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
        // The font and size chosen here differ from the current "DejaVu Serif" at 10, so the
        // checks after the run can tell whether the choice leaked into the current fonts.
        Choose(d, "cboBackFont", "DejaVu Sans Mono");
        TypeAndLeave(d, "txtBSize", "12");
        Click(d, "cmdOK");
      },
      question);
  EXPECT_EQ(Texts(pdf), kPrinted);
  // Printing changes none of the current fonts.
  EXPECT_EQ(t.app.BackFontName, "DejaVu Serif");
  EXPECT_EQ(t.app.BackFontSize, 10.0f);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(PrintDialog, AnExistingPdfIsReplacedOnlyAfterTheQuestion) {
  const QString pdf = t.WriteFile("cards.pdf", "older");
  const QString question = PdfExistsQuestion(pdf);
  const auto typeName = [&](QFileDialog& files) { TypeName(files, pdf); };

  // No asks for the name again; Cancel there prints nothing.
  t.prompts.Expect(question, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
  Run(
      PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); },
      [&] {
        ExpectPdfQuestion(typeName);
        ExpectPdfQuestion([&](QFileDialog& files) {
          // The dialog that returns after No still has the refused file selected.
          EXPECT_EQ(files.selectedFiles().value(0), pdf);
          files.reject();
        });
      });
  // The old bytes must survive both the refusal and the cancelled second dialog.
  EXPECT_EQ(TestApp::ReadBytes(pdf), "older");

  t.prompts.Expect(question, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  Run(
      PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); },
      [&] { ExpectPdfQuestion(typeName); });
  EXPECT_EQ(Texts(pdf), kPrinted);
}

TEST_F(PrintDialog, APdfThatCannotBeWrittenIsTold) {
  // The directory does not exist, so the write fails, and the message is expected to carry error
  // 76.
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
  printer = TestPrinter(TestPrinter::Kind::Working, out);
  // No file question is queued here: with a working printer OK goes straight to the job.
  Run(PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); });
  EXPECT_EQ(printer.titles, QStringList{"Animals"});
  EXPECT_EQ(Texts(out), kPrinted);
}

TEST_F(PrintDialog, APrinterErrorIsToldAndNothingPrinted) {
  printer = TestPrinter(TestPrinter::Kind::Failing);
  t.prompts.Expect(kPrinterFailed, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK,
                   kErrorTitle);
  Run(PrintRole::Print, [&](QDialog& d) { Click(d, "cmdOK"); });
  // The title was recorded, so the job did reach the printer and the failure came from there.
  EXPECT_EQ(printer.titles, QStringList{"Animals"});
}

TEST_F(PrintDialog, ALongJobShowsItsPageAndTheBusyPointer) {
  // Filled in once the dialog is open and before OK is clicked, because afterJob reads the label
  // through this pointer while the job runs.
  QLabel* status = nullptr;
  QStringList seen;
  printer = TestPrinter(TestPrinter::Kind::Working, t.Path("slow.pdf"));
  // A printer that takes its time before the first line.
  printer.beforeJob = [&] {
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Waits 100 ms beyond the delay, so the first page already counts as slow when it is reported.
    QTest::qWait(kPrintFeedbackDelayMs + 100);
  };
  // The text has to be picked up here: by the time the click returns, the label is empty again.
  printer.afterJob = [&] { seen << status->text(); };
  Run(PrintRole::Print, [&](QDialog& d) {
    status = Find<QLabel>(d, "lblStatus");
    EXPECT_EQ(status->text(), "");
    Click(d, "cmdOK");
    EXPECT_EQ(status->text(), "") << "cleared when the job is done";
  });
  EXPECT_EQ(seen, QStringList{"Printing page 1..."});
}

}  // namespace
