// Find and Find Next from the edit window, offscreen: where the list shows a
// hit, misses, no wrap-around, Cancel, the sides and the search box's font.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QScrollBar>
#include <memory>

#include "AuthoringWindows.h"
#include "authoring/CardListWidgets.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/StackTable.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"
#include "ui/CardFont.h"

namespace {

// Drives the find dialog and Find Next through real widgets and checks which card ends up in the
// shared `t.app.FoundCard`. Tests of searching open the edit window on a small numbered stack,
// trigger its menu action and compare the visible rows; others build a find window of their own
// and show and hide it to see what each showing refreshes. A dialog handler or an expected message
// must be registered before the action that raises it, because it is answered while that action is
// still running.
const QString kNotFound = QStringLiteral("Text Not Found");

class FindWindow : public EditWindowTest {
 protected:
  frmEdit& Open() {
    // The base class name is needed: a bare Open() would call this method again without end.
    EditWindowTest::Open();
    window->activateWindow();
    // EXPECT and not ASSERT, since ASSERT_TRUE contains a plain return and cannot be used in a
    // function that returns a reference.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
  }
  // Find... with `text`; `setUp` may change the window before OK.
  void FindText(const QString& text, const std::function<void(QDialog&)>& setUp = {}) {
    // Text and callback are captured by value, so the handler does not depend on the caller's
    // arguments. The callback runs after the text is filled in and before OK, so it can inspect or
    // alter what will be searched.
    t.modal.Expect("frmFind", [text, setUp](QDialog& dialog) {
      Find<QLineEdit>(dialog, "txtFind")->setText(text);
      // Calling an empty std::function throws, hence the test for the default argument.
      if (setUp) setUp(dialog);
      static_cast<frmFind&>(dialog).cmdOK_Click();
    });
    Find<QAction>(*window, "mnuFind")->trigger();
  }
  void FindNext() {
    // F3 is delivered to the window as a shortcut, so the window must be active again after a
    // dialog or message has taken the activation.
    window->activateWindow();
    // A failure here leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F3);
  }
  // Call this before the search that is meant to miss.
  void ExpectNotFound() {
    t.prompts.Expect(kNotFound, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  }
  QStringList Shown() const { return Column(1); }
  int SelectedRow() const { return window->List().SelectedRow(); }
};

TEST_F(FindWindow, AHitLandsInTheBottomRowAndFindNextMovesOn) {
  StackRecord& stack = MakeNumberedStack(t.app, 52);
  stack.Text[30][Side::Back] = "la maison";
  stack.Text[31][Side::Front] = "Maison";
  Open();
  FindText("maison");
  EXPECT_EQ(window->FoundCard(), 30);
  EXPECT_EQ(Shown(), (QStringList{"f26", "f27", "f28", "f29", "f30"}));
  EXPECT_EQ(SelectedRow(), 4);
  EXPECT_EQ(CardText(*window, "txtBack"), "la maison");
  EXPECT_TRUE(Enabled(*window, "mnuReFind"));
  EXPECT_EQ(Find<QScrollBar>(*window, "vsbBar")->value(), 26);

  FindNext();
  EXPECT_EQ(window->FoundCard(), 31);
  EXPECT_EQ(Shown(), (QStringList{"f27", "f28", "f29", "f30", "Maison"}));
  // No wrap-around: the last hit stays chosen.
  ExpectNotFound();
  FindNext();
  EXPECT_EQ(window->FoundCard(), 31);
  EXPECT_EQ(window->List().SelectedCard(), 31);
  EXPECT_TRUE(Enabled(*window, "mnuReFind"));

  // A new Find... starts at card 1 again.
  FindText("f3");
  EXPECT_EQ(window->FoundCard(), 3);
  EXPECT_EQ(Shown(), (QStringList{"f1", "f2", "f3", "f4", "f5"}));
  EXPECT_EQ(SelectedRow(), 2);
}

TEST_F(FindWindow, AMissOrCancelLeavesFindNextDisabled) {
  MakeNumberedStack(t.app, 6);
  Open();
  FindText("f2");
  ASSERT_TRUE(Enabled(*window, "mnuReFind"));
  t.modal.Expect("frmFind", [](QDialog& dialog) { static_cast<frmFind&>(dialog).cmdCanc_Click(); });
  Find<QAction>(*window, "mnuFind")->trigger();
  EXPECT_EQ(window->FoundCard(), 0);
  EXPECT_FALSE(Enabled(*window, "mnuReFind"));
  FindNext();  // F3 does nothing now

  ExpectNotFound();
  FindText("nowhere");
  EXPECT_EQ(window->FoundCard(), 0);
  EXPECT_FALSE(Enabled(*window, "mnuReFind"));

  // OK with an empty text does nothing; the window stays until Cancel.
  t.modal.Expect("frmFind", [](QDialog& dialog) {
    Find<QLineEdit>(dialog, "txtFind")->clear();
    static_cast<frmFind&>(dialog).cmdOK_Click();
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  Find<QAction>(*window, "mnuFind")->trigger();
}

// The find window outlives the edit window; the next edit window's searches
// start from its own first card, whatever the last one found.
TEST_F(FindWindow, TheNextEditWindowStartsWithoutAHit) {
  StackRecord& stack = MakeNumberedStack(t.app, 6);
  stack.Text[2][Side::Back] = "la maison";
  stack.Text[5][Side::Back] = "ma maison";
  Open();
  FindText("maison");
  FindNext();
  ASSERT_EQ(window->FoundCard(), 5);
  t.prompts.Expect(kCloseQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
  window->close();

  Open();
  EXPECT_EQ(window->FoundCard(), 0);
  EXPECT_FALSE(Enabled(*window, "mnuReFind"));
  FindNext();  // F3 does nothing before a Find...
  EXPECT_EQ(window->FoundCard(), 0);
  FindText("maison");
  EXPECT_EQ(window->FoundCard(), 2);
  FindNext();
  EXPECT_EQ(window->FoundCard(), 5);
}

TEST_F(FindWindow, SidesAndCaseAreKeptBetweenUses) {
  StackRecord& stack = MakeNumberedStack(t.app, 3);
  stack.Text[2][Side::Front] = "Maison";
  Open();
  ExpectNotFound();
  FindText("maison", [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Finder - Using Verbs");
    QTest::mouseClick(Find<QCheckBox>(dialog, "sscFront"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(dialog, "sscBack"), Qt::LeftButton);
    EXPECT_TRUE(Find<QCheckBox>(dialog, "sscBack")->isChecked()) << "one side stays";
    EXPECT_FALSE(Find<QCheckBox>(dialog, "sscFront")->isChecked());
    // A screen reader's toggle keeps the last side too.
    ToggleAccessibly(*Find<QCheckBox>(dialog, "sscBack"));
    EXPECT_TRUE(Find<QCheckBox>(dialog, "sscBack")->isChecked()) << "toggled accessibly";
    EXPECT_FALSE(Find<QCheckBox>(dialog, "sscFront")->isChecked());
  });
  t.modal.Expect("frmFind", [](QDialog& dialog) {
    EXPECT_EQ(Text(dialog, "txtFind"), "maison") << "the text is kept";
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtFind")->selectedText(), "maison");
    EXPECT_FALSE(Find<QCheckBox>(dialog, "sscFront")->isChecked());
    Find<QCheckBox>(dialog, "sscFront")->click();
    Find<QCheckBox>(dialog, "sscCase")->click();
    static_cast<frmFind&>(dialog).cmdOK_Click();
  });
  ExpectNotFound();  // case sensitive now
  Find<QAction>(*window, "mnuFind")->trigger();
  EXPECT_EQ(window->FoundCard(), 0);
}

TEST_F(FindWindow, TheSearchBoxTakesTheFontOfTheSideSearchedByName) {
  MakeNumberedStack(t.app, 1);
  t.app.FrontFontName = "Arial";
  t.app.FrontFontSize = 10;
  t.app.BackFontName = "Courier New";
  t.app.BackFontSize = 20;
  frmFind find(t.app);
  find.show();
  auto* box = Find<QLineEdit>(find, "txtFind");
  // With both sides ticked neither card font applies, and the box uses a fixed one.
  EXPECT_EQ(box->font(), CardFont(t.app, "MS Sans Serif", 8.25f)) << "both sides";
  Find<QCheckBox>(find, "sscBack")->click();
  EXPECT_EQ(box->font(), CardFont(t.app, "Arial", 10));
  // The back must be ticked again before the front is cleared, because the last ticked side cannot
  // be switched off.
  Find<QCheckBox>(find, "sscBack")->click();
  Find<QCheckBox>(find, "sscFront")->click();
  EXPECT_EQ(box->font(), CardFont(t.app, "Courier New", 20));
  find.hide();

  // Another Topic with the same font names in other sizes: the box stays as it is.
  t.app.BackFontSize = 12;
  find.show();
  EXPECT_EQ(box->font(), CardFont(t.app, "Courier New", 20));
  find.hide();
}

TEST_F(FindWindow, AnAssignedCharacterIsFoundLikeAnyOther) {
  StackRecord& stack = MakeNumberedStack(t.app, 2);
  stack.Text[2][Side::Back] = QString::fromLatin1("\xE9t\xE9");
  SetKeys(t.app, {Assign('3', 2, 'E', 0xE9)});
  Open();
  t.modal.Expect("frmFind", [](QDialog& dialog) {
    auto* box = Find<QLineEdit>(dialog, "txtFind");
    box->setFocus();
    EXPECT_TRUE(Enabled(dialog, "mnuFKeysHead"));
    EXPECT_TRUE(Enabled(dialog, "mnuBKeysHead"));
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString::fromLatin1("\xE9"));
    QTest::keyClick(box, Qt::Key_Return);  // OK
  });
  Find<QAction>(*window, "mnuFind")->trigger();
  EXPECT_EQ(window->FoundCard(), 2);
}

// The find window outlives the edit window: the next Topic's keys in the same
// fonts, or keys changed meanwhile, replace what its menus offered.
TEST_F(FindWindow, TheKeyMenusFollowTheKeysOfTheTopicAtEachShowing) {
  MakeNumberedStack(t.app, 1);
  frmFind find(t.app);
  const auto items = [&find](const char* menu) {
    QStringList captions;
    for (QAction* item : Find<QMenu>(find, menu)->actions()) captions << item->text();
    return captions;
  };
  struct Step {
    const char* what;
    // The list only refers to its elements, which live as long as `steps`; a copied Step must not
    // outlive that array.
    std::initializer_list<KeyAssignment> keys;
    QStringList front;
    QStringList back;
  };
  // The first argument of Assign picks the menu: '1' lists the key under Front Keys, '2' under
  // Back Keys and '3' under both. The second gives the modifiers: 2 shows as Ctrl, 6 as Ctrl+Alt.
  const Step steps[] = {
      {"French",
       {Assign('3', 2, 'E', 0xE9)},
       {"More Keys...", "\u00e9 = Ctrl+E"},
       {"More Keys...", "\u00e9 = Ctrl+E"}},
      {"Spanish, same fonts",
       {Assign('1', 2, 'N', 0xF1)},
       {"More Keys...", "\u00f1 = Ctrl+N"},
       {"More Keys..."}},
      {"Spanish with a key more",
       {Assign('1', 2, 'N', 0xF1), Assign('2', 6, 'N', 0xD1)},
       {"More Keys...", "\u00f1 = Ctrl+N"},
       {"More Keys...", "\u00d1 = Ctrl+Alt+N"}},
      {"General, no keys", {}, {"More Keys..."}, {"More Keys..."}},
  };
  // The same window goes through all steps in order, so items left over from the step before would
  // show up as extra captions. The last step must shrink both menus to their fixed entry.
  for (const Step& s : steps) {
    SetKeys(t.app, s.keys);
    find.show();
    EXPECT_EQ(items("mnuFKeysHead"), s.front) << s.what;
    EXPECT_EQ(items("mnuBKeysHead"), s.back) << s.what;
    find.hide();
  }
}

// Alt+F and Alt+B open the key menus while the search box has the keyboard,
// and tick the side check boxes otherwise.
TEST_F(FindWindow, TheKeyMenusTakeTheirAccessKeysFromTheCheckBoxesWhileEnabled) {
  MakeNumberedStack(t.app, 1);
  frmFind find(t.app);
  find.show();
  find.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
  auto* front = Find<QCheckBox>(find, "sscFront");
  Find<QWidget>(find, "txtFind")->setFocus();
  QTest::qWait(50);  // the menu bar takes up its enabled headings as it is drawn
  QTest::keyClick(&find, Qt::Key_F, Qt::AltModifier);
  // A check box reached by its access key is clicked with a short delay, so an immediate check
  // could miss a wrong untick.
  QTest::qWait(250);
  EXPECT_TRUE(front->isChecked());
  auto* menu = Find<QMenu>(find, "mnuFKeysHead");
  EXPECT_TRUE(menu->isVisible()) << "the Front Keys menu opened";
  // An open menu would take the next keystrokes, so close it before the second half.
  menu->close();

  // Leaving the search box disables the key menus, which frees Alt+F for the check box.
  Find<QWidget>(find, "sscCase")->setFocus();
  ASSERT_FALSE(Enabled(find, "mnuFKeysHead"));
  QTest::qWait(50);
  QTest::keyClick(&find, Qt::Key_F, Qt::AltModifier);
  QTest::qWait(250);
  EXPECT_FALSE(front->isChecked());
  find.hide();
}

// The find box takes what the key windows send, as any card box does.
TEST_F(FindWindow, KeyWindowsTypeIntoTheFindBox) {
  MakeNumberedStack(t.app, 2);
  SetKeys(t.app, {Assign('2', 2, 'E', 0xE9)});
  t.app.BackFontName = QStringLiteral("Courier New");
  Open();
  t.modal.Expect("frmFind", [this](QDialog& dialog) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = Find<QLineEdit>(dialog, "txtFind");
    box->setFocus();
    // Registered from inside the running handler, because the Keys window appears while the find
    // dialog is still open.
    t.modal.Expect("frmKeys", [](QDialog& keys) { DoubleClickOn(keys, "lblCol1(0)"); });
    // Emitting the signal runs what opening the menu would run, without a popup on screen.
    emit Find<QMenu>(dialog, "mnuBKeysHead")->aboutToShow();
    dialog.activateWindow();  // back from the Keys window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    t.modal.Expect("frmMoreKeys", [](QDialog& chart) { SendCode(chart, 't'); });
    Find<QAction>(dialog, "mnuFKeys(0)")->trigger();
    // The first letter came from the Keys window and the second from the chart, so the later one
    // was added after the earlier, not in place of it.
    EXPECT_EQ(box->text(), QStringLiteral("\u00e9t"));
    ClickOn(dialog, "cmdCanc");
  });
  Find<QAction>(*window, "mnuFind")->trigger();
}

}  // namespace
