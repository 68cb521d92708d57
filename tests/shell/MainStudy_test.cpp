// The Run commands and the table of open study windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/StudySlots.h"
#include "main_test_support.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "study/StudyWindow.h"
#include "ui/ThreeD.h"

namespace {

// Starts study windows from the main window and checks which slot, mode and stack each one gets,
// and what closes it. The app keeps two arrays side by side, the windows and their free flags;
// slots count from 1, so both have size 1 before the first run. A run asks for the timer first and
// takes a slot only after OK, a closed one before a new one. Closing a window marks its slot free
// and keeps the window for the next run. Fakes record what they were given, while a few tests open
// real windows to check titles, visibility and activation.
void PressTimerOK(QDialog& dialog) {
  auto* ok = dialog.findChild<QAbstractButton*>("cmdOK");
  ASSERT_NE(ok, nullptr);
  ok->click();
}

void PressTimerCancel(QDialog& dialog) {
  // A failed ASSERT leaves only this function, which has to return void for that. The click on a
  // null pointer is skipped and the calling test goes on.
  auto* cancel = dialog.findChild<QAbstractButton*>("cmdCanc");
  ASSERT_NE(cancel, nullptr);
  cancel->click();
}

// Runs `index` (0 Flasher, 1 Speller, 2 Chooser) and presses OK in the timer dialog.
void RunWithOK(TestApp& t, frmMain& window, int index) {
  // Queued before the call, because the command opens the timer dialog at once.
  t.modal.Expect("frmTime", PressTimerOK);
  window.mnuRunItem_Click(index);
}

// The fakes are listed in the order they are made, so created[0] is the window of the first run.
// Tests declare the main window after the fixture, so it is destroyed first, while the app it uses
// still exists.
struct StudyFixture {
  StudyFixture() { UseFakeStudyWindows(t.app, created); }
  TestApp t;
  std::vector<FakeStudyWindow*> created;
};

}  // namespace

TEST(MainStudy, ClosedSlotIsReusedAndTheArraysKeepTheirBound) {
  StudyFixture f;
  WriteStack(f.t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  for (int i = 0; i < 3; ++i) RunWithOK(f.t, window, 0);
  ASSERT_EQ(f.created.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.created[i]->slot, i + 1);
    EXPECT_EQ(f.t.app.StudyWindows[i + 1], f.created[i]);
    EXPECT_FALSE(f.t.app.StudyWindowFree[i + 1]);
  }
  // The menu index counts from 0 and the mode from 1: index 0 opened mode 1, and index 1 gives
  // mode 2 further down.
  EXPECT_EQ(f.created[0]->mode, 1);

  // Closes the middle one of the three, so reusing its slot differs from adding one at the end.
  f.created[1]->CloseStudyWindow();
  RunWithOK(f.t, window, 1);
  // The closed window of slot 2 is shown again; nothing new is created.
  EXPECT_EQ(f.created.size(), 3u);
  EXPECT_EQ(f.created[1]->slot, 2);
  EXPECT_TRUE(f.created[1]->open);
  // Shown once by the first run and once more by this one.
  EXPECT_EQ(f.created[1]->shown, 2);
  EXPECT_EQ(f.created[1]->mode, 2);
  // Entry 0 plus three slots: the fourth run did not make the arrays longer.
  EXPECT_EQ(f.t.app.StudyWindows.size(), 4u);
  EXPECT_EQ(f.t.app.StudyWindowFree.size(), 4u);
  EXPECT_FALSE(f.t.app.StudyWindowFree[2]);
}

TEST(MainStudy, ToolbarButtonsRunTheirModes) {
  StudyFixture f;
  WriteStack(f.t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  for (int i = 0; i < 4; ++i) {
    f.t.modal.Expect("frmTime", PressTimerOK);
    // Unlike the menu, the number of the button is the mode itself, from 0 to 3.
    auto* button = window.findChild<SSRibbon*>(QString("ssrAction(%1)").arg(i));
    ASSERT_NE(button, nullptr);
    emit button->Click(true);
    // No window is closed in between, so each press has to create another one.
    ASSERT_EQ(f.created.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(f.created.back()->mode, i);
  }
}

TEST(MainStudy, ChooserNeedsFourCardsOtherModesDoNot) {
  StudyFixture f;
  WriteStack(f.t, "three.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "three.zrc");
  frmMain& window = *mainWindow;
  f.t.prompts.Expect("Not enough cards to run Chooser", MsgButtons::OK, MsgIcon::Information,
                     MsgResult::OK);
  window.mnuRunItem_Click(2);  // no timer dialog is expected
  EXPECT_TRUE(f.created.empty());
  // The refusal comes before any slot is taken: the array still holds only entry 0.
  EXPECT_EQ(f.t.app.StudyWindows.size(), 1u);

  RunWithOK(f.t, window, 0);
  RunWithOK(f.t, window, 1);
  EXPECT_EQ(f.created.size(), 2u);
}

TEST(MainStudy, CancelledTimerDialogOpensNothingAndUsesNoSlot) {
  StudyFixture f;
  WriteStack(f.t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  f.t.modal.Expect("frmTime", PressTimerCancel);
  window.mnuRunItem_Click(0);
  EXPECT_TRUE(f.created.empty());
  EXPECT_EQ(f.t.app.StudyWindows.size(), 1u);
  // Both arrays have to keep the same length, so a cancel may not extend either of them.
  EXPECT_EQ(f.t.app.StudyWindowFree.size(), 1u);

  // After a cancel the next run takes slot 1.
  RunWithOK(f.t, window, 0);
  ASSERT_EQ(f.created.size(), 1u);
  EXPECT_EQ(f.created[0]->slot, 1);
}

TEST(MainStudy, RemoveClosesTheStacksWindowsAndLaterOnesFollow) {
  StudyFixture f;
  // "aNIMALS.zrc" is named "ANIMALS": the same name in other letters.
  const char* files[] = {"animals.zrc", "birds.zrc", "aNIMALS.zrc", "cats.zrc"};
  for (const char* file : files) WriteStack(f.t, file, "General", 4);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + files[0]);
  frmMain& window = *mainWindow;
  // The first file was opened with the main window; the other three are loaded through the file
  // dialog.
  for (int i = 1; i < 4; ++i) {
    f.t.app.StackFileName = f.t.Dir();
    // The name is copied into the handler as a QString of its own.
    f.t.modal.Expect("frmLoad", [file = QString(files[i])](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("txtActFile")->setText(file);
      dialog.findChild<QAbstractButton*>("cmdOK")->click();
    });
    window.mnuLoad_Click();
  }
  auto* list = window.findChild<QComboBox*>("cboStacks");
  ASSERT_EQ(list->count(), 4);
  for (int i = 0; i < 4; ++i) {
    list->setCurrentIndex(i);
    // Choosing the entry by code does not send activated, and without the signal the main window
    // would not learn of the choice. Each run then belongs to stack i and takes slot i + 1.
    emit list->activated(i);
    RunWithOK(f.t, window, 0);
  }
  ASSERT_EQ(f.created.size(), 4u);

  list->setCurrentIndex(0);
  emit list->activated(0);
  window.mnuRemove_Click();
  // Windows are closed by stack name without regard to case. The window of "ANIMALS" therefore
  // closes too, although only the stack at index 0 is removed.
  EXPECT_FALSE(f.created[0]->open);  // Animals
  EXPECT_FALSE(f.created[2]->open);  // ANIMALS
  EXPECT_TRUE(f.t.app.StudyWindowFree[1]);
  EXPECT_TRUE(f.t.app.StudyWindowFree[3]);
  ASSERT_TRUE(f.created[1]->open);
  ASSERT_TRUE(f.created[3]->open);
  // Birds and Cats moved down by one; their windows still read them.
  EXPECT_EQ(f.created[1]->stackIndex, 0);
  // "ANIMALS" is still in the table. The order is now Birds 0, ANIMALS 1, Cats 2, so the window of
  // Cats goes from 3 to 2.
  EXPECT_EQ(f.created[3]->stackIndex, 2);
  EXPECT_EQ(f.t.app.Stacks[f.created[1]->stackIndex].TrimmedName(), "Birds");
  EXPECT_EQ(f.t.app.Stacks[f.created[3]->stackIndex].TrimmedName(), "Cats");
}

TEST(MainStudy, CloseStudyWindowsOfMatchesAnywhereInTheTagIgnoringCase) {
  StudyFixture f;
  WriteStack(f.t, "animals.zrc", "General", 4);
  WriteStack(f.t, "birds.zrc", "General", 4);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  RunWithOK(f.t, window, 0);
  f.t.app.StackFileName = f.t.Dir();
  f.t.modal.Expect("frmLoad", [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("txtActFile")->setText("birds.zrc");
    dialog.findChild<QAbstractButton*>("cmdOK")->click();
  });
  window.mnuLoad_Click();
  RunWithOK(f.t, window, 0);
  ASSERT_EQ(f.created.size(), 2u);

  // A Topic "An" matches the stack "Animals" as well as its Topic names.
  CloseStudyWindowsOf(f.t.app, "an");
  // "an" occurs in "Animals" but neither in "Birds" nor in "General", so only the first window
  // closes.
  EXPECT_FALSE(f.created[0]->open);
  EXPECT_TRUE(f.created[1]->open);
  // Both stacks are in General; this closes the window that was still open.
  CloseStudyWindowsOf(f.t.app, "GENERAL");
  EXPECT_FALSE(f.created[1]->open);
  EXPECT_TRUE(f.t.app.StudyWindowFree[1]);
  EXPECT_TRUE(f.t.app.StudyWindowFree[2]);
}

TEST(MainStudy, ExitClosesTheStudyWindows) {
  StudyFixture f;
  WriteStack(f.t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  // Shown first, so that being invisible after Quit means something.
  window.show();
  RunWithOK(f.t, window, 0);
  RunWithOK(f.t, window, 1);
  window.findChild<QAction*>("mnuQuit")->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(f.created[0]->open);
  EXPECT_FALSE(f.created[1]->open);
}

TEST(MainStudy, RealStudyWindowOpensOverTheStackAndRemoveClosesIt) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  RunWithOK(t, window, 0);
  ASSERT_EQ(t.app.StudyWindows.size(), 2u);
  // The table holds study window pointers, so the cast goes across to the widget side of the same
  // object and gives null if there is none.
  auto* study = dynamic_cast<QWidget*>(t.app.StudyWindows[1]);
  ASSERT_NE(study, nullptr);
  EXPECT_TRUE(study->isVisible());
  EXPECT_TRUE(study->windowTitle().startsWith("Flasher - Animals"));
  EXPECT_TRUE(t.app.StudyWindows[1]->Tag().startsWith(t.app.Stacks[0].Name));

  window.mnuRemove_Click();
  // The window is hidden and not destroyed, so the pointer can still be asked.
  EXPECT_FALSE(study->isVisible());
  EXPECT_TRUE(t.app.StudyWindowFree[1]);
}

// Counts the activations of one window.
class ActivationCount : public QObject {
 public:
  explicit ActivationCount(QWidget& window) : window_(window) { window.installEventFilter(this); }
  int count = 0;

 protected:
  // Returning false passes each event on to the window, so counting does not change how it
  // behaves.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) ++count;
    return false;
  }

 private:
  QWidget& window_;
};

// The timer dialog on screen and active, as the learner meets it, then
// answered by `button`.
ModalScript::Action AnswerShownTimerDialog(const char* button) {
  // The handler keeps the pointer and not a copy of the text, so callers pass string literals.
  return [button](QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    // The dialog must really be active before it is answered. Otherwise closing it would hand no
    // activation on, and the test would show nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* answer = dialog.findChild<QAbstractButton*>(button);
    ASSERT_NE(answer, nullptr);
    answer->click();
  };
}

// After the timer dialog the learner goes on in the study window that OK
// opened, or in the main window after Cancel; the main window is not made
// active on the way to the study window.
TEST(MainStudy, AfterTheTimerDialogTheWindowToGoOnInIsActive) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 5);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Installed after the main window has become active, so that first activation is not counted.
  ActivationCount activations(window);

  t.modal.Expect("frmTime", AnswerShownTimerDialog("cmdOK"));
  window.mnuRunItem_Click(0);
  auto* study = dynamic_cast<QWidget*>(t.app.StudyWindows[1]);
  ASSERT_NE(study, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(study));
  // Gives late activation events time to arrive before the active window and the count are read.
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), study);
  EXPECT_EQ(activations.count, 0);

  // Frees the slot and hides the study window, so that after Cancel it can only be visible if the
  // cancelled run opened it again.
  t.app.StudyWindows[1]->CloseStudyWindow();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  t.modal.Expect("frmTime", AnswerShownTimerDialog("cmdCanc"));
  window.mnuRunItem_Click(0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_FALSE(study->isVisible());
}

TEST(MainStudy, RunShortcutsWorkFromTheKeyboard) {
  StudyFixture f;
  WriteStack(f.t, "three.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(f.t.app, f.t.Dir() + "three.zrc");
  frmMain& window = *mainWindow;
  window.show();
  window.activateWindow();
  // The shortcuts depend on the window being active, so the keys are sent only after that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  f.t.prompts.Expect("Not enough cards to run Chooser", MsgButtons::OK, MsgIcon::Information,
                     MsgResult::OK);
  // F8 stands for Chooser, which three cards are too few for: a message comes and no timer dialog.
  // F7 then opens the Speller, mode 2, as the only window created.
  QTest::keyClick(&window, Qt::Key_F8);
  f.t.modal.Expect("frmTime", PressTimerOK);
  QTest::keyClick(&window, Qt::Key_F7);
  ASSERT_EQ(f.created.size(), 1u);
  EXPECT_EQ(f.created[0]->mode, 2);
}
