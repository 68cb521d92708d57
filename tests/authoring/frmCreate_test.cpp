// The create window, offscreen: a new stack's entry in the table, storing
// entries, the card limit, Save/End through the stack file dialog, appending
// for the edit window, the card boxes' typing rule and the Edit menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <memory>

#include "AuthoringWindows.h"
#include "authoring/frmCreate.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "settings/StackLoading.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"

namespace {

// The text is spelled out here, so a change to kMaxCards or to the message makes the limit test
// fail until both agree.
const QString kLimit = QStringLiteral("Maximum of 300 Cards per Stack");

class CreateWindow : public ::testing::Test {
 protected:
  // The window works on t.app, so it goes first. Some tests call this in their middle to open
  // another window; the second call at the end then finds an empty pointer, which reset() accepts.
  void TearDown() override {
    window.reset();
    RestoreNormalCursor();
  }
  // If a window is already held, the new one is constructed before the old one is destroyed by the
  // assignment, and references to the old one dangle afterwards. Call TearDown() first where the
  // two must not overlap. Processing events lets the layout and focus settle before a test looks
  // at them.
  frmCreate& Open(bool append = false) {
    window = std::make_unique<frmCreate>(t.app, append);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  // Sets the two texts directly, without key events, so the typing limit does not apply. The sound
  // and picture names are left as they are.
  void Entry(const QString& front, const QString& back) {
    Find<CardTextEdit>(*window, "txtFront")->SetCardText(front);
    Find<CardTextEdit>(*window, "txtBack")->SetCardText(back);
  }
  void Click(const char* button) {
    QTest::mouseClick(Find<QWidget>(*window, button), Qt::LeftButton);
  }
  // The record is looked up on each call, so it follows CurrentStack as windows open, close and
  // load stacks.
  StackRecord& Stack() { return CurrentRecord(t.app); }

  // Declared before the window so that it is destroyed after it.
  TestApp t;
  std::unique_ptr<frmCreate> window;
};

TEST_F(CreateWindow, ANewStackTakesElementZeroAndTheCloseBoxGivesBackNone) {
  InitStackTable(t.app);
  t.app.TopicNames << "Spanish";
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  frmCreate& w = Open();
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(Stack().Topic, 1);
  EXPECT_EQ(w.windowTitle(), "Create Cards - Spanish");
  EXPECT_EQ(Caption(w, "cmdEnd"), "Save/End");
  EXPECT_TRUE(Enabled(w, "cmdCancAll"));
  // Continue is enabled here although both boxes are empty; it is turned off only once an entry
  // has been cleared.
  EXPECT_TRUE(Enabled(w, "cmdCont")) << "enabled as the window opens";
  EXPECT_TRUE(Enabled(w, "mnuFKeysHead")) << "the front text has the focus";
  EXPECT_FALSE(Enabled(w, "mnuBKeysHead"));
  EXPECT_EQ(Text(w, "lblCardCount"), "0");

  // One card is stored first, so that closing has something to throw away and the reset to zero
  // cards means something.
  Entry("uno", "one");
  Click("cmdCont");
  w.close();  // the close box: no question, the cards are gone
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_EQ(t.app.CurrentStack, 0);
  ASSERT_EQ(t.app.Stacks.size(), 1u);
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "None");
  EXPECT_EQ(t.app.Stacks[0].CardCount, 0);
}

TEST_F(CreateWindow, CancelAllLeavesTheLastRemainingStackCurrent) {
  InitStackTable(t.app);
  for (const char* name : {"A", "B", "C"}) {
    AddStackEntry(t.app);
    Stack().SetName(name);
  }
  // With stack 0 current before, the expected 2 can only be the last remaining stack.
  t.app.CurrentStack = 0;
  frmCreate& w = Open();
  EXPECT_EQ(t.app.LastStack, 3);
  EXPECT_EQ(t.app.CurrentStack, 3);
  Click("cmdCancAll");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.app.LastStack, 2);
  EXPECT_EQ(t.app.CurrentStack, 2);
}

TEST_F(CreateWindow, ContinueStoresTheEntryAndClearsItOnlyWhenBothTextsAreThere) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  // The back is empty, so the entry is stored but stays in the boxes; each further click stores it
  // again as another card.
  Entry("le chien", "");
  Find<QLineEdit>(w, "txtFrontWave")->setText("chien.wav");
  Click("cmdCont");
  Click("cmdCont");
  EXPECT_EQ(Stack().CardCount, 2) << "stored twice";
  EXPECT_EQ(Text(w, "lblCardCount"), "0") << "shown only when an entry is cleared";
  EXPECT_EQ(CardText(w, "txtFront"), "le chien");
  EXPECT_TRUE(Enabled(w, "cmdCont"));

  Entry("une maison^a house", "a house");
  Click("cmdCont");
  EXPECT_EQ(Stack().CardCount, 3);
  EXPECT_EQ(Stack().Text[3][Side::Front], "une maison\r\na house");
  EXPECT_EQ(Stack().Sound[3][Side::Front], "chien.wav");
  EXPECT_EQ(CardText(w, "txtFront"), "");
  EXPECT_EQ(CardText(w, "txtBack"), "");
  EXPECT_EQ(Text(w, "txtFrontWave"), "chien.wav") << "names carry over to the next card";
  // The label jumps from 0 to 3, because the two incomplete entries before were counted in the
  // record but not shown.
  EXPECT_EQ(Text(w, "lblCardCount"), "3");
  EXPECT_EQ(Find<QWidget>(w, "lblCardCount")->accessibleName(), "3") << "the count is said";
  EXPECT_FALSE(Enabled(w, "cmdCont"));
  // The next entry can be typed at once without reaching for the mouse.
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(w, "txtFront"));

  // Typing enables Continue again; Esc is Cancel Entry and stores nothing.
  QTest::keyClicks(Find<QWidget>(w, "txtFront"), "x");
  EXPECT_TRUE(Enabled(w, "cmdCont"));
  QTest::keyClick(Find<QWidget>(w, "txtFront"), Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(CardText(w, "txtFront"), "");
  EXPECT_EQ(Stack().CardCount, 3);
}

TEST_F(CreateWindow, EnterInATextBoxPressesContinue) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  TypeInto(w, "txtFront", "uno");
  // The back is still empty, so this stores card 1 as a half entry and "uno" stays. The Enter
  // below then stores "uno" and "one" as card 2. The main Enter key and the keypad's are different
  // key codes, and both must work.
  QTest::keyClick(Find<QWidget>(w, "txtFront"), Qt::Key_Return);
  EXPECT_EQ(Stack().CardCount, 1);
  EXPECT_EQ(Stack().Text[1][Side::Front], "uno") << "no line break typed";
  TypeInto(w, "txtBack", "one");
  QTest::keyClick(Find<QWidget>(w, "txtBack"), Qt::Key_Enter);
  EXPECT_EQ(Stack().CardCount, 2);
}

TEST_F(CreateWindow, TheLargestFontsKeepTheWindowOnTheScreen) {
  for (const float size : {8.25f, 20.0f, 32.0f}) {
    SCOPED_TRACE(size);
    t.app.FrontFontSize = size;
    t.app.BackFontSize = size;
    frmCreate& w = Open();
    const QRect area = w.screen()->availableGeometry();
    EXPECT_GE(w.frameGeometry().left(), area.left());
    EXPECT_LE(w.frameGeometry().right(), area.right());
    // The two boxes share the width; one pixel of difference is allowed because an odd width
    // cannot be halved evenly.
    EXPECT_LE(
        std::abs(Find<QWidget>(w, "txtFront")->width() - Find<QWidget>(w, "txtBack")->width()), 1);
    // The next round needs a window built with the new sizes, so this one is destroyed before they
    // are set.
    TearDown();
  }
}

TEST_F(CreateWindow, TheThreeHundredAndFirstCardIsRefused) {
  InitStackTable(t.app);
  Open();
  // The count is set directly instead of storing 300 cards; the open window reads it from the
  // record when Continue is pressed.
  Stack().CardCount = kMaxCards;
  // The answer has to be queued before the click, since the message is shown while the click is
  // being handled.
  t.prompts.Expect(kLimit, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Entry("one", "too many");
  Click("cmdCont");
  EXPECT_EQ(Stack().CardCount, kMaxCards);
  // Clearing depends only on both texts being there, not on the card having been stored.
  EXPECT_EQ(CardText(*window, "txtFront"), "") << "a complete entry is cleared all the same";
  t.prompts.Expect(kLimit, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Entry("half", "");
  Click("cmdCont");
  EXPECT_EQ(CardText(*window, "txtFront"), "half") << "an incomplete one stays";
}

TEST_F(CreateWindow, SaveEndCancelledKeepsTheWindowAndAsksAgain) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  Entry("uno", "one");
  Click("cmdCont");
  ExpectSaveCancelled(t);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.app.LastStack, 0) << "the cards stay in memory";
  EXPECT_EQ(Stack().CardCount, 1);

  // A back text without a front text goes in before the save; a cancelled
  // save takes it out again and leaves it in the boxes, so it is stored once.
  Entry("", "two");
  // The count goes from 1 to 2 for the save and back to 1 when it is cancelled.
  ExpectSaveCancelled(t);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Stack().CardCount, 1);
  // Taking the card out must also empty its slot, not just lower the count.
  EXPECT_EQ(Stack().Text[2][Side::Back], "");
  EXPECT_EQ(CardText(w, "txtBack"), "two");
  ExpectSaveAs(t, "numbers");
  Click("cmdEnd");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Stack().TrimmedName(), "Numbers");
  // After the two header lines each side is one line: its text, a blank, the sound name, a blank,
  // the picture name. With no names "uno" ends in two blanks, and the empty front of card 2 is
  // just the two blanks. "two" appears once in spite of the cancelled attempt.
  EXPECT_EQ(FileLines(t, "numbers.ZRC"),
            (QStringList{"General", QStringLiteral("Words").leftJustified(64), "uno  ", "one  ",
                         "  ", "two  "}));
}

TEST_F(CreateWindow, TypedNamesAreFilesBesideTheSavedStack) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  Entry("le chat", "the cat");
  Find<QLineEdit>(w, "txtFrontPicture")->setText("cat.gif");
  Find<QLineEdit>(w, "txtBackWave")->setText("/sounds/chat.wav");
  Click("cmdCont");
  // A new stack's directory is empty until its first save, so the typed name is stored bare; the
  // save then puts the directory in front of it.
  EXPECT_EQ(Stack().Picture[1][Side::Front], "cat.gif") << "no directory before the save";
  ExpectSaveAs(t, "animals");
  Click("cmdEnd");
  ASSERT_FALSE(w.isVisible());
  // A study window opened now finds the picture beside the stack, as after loading it.
  EXPECT_EQ(Stack().Picture[1][Side::Front], t.Dir() + "cat.gif");
  EXPECT_EQ(Stack().Sound[1][Side::Back], "/sounds/chat.wav") << "a name with a directory stays";
  // The file holds bare names only, so "/sounds/" is not written. In the front line the sound is
  // empty, which leaves two blanks before cat.gif; in the back line the picture is empty, which
  // leaves one at the end.
  EXPECT_EQ(FileLines(t, "animals.ZRC").mid(2),
            (QStringList{"le chat  cat.gif", "the cat chat.wav "}));
}

TEST_F(CreateWindow, SaveEndWithoutCardsRemovesTheStackWithoutAsking) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  // With at least one card stored, Save/End would add this half entry. Here the count is still
  // zero, so the stack is removed and the text is lost with it.
  Entry("", "only a back");
  Click("cmdEnd");  // the count is looked at before the entry would be stored
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_EQ(t.modal.Shown(), 0);
}

TEST_F(CreateWindow, AppendingStoresCompleteEntriesAndLeavesSavingToTheEditor) {
  StackRecord& stack = MakeNumberedStack(t.app, 3);
  t.app.TopicNames << "French";
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  frmCreate& w = Open(true);
  EXPECT_EQ(w.windowTitle(), "Add Cards to Verbs (French)");
  EXPECT_EQ(Caption(w, "cmdEnd"), "Done");
  EXPECT_FALSE(Enabled(w, "cmdCancAll"));
  EXPECT_EQ(Text(w, "lblCardCount"), "3");
  Entry("f4", "b4");
  Click("cmdCont");
  Entry("f5", "b5");
  // Done stores a complete entry still in the boxes, so card 5 needs no Continue.
  Click("cmdEnd");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(stack.CardCount, 5);
  // Appending works on the current stack and adds no entry to the table.
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.modal.Shown(), 0) << "no file dialog";

  // This replaces the first window, so w must not be used from here on.
  frmCreate& again = Open(true);
  Entry("half", "");
  QTest::mouseClick(Find<QWidget>(again, "cmdEnd"), Qt::LeftButton);
  EXPECT_EQ(stack.CardCount, 5) << "an incomplete entry is dropped";
}

TEST_F(CreateWindow, TypingStopsAt256CharactersButBackspaceAndPasteWork) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  auto* front = Find<CardTextEdit>(w, "txtFront");
  front->setFocus();
  front->SetCardText(QString(256, QLatin1Char('a')));
  // The typed letters have to land at the end for the comparison below.
  front->moveCursor(QTextCursor::End);
  QTest::keyClicks(front, "b");
  EXPECT_EQ(front->CardLength(), 256);
  QTest::keyClick(front, Qt::Key_Backspace);
  EXPECT_EQ(front->CardLength(), 255);
  // There is room for one character at 255: "b" brings the text to 256 and "c" is refused.
  QTest::keyClicks(front, "bc");
  EXPECT_EQ(front->CardText(), QString(255, QLatin1Char('a')) + "b");

  front->clear();
  QApplication::clipboard()->setText(QString(300, QLatin1Char('p')));
  front->paste();
  EXPECT_EQ(front->CardLength(), 300) << "a paste is not cut";
}

TEST_F(CreateWindow, PastedLineBreaksSaveAndLoadBackAsTheSameCards) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  auto* front = Find<CardTextEdit>(w, "txtFront");
  front->setFocus();
  QApplication::clipboard()->setText("first line\nsecond line\n");
  front->paste();
  Find<CardTextEdit>(w, "txtBack")->SetCardText("back");
  Click("cmdCont");
  Entry("two", "zwei");
  ExpectSaveAs(t, "pasted.zrc");
  Click("cmdEnd");
  ASSERT_FALSE(w.isVisible());

  // A copy, not a reference: loading changes the table, and the comparison needs the cards as they
  // were before.
  const StackRecord saved = Stack();
  QString dir = t.dir.path();
  ASSERT_EQ(LoadStackIntoTable(t.app, dir, "pasted.zrc"), 0);
  const StackRecord& read = Stack();
  // The breaks inside the first text, with one at its very end, must not be read as the start of
  // further cards.
  EXPECT_EQ(read.CardCount, 2);
  EXPECT_EQ(saved.Text[1][Side::Front], "first line\r\nsecond line\r\n");
  // The blanks the format puts before the (empty) names are not read as text.
  EXPECT_EQ(read.Text[1][Side::Front], saved.Text[1][Side::Front]);
  EXPECT_EQ(read.Text[2][Side::Back], "zwei");
}

TEST_F(CreateWindow, TheEditMenuActsOnTheBoxThatHasTheFocus) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  auto* menu = Find<QMenu>(w, "mnuEdit");
  const auto open = [&] {
    // The items are enabled or disabled as the menu opens, so the signal is sent by hand before
    // their state is read; without it the answers would be those of the previous opening.
    emit menu->aboutToShow();
    return QStringList{Enabled(w, "mnuCut") ? "cut" : "", Enabled(w, "mnuCopy") ? "copy" : "",
                       Enabled(w, "mnuPaste") ? "paste" : ""};
  };
  Find<QWidget>(w, "cmdCanc")->setFocus();
  EXPECT_EQ(open(), (QStringList{"", "", ""})) << "a button";
  auto* sound = Find<QLineEdit>(w, "txtBackWave");
  sound->setFocus();
  sound->setText("miau.wav");
  sound->deselect();
  EXPECT_EQ(open(), (QStringList{"", "", "paste"})) << "no selection";
  // Selects "miau", which leaves ".wav" after the cut.
  sound->setSelection(0, 4);
  EXPECT_EQ(open(), (QStringList{"cut", "copy", "paste"}));

  Find<QAction>(w, "mnuCut")->trigger();
  EXPECT_EQ(sound->text(), ".wav");
  EXPECT_EQ(QApplication::clipboard()->text(), "miau");
  auto* front = Find<CardTextEdit>(w, "txtFront");
  // The paste goes to a different kind of box than the cut came from, so the menu has to serve
  // both.
  front->setFocus();
  Find<QAction>(w, "mnuPaste")->trigger();
  EXPECT_EQ(front->CardText(), "miau");
  front->selectAll();
  Find<QAction>(w, "mnuCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "miau");
}

TEST_F(CreateWindow, TheEditMenuByKeyboardCopiesAndCutsTheBoxSelection) {
  InitStackTable(t.app);
  // The list names both line edits and a card box, since the two kinds handle the keyboard in
  // their own ways.
  ExpectKeyboardEditMenuCopiesAndCuts(
      Open(), {"txtFrontWave", "txtFrontPicture", "txtBackWave", "txtBackPicture", "txtFront"});
}

// Each box types its own side's assignments and those of both sides; the
// other side's combination is an ordinary key there (Ctrl+A selects all).
TEST_F(CreateWindow, KeyMenuHeadingsFollowTheFocusAndEachBoxTypesItsSidesAssignments) {
  InitStackTable(t.app);
  SetKeys(t.app,
          {Assign('1', 2, 'E', 0xE9), Assign('2', 4, 'F', 0xF1), Assign('3', 2, 'O', 0xF3),
           Assign('2', 2, 'A', 0xE3)});  // é Ctrl+E front, ñ Alt+F back, ó both, ã Ctrl+A back
  frmCreate& w = Open();
  auto* front = Find<CardTextEdit>(w, "txtFront");
  front->setFocus();
  EXPECT_TRUE(Enabled(w, "mnuFKeysHead"));
  EXPECT_FALSE(Enabled(w, "mnuBKeysHead"));
  // Index 0 is the "More Keys..." item, so a side's assignments start at 1.
  EXPECT_NE(w.findChild<QAction*>("mnuFKeys(1)"), nullptr);
  EXPECT_NE(w.findChild<QAction*>("mnuBKeys(2)"), nullptr);
  QTest::keyClick(front, Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(front, Qt::Key_O, Qt::ControlModifier);
  // Ctrl+A belongs to the back only, so here it selects the two letters typed before, which the
  // selection check confirms.
  QTest::keyClick(front, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(CardText(w, "txtFront"), QString::fromLatin1("\xE9\xF3"));
  EXPECT_EQ(front->textCursor().selectedText(), QString::fromLatin1("\xE9\xF3"));
  auto* back = Find<CardTextEdit>(w, "txtBack");
  back->setFocus();
  EXPECT_FALSE(Enabled(w, "mnuFKeysHead"));
  EXPECT_TRUE(Enabled(w, "mnuBKeysHead"));
  QTest::keyClick(back, Qt::Key_F, Qt::AltModifier);  // types, opens no Front Keys menu
  // Ctrl+E is the front's alone and types nothing here, so the back ends up with the letters of
  // Alt+F, Ctrl+O and Ctrl+A only.
  QTest::keyClick(back, Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(back, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(back, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(CardText(w, "txtBack"), QString::fromLatin1("\xF1\xF3\xE3"));
}

// In another font the heading opens the Keys window, "More Keys..." the
// chart; what they send goes into the box of that side.
TEST_F(CreateWindow, KeyWindowsTypeIntoTheBoxOfTheirSide) {
  InitStackTable(t.app);
  SetKeys(t.app, {Assign('1', 2, 'E', 0xE9), Assign('2', 4, 'F', 0xF1)});
  t.app.FrontFontName = QStringLiteral("Courier New");
  frmCreate& w = Open();
  w.activateWindow();
  // Focus follows setFocus() only in an active window, and the focus decides which box receives
  // the keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Find<QWidget>(w, "txtFront")->setFocus();
  // The handler is registered first because the dialog is modal: it opens, is worked and closes
  // within the signal sent below.
  t.modal.Expect("frmKeys", [](QDialog& keys) {
    ClickRow(keys, 0);  // é, the front's
    ClickOn(keys, "cmdSend");
  });
  emit Find<QMenu>(w, "mnuFKeysHead")->aboutToShow();
  EXPECT_EQ(CardText(w, "txtFront"), QStringLiteral("\u00e9"));

  w.activateWindow();  // back from the Keys window
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Find<QWidget>(w, "txtBack")->setFocus();
  t.modal.Expect("frmMoreKeys", [](QDialog& chart) {
    EXPECT_EQ(static_cast<frmMoreKeys&>(chart).PendingKeyCode(), -2) << "the back asks";
    SendCode(chart, 0xBF);
  });
  // This item opens the full chart of characters, unlike the heading, which opens the side's own
  // assignments.
  Find<QAction>(w, "mnuBKeys(0)")->trigger();
  EXPECT_EQ(CardText(w, "txtBack"), QStringLiteral("\u00bf"));
  EXPECT_EQ(CardText(w, "txtFront"), QStringLiteral("\u00e9"));
}

TEST_F(CreateWindow, ANameTheStackFileCannotHoldKeepsTheEntryInItsBoxes) {
  InitStackTable(t.app);
  frmCreate& w = Open();
  Entry("le chat", "the cat");
  auto* picture = Find<QLineEdit>(w, "txtFrontPicture");
  picture->setText("cat.png");
  t.prompts.Expect(authoring::MediaNameRefusal(authoring::MediaKind::Picture, "cat.png"),
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Click("cmdCont");
  // The names are checked before anything is stored, so a refused entry leaves no partial card
  // behind.
  EXPECT_EQ(Stack().CardCount, 0);
  EXPECT_EQ(CardText(w, "txtFront"), "le chat");
  EXPECT_EQ(picture->text(), "cat.png");
  EXPECT_EQ(picture->selectedText(), "cat.png") << "ready to be typed over";
  // Save/End does not store it either, nor close.
  t.prompts.Expect(authoring::MediaNameRefusal(authoring::MediaKind::Picture, "cat.png"),
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Stack().CardCount, 0);
  // The case of the extension does not matter to the check, and the name is stored as typed.
  picture->setText("cat.GIF");
  Click("cmdCont");
  EXPECT_EQ(Stack().CardCount, 1);
  EXPECT_EQ(Stack().Picture[1][Side::Front], "cat.GIF");
  // Destroying the window without closing it does not abandon the new stack, so its one card is
  // still there for the append window opened next.
  TearDown();

  // Done with an entry that is dropped checks no name.
  Open(true);
  Entry("half", "");
  // The back is empty, so Done drops the entry before its names are looked at. No message is
  // queued here, though the same kind of name is refused above.
  Find<QLineEdit>(*window, "txtFrontWave")->setText("meow.mp3");
  Click("cmdEnd");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Stack().CardCount, 1);
}

TEST_F(CreateWindow, ANewStackCopiesMediaFromAnotherFolderBesideItself) {
  InitStackTable(t.app);
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("snd"));
  const QString meow = t.WriteFile("snd/meow.wav", "RIFF meow");
  frmCreate& w = Open();
  Entry("le chat", "the cat");
  Find<QLineEdit>(w, "txtBackWave")->setText(meow);
  Click("cmdCont");
  ExpectSaveAs(t, "cats");
  // The report can only come after the save, because the directory to copy into is not known until
  // the file has been named.
  t.prompts.Expect("1 sound was copied beside the stack", MsgButtons::OK, MsgIcon::Information,
                   MsgResult::OK);
  Click("cmdEnd");
  ASSERT_FALSE(w.isVisible());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("meow.wav")), "RIFF meow");
  // The card is pointed at the copy, so the stack no longer depends on the "snd" folder.
  EXPECT_EQ(Stack().Sound[1][Side::Back], t.Path("meow.wav"));
  // Index 3 is the back of card 1, after the two header lines and its front. The name is written
  // bare, and the blank at the end stands before the empty picture name.
  EXPECT_EQ(FileLines(t, "cats.ZRC")[3], "the cat meow.wav ");
}

}  // namespace
