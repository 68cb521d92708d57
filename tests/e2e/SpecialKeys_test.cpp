// Special keys through the program's own windows: an assignment made with
// "&Change Keys..." types its character into a Speller's answer, which then
// counts as right.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "core/StackRecord.h"
#include "keys/frmAddKey.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "study/frmStepper.h"
#include "support/Controls.h"
#include "support/KeyWindows.h"
#include "support/TestApp.h"
#include "ui/Window.h"

namespace {

// The Spanish example stack, in the test's own directory.
QString SpanishExample(const TestApp& t) {
  const QString path = t.Path(QStringLiteral("spanish.zrc"));
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
  EXPECT_TRUE(QFile::copy(QStringLiteral(ZERROW_FIXTURES "/../../examples/spanish.zrc"), path));
  return path;
}

// é on Ctrl+E for both sides, chosen in the dialog and saved.
void AssignCtrlE(TestApp& t, QDialog& dialog) {
  auto& d = static_cast<frmAddKey&>(dialog);
  d.activateWindow();
  // Focus and key presses only work as a user's would in the active window, so the dialog has to
  // be active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  auto* list = Find<QListWidget>(d, "lstAddKey");
  list->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == QStringLiteral("é")) list->setCurrentRow(i);
  auto* combination = Find<QComboBox>(d, "cboControlKey");
  combination->setFocus();
  QTest::keyClick(combination, Qt::Key_E, Qt::ControlModifier);
  // Shows that both choices were taken: é is 0xE9, which is 233 in decimal. It also catches a list
  // without é, where the loop above would have changed no row.
  ASSERT_EQ(Caption(d, "cmdAction"), "ADD - 0233 = Ctrl+E");
  ClickOn(d, "cmdAction");
  // Queued before cmdDone, which asks the question while it closes the dialog.
  t.prompts.Expect("Save These Key Assignments for Spanish?", MsgButtons::YesNo, MsgIcon::None,
                   MsgResult::Yes);
  ClickOn(d, "cmdDone");
}

}  // namespace

TEST(SpecialKeys, AnAssignmentFromChangeKeysTypesTheSpellersAnswer) {
  TestApp t;
  // General is the default, so CurrentTopic can only become 1 because the Spanish stack was
  // matched to its own Topic.
  t.profile->WriteString("TOPICS", "DEFAULT", "0");
  t.profile->WriteString("TOPICS", "0", "General");
  t.profile->WriteString("TOPICS", "1", "Spanish");
  const auto mainWindow = OpenMainWindow(t.app, SpanishExample(t));
  frmMain& window = *mainWindow;
  window.show();
  ASSERT_EQ(t.app.CurrentTopic, 1);
  ASSERT_TRUE(Enabled(window, "mnuChangeTopic"));

  t.modal.Expect("frmAddKey", [&](QDialog& d) { AssignCtrlE(t, d); });
  Find<QAction>(window, "mnuChangeTopic")->trigger();
  // Makes sure the dialog really opened; otherwise the assignment would never have been made.
  t.modal.ExpectAllShown();
  ASSERT_EQ(t.app.KeyCount, 1);

  t.modal.Expect("frmTime", [](QDialog& d) { ClickOn(d, "cmdOK"); });
  Find<QAction>(window, "mnuRunItem(1)")->trigger();
  // The study windows are indexed by mode, with the same 1 as the menu item. The cast gives null
  // when no study window is there.
  auto* speller = dynamic_cast<frmStepper*>(t.app.StudyWindows.at(1));
  ASSERT_NE(speller, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(speller));

  // Through the cards until "the coffee" is asked; the others are passed by.
  const StackRecord& stack = t.app.Stacks.at(0);
  auto* next = Find<QAbstractButton>(*speller, "cmdNext");
  bool asked = false;
  // Each card takes two clicks, one to draw it and one to check it. The second is left out for
  // "the coffee", so the loop ends with that card still waiting for its answer.
  for (int i = 0; i < stack.CardCount && !asked; ++i) {
    next->click();
    const auto card = static_cast<size_t>(speller->State().Run.CurrentCard());
    asked = TrimRight(stack.Text[card][Side::Front]) == QStringLiteral("the coffee");
    if (!asked) next->click();
  }
  ASSERT_TRUE(asked);
  auto* answer = Find<QPlainTextEdit>(*speller, "txtSpell");
  // Drawing a card must put the focus in the answer box, so that the user can type right away.
  ASSERT_TRUE(answer->hasFocus());
  QTest::keyClicks(answer, QStringLiteral("el caf"));
  // The last letter comes from the assignment alone: "el caf" and Ctrl+E have to make "el café".
  QTest::keyClick(answer, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(answer->toPlainText(), QStringLiteral("el café"));
  // The check is on the change in the count and not on a fixed number, as other cards may have
  // gone by first.
  const QString rightBefore = Text(*speller, "lblRight");
  QTest::keyClick(answer, Qt::Key_Return);
  EXPECT_EQ(Text(*speller, "lblRight").toInt(), rightBefore.toInt() + 1);
  speller->close();
  RestoreNormalCursor();
}
