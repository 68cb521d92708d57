// The main window's Print Cards, Printer button and Change Font: the font
// dialog in the role each asks for, and the font panels afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include "main_test_support.h"
#include "print/frmPrint.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// Opens the font dialog from the print commands and from Change Font, and checks its role, its
// title and its fonts, then the main window's panels. Each test writes settings and a stack first,
// because the window reads them when it opens. The override cursor belongs to the whole
// application, so TearDown resets it to keep one test from affecting the next.
struct MainWindowFonts : ::testing::Test {
  void TearDown() override { RestoreNormalCursor(); }
  TestApp t;
};

TEST_F(MainWindowFonts, PrintCommandsOpenThePrintRole) {
  // Fonts are matched to Topics by position: the stack is in French, the second Topic, so the
  // dialog must show "DejaVu Serif".
  WriteSettings(t, {"General", "French"}, {"DejaVu Sans", "DejaVu Serif"});
  WriteStack(t, "verbs.zrc", "French", 3);
  const auto window = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  for (const char* command : {"mnuPrint", "ssrPrint"}) {
    SCOPED_TRACE(command);
    t.modal.Expect("frmPrint", [](QDialog& d) {
      EXPECT_EQ(static_cast<frmPrint&>(d).Role(), PrintRole::Print);
      EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 - Verbs");
      EXPECT_EQ(Text(d, "cboFrontFont"), "DejaVu Serif");
      Find<QAbstractButton>(d, "cmdCanc")->click();
    });
    // The menu command is a QAction and the toolbar one a button, so the lookup decides how to
    // start it.
    if (auto* item = window->findChild<QAction*>(command))
      item->trigger();
    else
      Find<QAbstractButton>(*window, command)->click();
    t.modal.ExpectAllShown();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the main window restores the pointer";
  }
}

TEST_F(MainWindowFonts, ChangeFontShowsTheChosenFontsInThePanels) {
  WriteSettings(t, {"General", "French"}, {"DejaVu Sans", "DejaVu Serif"});
  WriteStack(t, "verbs.zrc", "French", 3);
  const auto window = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  ASSERT_EQ(t.app.CurrentTopic, 1);
  t.modal.Expect("frmPrint", [](QDialog& d) {
    EXPECT_EQ(static_cast<frmPrint&>(d).Role(), PrintRole::ChangeFonts);
    EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 (French)");
    auto* back = Find<QComboBox>(d, "cboBackFont");
    const int mono = back->findText("DejaVu Sans Mono");
    // findText gives -1 for a font that is not in the list.
    ASSERT_GE(mono, 0);
    back->setCurrentIndex(mono);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so it is
    // sent by hand.
    emit back->activated(mono);
    Find<QAbstractButton>(d, "cmdOK")->click();
  });
  // The answer is No, so the panels must show the chosen fonts even though they are not saved for
  // the Topic.
  t.prompts.Expect("Save fonts for this topic?", MsgButtons::YesNo, MsgIcon::Question,
                   MsgResult::No);
  Find<QAction>(*window, "mnuChangeFont")->trigger();
  t.modal.ExpectAllShown();
  EXPECT_EQ(Find<SSPanel>(*window, "sspFrontFont")->caption(), "DejaVu Serif");
  EXPECT_EQ(Find<SSPanel>(*window, "sspBackFont")->caption(), "DejaVu Sans Mono");
}

}  // namespace
