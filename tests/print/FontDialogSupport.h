#pragma once
// The font dialog opened as its openers open it, over fonts and a printer
// the test chooses.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "print/FontLists.h"
#include "print/PrinterOutput.h"
#include "print/frmPrint.h"
#include "support/Controls.h"
#include "support/TestApp.h"
#include "ui/Window.h"

// Three fonts of this system on the screen; the printer has one more.
inline FontFamilies TestFonts() {
  const QStringList screen = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
  return FontFamilies{screen, screen + QStringList{"Printer Gothic"}};
}

// A printer for the print role: none, one that prints (into a PDF file, as
// a printer's driver would), or one that fails.
class TestPrinter : public PrintDestination {
 public:
  enum class Kind { None, Working, Failing };
  explicit TestPrinter(Kind kind = Kind::None, QString path = {})
      : kind_(kind), path_(std::move(path)) {}
  bool HasPrinter() const override { return kind_ != Kind::None; }
  bool PrintOnPrinter(const QString& title, const Job& job) override;

  QStringList titles;               // of the jobs it was given
  std::function<void()> beforeJob;  // runs before each job, for a test to look in
  std::function<void()> afterJob;

 private:
  Kind kind_;
  QString path_;
};

class FontDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { RestoreNormalCursor(); }

  // Opens the dialog in `role` as its openers do and lets `act` work it;
  // `then` expects the dialogs it opens in turn. `newTopic`: the Topic the
  // Topic dialog is adding.
  int Run(PrintRole role, const std::function<void(QDialog&)>& act,
          const std::function<void()>& then = {}, const QString& newTopic = {}) {
    frmPrint dialog(t.app, role, nullptr, fonts, &printer, newTopic);
    t.modal.Expect(QStringLiteral("frmPrint"), [act](QDialog& d) {
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      act(d);
    });
    if (then) then();
    return ShowModal(t.app, dialog);
  }

  // Types into a box as a user does (the box filters the keys), then leaves it with Tab.
  static void TypeAndLeave(QDialog& d, const QString& box, const QString& text) {
    auto* edit = Find<QLineEdit>(d, box);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  // Chooses a font from a list as a user does.
  static void Choose(QDialog& d, const QString& list, const QString& font) {
    auto* combo = Find<QComboBox>(d, list);
    const int index = combo->findText(font);
    ASSERT_GE(index, 0) << font.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  static void Click(QDialog& d, const QString& button) {
    Find<QAbstractButton>(d, button)->click();
  }

  TestApp t;
  FontFamilies fonts = TestFonts();
  TestPrinter printer;
};
