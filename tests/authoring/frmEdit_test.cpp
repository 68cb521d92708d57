// The edit window, offscreen: the list and its scroll bar, choosing cards by
// mouse and keyboard, the commit rules, Add Cards, Delete Card, saving,
// cancelling and closing, the Topic and the description.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>
#include <memory>

#include "AuthoringWindows.h"
#include "authoring/CardListWidgets.h"
#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/CardLine.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "settings/StackLoading.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"
#include "topics/frmConfig.h"
#include "ui/CardFont.h"

namespace {

// What cmdCancAll asks. Closing the window by other means asks kCloseQuestion instead, and that
// one offers a save.
const QString kCancelQuestion =
    QStringLiteral("Changes will not be saved to disk.\nAre you sure you want to cancel?");

// Shared helpers for the tests below. They reach through window, so Open() has to run first, and
// after a new Open() they act on the new window.
class EditWindow : public EditWindowTest {
 protected:
  // Column 1 holds the fronts and column 2 the backs. Rows count from 0 while cards count from 1,
  // so row r shows card Bar()->value() + r.
  CardRowLabel* Row(int column, int row) const {
    return Find<CardRowLabel>(*window, QStringLiteral("lblCol%1(%2)").arg(column).arg(row));
  }
  void ClickRow(int row, int column = 1) { QTest::mouseClick(Row(column, row), Qt::LeftButton); }
  QScrollBar* Bar() const { return Find<QScrollBar>(*window, "vsbBar"); }
  // The highlight is judged by the row's background in the front column. QColor::fromRgb ignores
  // alpha and gives an opaque colour, so the stored value needs no alpha of its own to compare
  // equal.
  bool Highlighted(int row) const {
    return Row(1, row)->palette().color(QPalette::Window) ==
           QColor::fromRgb(static_cast<QRgb>(t.app.ColorHighlight));
  }
  void Click(const char* button) {
    QTest::mouseClick(Find<QWidget>(*window, button), Qt::LeftButton);
  }
  // Looks the record up at each call, so it still gives the current stack after a test has loaded
  // another one.
  StackRecord& Stack() { return CurrentRecord(t.app); }
};

// The scroll bar's value is the number of the card in the top row. With more than five cards the
// last useful value is cards - 4, which puts the last card in the bottom row: 52 cards give 48.
// With five or fewer there is nothing to scroll and the bar is disabled.
TEST_F(EditWindow, TheListShowsFiveRowsOverTheStack) {
  struct Case {
    int cards;
    bool enabled;
    int maximum;
    QStringList front;
  };
  // The cases sit on both sides of the limit: 5 cards just fill the rows, and 6 are the first to
  // need the bar, with 6 - 4 = 2 as its maximum. Rows past the end of a short stack are blank.
  const Case cases[] = {
      {3, false, 1, {"f1", "f2", "f3", "", ""}},
      {5, false, 1, {"f1", "f2", "f3", "f4", "f5"}},
      {6, true, 2, {"f1", "f2", "f3", "f4", "f5"}},
      {52, true, 48, {"f1", "f2", "f3", "f4", "f5"}},
  };
  for (const Case& c : cases) {
    MakeNumberedStack(t.app, c.cards);
    frmEdit& w = Open();
    EXPECT_EQ(w.windowTitle(), "Edit Cards: Verbs  (General)");
    EXPECT_EQ(Bar()->isEnabled(), c.enabled) << c.cards;
    EXPECT_EQ(Bar()->maximum(), c.maximum) << c.cards;
    EXPECT_EQ(Bar()->singleStep(), 1);
    EXPECT_EQ(Bar()->pageStep(), 10);
    EXPECT_EQ(Column(1), c.front) << c.cards;
    // The smallest case has three cards, so the third row has a back text in each round.
    EXPECT_EQ(Column(2)[2], "b3");
    // The count reads "chosen/total", and 0 stands for no card chosen.
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/%1").arg(c.cards));
    EXPECT_EQ(Find<QWidget>(w, "lblCardCount")->accessibleName(),
              QStringLiteral("0/%1").arg(c.cards))
        << "a screen reader says the count";
    EXPECT_FALSE(Enabled(w, "sspFront")) << "nothing chosen yet";
    EXPECT_FALSE(Enabled(w, "mnuReFind"));
    // Ends this round's window before the next stack replaces the records. gtest calls TearDown
    // again after the body, so the fixture's version must bear being run twice.
    TearDown();
  }
}

TEST_F(EditWindow, TheColumnsFillTheListWhateverTheFonts) {
  // Large card fonts widen the panels below, and with them the window.
  for (const float size : {8.25f, 16.0f, 32.0f}) {
    SCOPED_TRACE(size);
    // The sizes go in before Open(), so the window is laid out with them from the start.
    t.app.FrontFontSize = size;
    t.app.BackFontSize = size;
    MakeNumberedStack(t.app, 8);
    frmEdit& w = Open();
    auto* list = Find<QWidget>(w, "sspListBox");
    const QRect col1 = Find<QWidget>(w, "sspCol1")->geometry();
    const QRect col2 = Find<QWidget>(w, "sspCol2")->geometry();
    const QRect bar = Bar()->geometry();
    // QRect::right() is the last pixel inside, left + width - 1, so a neighbour that touches
    // starts at right() + 1.
    EXPECT_EQ(col2.left(), col1.right() + 1) << "the back column beside the front one";
    EXPECT_EQ(bar.left(), col2.right() + 1) << "the scroll bar beside the back column";
    // The left side is the gap after the bar: a list 300 wide with a bar ending at pixel 297
    // leaves 300 - 297 - 1 = 2, which must equal the gap before the front column.
    EXPECT_EQ(list->width() - bar.right() - 1, col1.left()) << "no room left at either end";
    // An odd width cannot be halved evenly, so one pixel of difference is allowed.
    EXPECT_LE(std::abs(col1.width() - col2.width()), 1);
    // However large the fonts, the window and its buttons stay on the screen.
    const QRect area = w.screen()->availableGeometry();
    EXPECT_GE(w.frameGeometry().left(), area.left());
    EXPECT_LE(w.frameGeometry().right(), area.right());
    EXPECT_LE(
        std::abs(Find<QWidget>(w, "txtFront")->width() - Find<QWidget>(w, "txtBack")->width()), 1);
    TearDown();
  }
}

// The highlight belongs to the row and not to the card: scrolling leaves it where it is and
// changes the chosen card under it, together with the boxes and the count.
TEST_F(EditWindow, ScrollingKeepsTheHighlightedRowAndShowsTheCardUnderIt) {
  MakeNumberedStack(t.app, 52);
  frmEdit& w = Open();
  // A page is 10 cards, so from 40 the bar would reach 50. With the top at 48 the five rows end
  // exactly at card 52.
  Bar()->setValue(40);
  Bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Bar()->value(), 48) << "clamped, not 50";
  EXPECT_EQ(Column(1), (QStringList{"f48", "f49", "f50", "f51", "f52"}));

  // With card 5 on top, row 2 shows 5 + 2 = 7. One step later the top is 6 and the same row shows
  // card 8.
  Bar()->setValue(5);
  ClickRow(2);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(CardText(w, "txtFront"), "f7");
  EXPECT_EQ(Text(w, "lblCardCount"), "7/52");
  Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(CardText(w, "txtFront"), "f8");
  EXPECT_EQ(CardText(w, "txtBack"), "b8");
  EXPECT_EQ(Text(w, "lblCardCount"), "8/52");
  EXPECT_EQ(Find<QWidget>(w, "lblCardCount")->accessibleName(), "8/52");
}

TEST_F(EditWindow, TheWheelOverTheRowsScrollsTheList) {
  // A wheel turned over a row reaches the list's frame, as the rows take none
  // (Qt passes on only a real wheel's events, so this one goes to the frame).
  const auto wheel = [this](int row, int notches) {
    CardRowLabel* label = Row(1, row);
    auto* box = Find<QWidget>(*window, "sspListBox");
    // The event is sent to the frame, so the middle of the row has to be given in the frame's
    // coordinates.
    const QPointF at = label->mapTo(box, QPointF(label->width() / 2.0, label->height() / 2.0));
    // Qt reports 120 units for one notch of a common wheel; a negative angle means turning towards
    // the user, which scrolls down.
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &event);
  };
  MakeNumberedStack(t.app, 52);
  Open();
  wheel(2, -1);  // away from the user: down the list
  // How many cards one notch moves depends on the system's wheel setting, so the test asks just
  // for some movement and takes the rest from the value it finds.
  const int down = Bar()->value();
  EXPECT_GT(down, 1);
  EXPECT_EQ(Column(1)[0], QStringLiteral("f%1").arg(down));
  wheel(0, 1);
  // The same notch upwards leads back to the first card, the bar's lowest value.
  EXPECT_EQ(Bar()->value(), 1);
  TearDown();

  MakeNumberedStack(t.app, 5);  // nothing to scroll
  Open();
  wheel(2, -1);
  // With five cards the bar has no range, so the wheel must leave both the value and the rows
  // alone.
  EXPECT_EQ(Bar()->value(), 1);
  EXPECT_EQ(Column(1)[0], "f1");
}

// A row can be chosen when its card exists and has a front text. Clicks on other rows leave the
// card boxes disabled.
TEST_F(EditWindow, RowsWithoutAFrontTextCannotBeChosen) {
  StackRecord& stack = MakeNumberedStack(t.app, 3);
  // Texts are indexed by card number from 1, so this empties the front of card 2, shown in row 1.
  // Both columns of that row are clicked below.
  stack.Text[2] = {"", "only a back"};
  frmEdit& w = Open();
  ClickRow(1, 2);
  ClickRow(1, 1);
  EXPECT_FALSE(Enabled(w, "sspFront"));
  ClickRow(3);  // no card there
  EXPECT_FALSE(Enabled(w, "sspFront"));
  // A double click on an empty row must not move the keyboard into the front box either.
  QTest::mouseDClick(Row(1, 4), Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), Find<QWidget>(w, "txtFront"));
  // Choosing a real card afterwards shows that the refused clicks left the list in working order.
  ClickRow(0);
  EXPECT_TRUE(Enabled(w, "sspFront"));
}

// Arrow keys move the choice by one card and skip cards without a front text; Home and End go to
// the first and last card. The list scrolls as far as it must to keep the chosen card in sight.
TEST_F(EditWindow, TheKeyboardChoosesCardsWithoutTheMouse) {
  StackRecord& stack = MakeNumberedStack(t.app, 8);
  stack.Text[4][Side::Front].clear();
  frmEdit& w = Open();
  auto* list = Find<QWidget>(w, "sspListBox");
  EXPECT_EQ(QApplication::focusWidget(), list) << "the list has the keyboard at first";
  // One key press with the card and top row it must lead to. The highlighted row follows from the
  // two as card - top.
  struct Step {
    int key;
    int card;  // chosen afterwards
    int top;
  };
  // The steps build on each other. Down from card 5 in row 4 gives card 6 with the top at 2, still
  // row 4. End gives card 8 with the top at 8 - 4 = 4, and Up then moves the highlight to row 3
  // without scrolling.
  const Step steps[] = {
      {Qt::Key_Down, 1, 1}, {Qt::Key_Down, 2, 1}, {Qt::Key_Down, 3, 1},
      {Qt::Key_Down, 5, 1},  // card 4 has no front text
      {Qt::Key_Down, 6, 2},  // from the bottom row: the list moves by one under the highlight
      {Qt::Key_End, 8, 4},  {Qt::Key_Up, 7, 4},   {Qt::Key_Home, 1, 1},
  };
  for (const Step& s : steps) {
    QTest::keyClick(list, static_cast<Qt::Key>(s.key));
    EXPECT_EQ(CardText(w, "txtFront"), QStringLiteral("f%1").arg(s.card)) << s.key;
    EXPECT_EQ(Bar()->value(), s.top) << s.key;
    EXPECT_TRUE(Highlighted(s.card - s.top)) << s.key;
  }
  // The last key was Home, so a screen reader must be told both sides of card 1.
  EXPECT_TRUE(list->accessibleDescription().contains("f1 / b1"));
  // Enter on the scroll bar with nothing chosen takes the top row.
  TearDown();
  MakeNumberedStack(t.app, 8);
  frmEdit& again = Open();
  QTest::keyClick(Bar(), Qt::Key_Return);
  EXPECT_EQ(CardText(again, "txtFront"), "f1");
}

// Card texts reach the record when their box loses the focus, while a picture or sound name that
// can be stored is taken as it is typed.
TEST_F(EditWindow, TextsAreTakenWhenTheBoxIsLeftNamesAtOnce) {
  StackRecord& stack = MakeNumberedStack(t.app, 6);
  // The record keeps the whole path and the box shows the bare name. Showing the card must not
  // write that shortened name back.
  stack.Sound[5] = {t.Dir() + "CAT.WAV", ""};
  frmEdit& w = Open();
  ClickRow(4);
  EXPECT_EQ(Text(w, "txtFrontWave"), "CAT.WAV");
  EXPECT_EQ(stack.Sound[5][Side::Front], t.Dir() + "CAT.WAV")
      << "showing keeps the file's directory";

  TypeInto(w, "txtFront", "^");
  EXPECT_EQ(stack.Text[5][Side::Front], "f5") << "not before the box is left";
  auto* picture = Find<QLineEdit>(w, "txtFrontPicture");
  // Moving the focus to another box of the same card is what commits the front text.
  picture->setFocus();
  EXPECT_EQ(stack.Text[5][Side::Front], "f5^") << "a caret stays a caret";
  // The list row is refreshed by the same commit, so the list and the record agree.
  EXPECT_EQ(Caption(w, "lblCol1(4)"), "f5^");
  QTest::keyClicks(picture, "/pic/DOG.BMP");
  // No box has been left since the typing, so the name was stored at once, with the folder that
  // was typed.
  EXPECT_EQ(stack.Picture[5][Side::Front], "/pic/DOG.BMP");

  // Clicking another row takes a pending text first.
  TypeInto(w, "txtBack", "!");
  ClickRow(0);
  EXPECT_EQ(stack.Text[5][Side::Back], "b5!");
  // The pending text went to card 5 before the boxes were filled with card 1. In the other order
  // the typed "!" would be lost or land on the wrong card.
  EXPECT_EQ(CardText(w, "txtBack"), "b1");
}

TEST_F(EditWindow, AddCardsAppendsThroughTheCreateWindow) {
  MakeNumberedStack(t.app, 3);
  frmEdit& w = Open();
  ClickRow(1);
  // The click below does not return until the dialog is closed, so the steps to run inside it are
  // handed over beforehand.
  t.modal.Expect("frmCreate", [](QDialog& dialog) {
    EXPECT_TRUE(static_cast<frmCreate&>(dialog).Appending());
    for (const char* text : {"f4", "f5"}) {
      Find<CardTextEdit>(dialog, "txtFront")->SetCardText(text);
      Find<CardTextEdit>(dialog, "txtBack")->SetCardText("b");
      static_cast<frmCreate&>(dialog).cmdCont_Click();
    }
    // The second cmdCont_Click has taken "f5" already, so ending here adds no further card: 3 + 2
    // = 5.
    static_cast<frmCreate&>(dialog).cmdEnd_Click();
  });
  Click("cmdAppend");
  EXPECT_EQ(Stack().CardCount, 5);
  // The chosen card stays chosen through the dialog; the total alone changes.
  EXPECT_EQ(Text(w, "lblCardCount"), "2/5");
  EXPECT_FALSE(Bar()->isEnabled());
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(Caption(w, "lblCol1(1)"), "f2");
  EXPECT_EQ(Column(1)[4], "f5");

  // Past five cards the scroll bar comes to life, back at card 1.
  Bar()->setValue(1);
  t.modal.Expect("frmCreate", [](QDialog& dialog) {
    Find<CardTextEdit>(dialog, "txtFront")->SetCardText("f6");
    Find<CardTextEdit>(dialog, "txtBack")->SetCardText("b6");
    // This time the boxes are filled when the dialog is ended, and the card in them is still
    // added, which makes six.
    static_cast<frmCreate&>(dialog).cmdEnd_Click();
  });
  Click("cmdAppend");
  EXPECT_TRUE(Bar()->isEnabled());
  // 6 - 4 = 2, the same rule as for a stack opened with six cards.
  EXPECT_EQ(Bar()->maximum(), 2);
}

// Delete Card is a toggle that strikes the card out in both columns. The card leaves the stack
// when the save succeeds, and until then a second press takes the mark back.
TEST_F(EditWindow, DeleteCardMarksAndUnmarksTheChosenCard) {
  MakeNumberedStack(t.app, 4);
  frmEdit& w = Open();
  Click("cmdDel");  // nothing chosen: nothing happens
  EXPECT_FALSE(Row(1, 0)->font().strikeOut());
  ClickRow(2);
  Click("cmdDel");
  EXPECT_TRUE(Row(1, 2)->font().strikeOut());
  EXPECT_TRUE(Row(2, 2)->font().strikeOut());
  EXPECT_TRUE(Enabled(w, "sspFront")) << "a marked card can still be edited";
  Click("cmdDel");
  EXPECT_FALSE(Row(1, 2)->font().strikeOut());
  // Card 3 was unmarked again, so card 4 is the one the save has to drop.
  ClickRow(3);
  Click("cmdDel");

  ExpectSaveAs(t, "four.zrc");
  Click("cmdEnd");
  EXPECT_FALSE(w.isVisible());
  // The first two lines are the Topic and the description, hence mid(2). Each card then takes a
  // front line and a back line: the text, a blank, the sound name, a blank and the picture name.
  // Without media "f1" therefore ends in two blanks.
  EXPECT_EQ(FileLines(t, "four.zrc").mid(2),
            (QStringList{"f1  ", "b1  ", "f2  ", "b2  ", "f3  ", "b3  "}));
  // The record in memory loses the marked card as well, so it matches the file just written.
  EXPECT_EQ(Stack().CardCount, 3);
  // The stack takes its name from the chosen file name, "four.zrc".
  EXPECT_EQ(Stack().TrimmedName(), "Four");
}

TEST_F(EditWindow, EnterPressesTheButtonThatHasTheFocusAndNoOther) {
  MakeNumberedStack(t.app, 4);
  frmEdit& w = Open();
  ClickRow(2);
  // In a name box Enter presses nothing: the window has no default button.
  QTest::keyClick(Find<QWidget>(w, "txtFrontWave"), Qt::Key_Return);
  EXPECT_FALSE(Row(1, 2)->font().strikeOut());
  EXPECT_TRUE(w.isVisible());

  auto* del = Find<QPushButton>(w, "cmdDel");
  // The focus is given as the Tab key would give it, and Enter goes to the button itself.
  del->setFocus(Qt::TabFocusReason);
  QTest::keyClick(del, Qt::Key_Return);
  EXPECT_TRUE(Row(1, 2)->font().strikeOut());
  // IsMarked counts cards from 1, so row 2 is card 3 here.
  EXPECT_TRUE(w.List().IsMarked(3));

  auto* cancel = Find<QPushButton>(w, "cmdCancAll");
  cancel->setFocus(Qt::TabFocusReason);
  // The question appearing at all proves that the keypad's Enter pressed Cancel. Answering No
  // keeps the window open for the last check.
  t.prompts.Expect(kCancelQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
  QTest::keyClick(cancel, Qt::Key_Enter);
  EXPECT_TRUE(w.isVisible());
  // Checked last on purpose: a QPushButton with autoDefault becomes the default when it takes the
  // focus, and two of these have had it by now.
  for (const char* name : {"cmdEdit", "cmdAppend", "cmdDel", "cmdEnd", "cmdCancAll"})
    EXPECT_FALSE(Find<QPushButton>(w, name)->isDefault()) << name;
}

// Giving up the file dialog must undo nothing and apply nothing: the marked card is still counted,
// and its mark and highlight remain.
TEST_F(EditWindow, SaveEndCancelledKeepsTheWindowWithItsMarks) {
  MakeNumberedStack(t.app, 4);
  frmEdit& w = Open();
  ClickRow(1);
  Click("cmdDel");
  ExpectSaveCancelled(t);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.List().IsMarked(2));
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(Stack().CardCount, 4);
}

TEST_F(EditWindow, CancelKeepsTheEditsInMemoryAndTheFileAsItWas) {
  MakeNumberedStack(t.app, 3);
  // A valid stack file with a blank description of 64 characters. It holds one card against three
  // in memory, so a write of the stack would show in the bytes.
  const QByteArray old = "General\r\n" + QByteArray(64, ' ') + "\r\nf1  \r\nb1  \r\n";
  t.WriteFile("verbs.zrc", old);
  frmEdit& w = Open();
  ClickRow(1);
  // The text is still pending in its box here; the click on Delete Card that follows takes the
  // focus or commits it before Cancel is reached.
  TypeInto(w, "txtFront", "!");
  Click("cmdDel");
  t.prompts.Expect(kCancelQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
  Click("cmdCancAll");
  EXPECT_TRUE(w.isVisible());
  t.prompts.Expect(kCancelQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  Click("cmdCancAll");
  EXPECT_FALSE(w.isVisible());
  // Cancel refers to the disk: texts already taken into the record stay there, while marks for
  // deletion are dropped.
  EXPECT_EQ(Stack().Text[2][Side::Front], "f2!");
  EXPECT_EQ(Stack().CardCount, 3) << "the mark is forgotten";
  EXPECT_EQ(TestApp::ReadBytes(t.Path("verbs.zrc")), old);
}

TEST_F(EditWindow, EscClosesNothingAltEOpensTheEditMenu) {
  MakeNumberedStack(t.app, 3);
  frmEdit& w = Open();
  // Qt delivers the Alt+E shortcut to the active window, so the test waits for activation before
  // sending keys.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "no cancel button, no closing question";
  QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
  auto* menu = Find<QMenu>(w, "mnuEdit");
  EXPECT_TRUE(menu->isVisible());
  // An open popup menu takes the keyboard and mouse for itself, so it is closed before the test
  // ends.
  menu->close();
}

TEST_F(EditWindow, TheEditMenuByKeyboardCopiesAndCutsTheBoxSelection) {
  MakeNumberedStack(t.app, 3);
  frmEdit& w = Open();
  // The card boxes are disabled until a card is chosen, so there would be nothing to select in
  // them.
  ClickRow(0);
  ExpectKeyboardEditMenuCopiesAndCuts(
      w, {"txtFrontWave", "txtFrontPicture", "txtBackWave", "txtBackPicture", "txtBack"});
}

// Closing asks whether to save, and after Yes a cancelled file dialog lets the window go. This
// differs from Save/End, where the same cancel keeps it open.
TEST_F(EditWindow, ClosingAsksAndACancelledSaveStillCloses) {
  MakeNumberedStack(t.app, 3);
  frmEdit& w = Open();
  // Question first, file dialog second: that is the order in which closing brings them up.
  t.prompts.Expect(kCloseQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  ExpectSaveCancelled(t);
  w.close();
  EXPECT_FALSE(w.isVisible());
  // Both spellings of the ending are looked for, as file names may be case-sensitive here.
  EXPECT_EQ(QDir(t.dir.path()).entryList({"*.zrc", "*.ZRC"}, QDir::Files), QStringList{});

  // Yes saves as Save/End does.
  MakeNumberedStack(t.app, 2);
  frmEdit& again = Open();
  t.prompts.Expect(kCloseQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  ExpectSaveAs(t, "two");
  again.close();
  EXPECT_FALSE(again.isVisible());
  // The name was given without an ending and gets ".ZRC". Two header lines and two lines for each
  // of the 2 cards make 6.
  EXPECT_EQ(FileLines(t, "two.ZRC").size(), 6);
}

// When writing fails after the name was accepted, the stack's name, folder, file name, cards and
// marks must be as they were before the save began.
TEST_F(EditWindow, ACardFileThatCannotBeWrittenKeepsTheWindowAndTheEdits) {
  MakeNumberedStack(t.app, 3);
  // Read from a folder since gone: the dialog offers the test's directory.
  Stack().Directory = t.Path("gone/");
  Stack().FileName = "verbs.zrc";
  // The file exists already, so accepting the proposed name brings up the overwrite question as
  // well.
  t.WriteFile("verbs.zrc", "General\r\nold\r\nold  \r\nold  \r\n");
  frmEdit& w = Open();
  ClickRow(0);
  Click("cmdDel");
  // The stack's own folder does not exist, so the dialog falls back on this last used one.
  t.app.StackFileName = t.dir.path();
  t.modal.Expect("frmLoad", [this](QDialog& dialog) {
    static_cast<frmLoad&>(dialog).cmdOK_Click();  // the proposed name
    // Between the header and the cards the file's place is taken.
    ASSERT_TRUE(QFile::remove(t.Path("verbs.zrc")));
    // A folder now bears the file's name, so the file cannot be opened for writing. The folder
    // inside keeps it from being empty, and so from being removed by a plain rmdir.
    ASSERT_TRUE(QDir(t.dir.path()).mkpath("verbs.zrc/inside"));
  });
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
  t.prompts.Expect("Your path specification was invalid.", MsgButtons::OK, MsgIcon::Exclamation,
                   MsgResult::OK, kErrorTitle);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  // The name chosen in the dialog must not stick after the failure.
  EXPECT_EQ(Stack().TrimmedName(), "Verbs");
  EXPECT_EQ(Stack().Directory, t.Path("gone/")) << "the stack's folder as before";
  EXPECT_EQ(Stack().FileName, "verbs.zrc");
  EXPECT_EQ(Stack().CardCount, 3);
  // Card 1 was due to be dropped by this save; its mark survives so that the user can try again.
  EXPECT_TRUE(w.List().IsMarked(1));
}

// The save has to use the file's name exactly as it stands on disk. On a case-sensitive file
// system "spanish.ZRC" would be a second file beside the one that was read.
TEST_F(EditWindow, AStackReadFromALowerCaseFileIsSavedOverThatFile) {
  t.WriteFile("spanish.zrc", "General\r\nold\r\nuno  \r\none  \r\n");
  QString dir = t.dir.path();
  // 0 means the stack was loaded without an error. The folder is passed as a variable of its own.
  ASSERT_EQ(LoadStackIntoTable(t.app, dir, "spanish.zrc"), 0);
  frmEdit& w = Open();
  ClickRow(0);
  TypeInto(w, "txtFront", "s");
  // Another folder was used last: the save still goes over the stack's own file.
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("elsewhere"));
  t.app.StackFileName = t.Path("elsewhere");
  t.modal.Expect("frmLoad", [this](QDialog& dialog) {
    // The dialog opens on the folder the stack was read from, not on the last used one set above.
    EXPECT_EQ(static_cast<frmLoad&>(dialog).ListPath(), t.dir.path());
    EXPECT_EQ(Text(dialog, "txtActFile"), "spanish.zrc");
    t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
    static_cast<frmLoad&>(dialog).cmdOK_Click();
  });
  Click("cmdEnd");
  EXPECT_FALSE(w.isVisible());
  // The patterns and the Hidden flag would also catch a copy in other letter case or a leftover
  // working file with a similar ending.
  EXPECT_EQ(QDir(t.dir.path()).entryList({"*.zr?", "*.ZR?"}, QDir::Files | QDir::Hidden),
            QStringList{"spanish.zrc"});
  EXPECT_TRUE(QDir(t.Path("elsewhere")).isEmpty());
  EXPECT_EQ(FileLines(t, "spanish.zrc")[2], "unos  ");
}

// A new Topic brings its own key assignments and fonts, and the open window must take them on
// along with the title. The KEYS value below is split into two literals because a hex escape would
// swallow the digits that follow it.
TEST_F(EditWindow, ChangingTheTopicRebuildsKeysFontsAndTitle) {
  MakeNumberedStack(t.app, 2);
  t.app.TopicNames << "French"
                   << "Spanish";
  t.app.TopicCount = 2;
  // Topic 0 is General, so the two names added here are Topics 1 and 2.
  t.app.CurrentTopic = 1;
  SetKeys(t.app, {Assign('3', 2, 'A', 0xE0), Assign('3', 2, 'E', 0xE9), Assign('3', 2, 'C', 0xE7),
                  Assign('3', 2, 'U', 0xF9)});
  frmEdit& w = Open();
  // Entry 0 of the menu is "More Keys..." and the assignments follow from 1, so four assignments
  // end at index 4.
  ASSERT_NE(w.findChild<QAction*>("mnuFKeys(4)"), nullptr);
  // What the Spanish Topic's settings hold: two assignments and a font of its own.
  t.profile->WriteString("Spanish", "KEYS",
                         QString::fromLatin1("32N\xF1"
                                             "32?\xBF"));
  t.profile->WriteString("Spanish", "FRONTFONT", "Courier New");
  t.profile->WriteString("Spanish", "FRONTSIZE", "12");
  t.modal.Expect("frmConfig", [](QDialog& dialog) {
    EXPECT_EQ(static_cast<frmConfig&>(dialog).Role(), TopicDialogRole::Change);
    EXPECT_EQ(dialog.windowTitle(), "Change Topic");
    auto* list = Find<QListWidget>(dialog, "lstTopic");
    // The rows of the list match the Topic numbers: row 2 is Spanish.
    list->setCurrentRow(2);
    Find<QAbstractButton>(dialog, "cmdAction")->click();
  });
  Find<QAction>(w, "mnuTopic")->trigger();
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(Stack().Topic, 2);
  EXPECT_EQ(w.windowTitle(), "Edit Cards: Verbs  (Spanish)");
  QStringList items;
  for (QAction* item : Find<QMenu>(w, "mnuBKeysHead")->actions()) items << item->objectName();
  // Two assignments and entry 0 make three. French had four, so entries left over from it would
  // show here.
  EXPECT_EQ(items, (QStringList{"mnuBKeys(0)", "mnuBKeys(1)", "mnuBKeys(2)"}));
  EXPECT_EQ(t.app.FrontFontName, "Courier New");
  // Both the card box and the list rows must be given the new font, not just the settings.
  EXPECT_EQ(Find<QWidget>(w, "txtFront")->font(), CardFont(t.app, "Courier New", 12));
  EXPECT_EQ(Row(1, 0)->font().pointSizeF(), CardFont(t.app, "Courier New", 12).pointSizeF());
}

TEST_F(EditWindow, ATopicWithLargerFontsKeepsTheWindowOnTheScreen) {
  MakeNumberedStack(t.app, 2);
  t.app.TopicNames << "Spanish";
  t.app.TopicCount = 1;
  // The sizes alone are set, large enough to widen the window when the Topic changes.
  t.profile->WriteString("Spanish", "FRONTSIZE", "32");
  t.profile->WriteString("Spanish", "BACKSIZE", "32");
  frmEdit& w = Open();
  const QRect area = w.screen()->availableGeometry();
  // Placed so that its right side is one pixel short of the screen's edge: a window that merely
  // grew to the right would end up off the screen.
  w.move(area.right() - w.frameGeometry().width(), area.top());  // at the right edge
  t.modal.Expect("frmConfig", [](QDialog& dialog) {
    Find<QListWidget>(dialog, "lstTopic")->setCurrentRow(1);
    Find<QAbstractButton>(dialog, "cmdAction")->click();
  });
  Find<QAction>(w, "mnuTopic")->trigger();
  // Without the larger size the window would have had no reason to grow, and the checks below
  // would prove nothing.
  ASSERT_EQ(t.app.FrontFontSize, 32.0f);
  // Lets layout and move events that are still queued take effect before the frame is measured.
  QApplication::processEvents();
  EXPECT_GE(w.frameGeometry().left(), area.left());
  EXPECT_LE(w.frameGeometry().right(), area.right());
}

TEST_F(EditWindow, DescriptionOpensTheDescriptionDialogToChangeIt) {
  MakeNumberedStack(t.app, 1);
  // The record keeps the description padded to 64 characters: "Verbs" and 59 blanks. The dialog
  // shows it without the padding.
  CurrentRecord(t.app).Description = QStringLiteral("Verbs").leftJustified(64);
  frmEdit& w = Open();
  t.modal.Expect("frmDesc", [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Change File Description");
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDesc")->text(), "Verbs") << "the stack's own";
    Find<QLineEdit>(dialog, "txtDesc")->setText("Irregular verbs");
    QTest::mouseClick(Find<QWidget>(dialog, "cmdOK"), Qt::LeftButton);
  });
  Find<QAction>(w, "mnuDesc")->trigger();
  // The new text is padded again on its way back, so the record keeps its fixed width.
  EXPECT_EQ(CurrentRecord(t.app).Description, QStringLiteral("Irregular verbs").leftJustified(64));
}

// "More Keys..." of the edit window types the chart's character into the card's box.
TEST_F(EditWindow, MoreKeysTypesIntoTheCardsBox) {
  MakeNumberedStack(t.app, 2);
  frmEdit& w = Open();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ClickRow(0);
  auto* front = Find<CardTextEdit>(w, "txtFront");
  front->setFocus();
  // The character goes in at the cursor, so the cursor is put behind "f1" to make the result
  // definite.
  front->moveCursor(QTextCursor::End);
  t.modal.Expect("frmMoreKeys", [](QDialog& chart) {
    EXPECT_EQ(static_cast<frmMoreKeys&>(chart).PendingKeyCode(), -1) << "the front asks";
    SendCode(chart, 0xFC);
  });
  Find<QAction>(w, "mnuFKeys(0)")->trigger();
  EXPECT_EQ(front->CardText(), QStringLiteral("f1\u00fc"));
}

// A stack without cards is refused before a file is chosen. Unlike a cancelled file dialog, this
// refusal also stops the window from closing.
TEST_F(EditWindow, SavingWithEveryCardMarkedWritesNothingAndKeepsTheMarks) {
  MakeNumberedStack(t.app, 2);
  const QByteArray old = "General\r\n" + QByteArray(64, ' ') + "\r\nf1  \r\nb1  \r\n";
  t.WriteFile("verbs.zrc", old);
  frmEdit& w = Open();
  for (int row : {0, 1}) {
    ClickRow(row);
    Click("cmdDel");
  }
  const QString refusal = QStringLiteral("A stack needs at least one card.\nNothing was saved.");
  t.prompts.Expect(refusal, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Click("cmdEnd");  // no file dialog
  EXPECT_TRUE(w.isVisible());
  // Both marks remain, so the user can take one back and save.
  EXPECT_TRUE(w.List().IsMarked(1) && w.List().IsMarked(2));
  EXPECT_EQ(Stack().CardCount, 2);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("verbs.zrc")), old);
  // The closing question's Yes is refused alike, and the window stays.
  t.prompts.Expect(kCloseQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  t.prompts.Expect(refusal, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("verbs.zrc")), old);
}

TEST_F(EditWindow, APastedSoundNameIsStoredAsTheBoxShowsIt) {
  MakeNumberedStack(t.app, 2);
  frmEdit& w = Open();
  ClickRow(0);
  auto* sound = Find<QLineEdit>(w, "txtFrontWave");
  sound->setFocus();
  // Replaces the whole content of the box by way of the clipboard and Ctrl+V, so the text passes
  // through the box's own handling of pasted text.
  const auto paste = [sound](const QString& text) {
    sound->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(sound, Qt::Key_V, Qt::ControlModifier);
  };
  // Inside the name the break shows as a blank, which a card line cannot
  // hold: refused as the card is left, nothing stored.
  paste("dog\nbark.wav");
  EXPECT_EQ(sound->text(), "dog bark.wav");
  // Sound[1] belongs to card 1, the chosen one. It was empty before and stays so.
  EXPECT_EQ(Stack().Sound[1][Side::Front], "");
  t.prompts.Expect(authoring::MediaNameRefusal(authoring::MediaKind::Sound, "dog bark.wav"),
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Click("cmdEnd");
  EXPECT_TRUE(w.isVisible());
  // The card gets what the box shows after its cleaning (an accent joined to
  // its letter), not the paste itself.
  paste(QStringLiteral("cafe\u0301.wav"));
  EXPECT_EQ(sound->text(), QStringLiteral("caf\u00e9.wav"));
  // The paste held "e" and a separate accent, two characters; the record has the single joined
  // one. Had the raw text been stored, record and box would differ.
  EXPECT_EQ(Stack().Sound[1][Side::Front], QStringLiteral("caf\u00e9.wav"));
  // A break at the end, as a name copied from a list brings, goes.
  paste("bark.wav\r\n");
  EXPECT_EQ(sound->text(), "bark.wav");
  EXPECT_EQ(Stack().Sound[1][Side::Front], "bark.wav");
  ExpectSaveAs(t, "dogs.zrc");
  Click("cmdEnd");
  ASSERT_FALSE(w.isVisible());
  const QStringList lines = FileLines(t, "dogs.zrc");
  // 2 header lines and 2 lines for each of the 2 cards. A line break inside a name would make it
  // more.
  ASSERT_EQ(lines.size(), 6) << "no line break inside a card line";
  // Front text, blank, sound name, blank, and then nothing, as there is no picture.
  EXPECT_EQ(lines[2], "f1 bark.wav ");
  QString dir = t.dir.path();
  const qint16 error = LoadStackIntoTable(t.app, dir, "dogs.zrc");
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Stack().CardCount, 2);
  // Compared without its folder, since a name in the record may carry one.
  EXPECT_EQ(BareFileName(Stack().Sound[1][Side::Front]), "bark.wav");
}

// A name with an ending the stack file cannot hold stays visible in its box but is kept out of the
// record. The refusal comes when the user tries to leave the card, by mouse, by keyboard or by
// saving, and it comes again each time until the name is corrected.
TEST_F(EditWindow, ANameTheStackFileCannotHoldIsRefusedAndStaysInItsBox) {
  struct Case {
    const char* box;
    const char* name;
    authoring::MediaKind kind;
    const char* corrected;
  };
  // One sound on the front and one picture on the back, so both kinds and both sides are covered.
  // The corrected endings use unusual letter case to show that case does not matter and is kept.
  const Case cases[] = {
      {"txtFrontWave", "meow.mp3", authoring::MediaKind::Sound, "meow.WAV"},
      {"txtBackPicture", "cat.png", authoring::MediaKind::Picture, "cat.Gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    StackRecord& stack = MakeNumberedStack(t.app, 3);
    // An older name gives the sound case something to lose: typing "meow.mp3" must not overwrite
    // it.
    stack.Sound[1] = {t.Dir() + "old.wav", ""};
    frmEdit& w = Open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ClickRow(0);
    auto* box = Find<QLineEdit>(w, c.box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, c.name);
    EXPECT_EQ(stack.Sound[1][Side::Front], t.Dir() + "old.wav") << "nothing stored while typing";
    EXPECT_EQ(stack.Picture[1][Side::Back], "");
    const QString refusal = authoring::MediaNameRefusal(c.kind, c.name);
    // Going to another box is no leaving of the card: nothing is said yet.
    Find<QWidget>(w, "txtBack")->setFocus();
    // Runs whatever the focus change has queued, so that a refusal shown too early would appear
    // here, where none is expected.
    QApplication::processEvents();
    // Another card or Save/End is refused while the name stands, and the box
    // gets the keyboard back.
    t.prompts.Expect(refusal, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    ClickRow(1);
    // The click itself must have used up the expected message; otherwise a later step could be the
    // one to bring it.
    EXPECT_TRUE(t.prompts.Done());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), c.name);
    // The choice did not move: the boxes still show card 1.
    EXPECT_EQ(CardText(w, "txtFront"), "f1");
    t.prompts.Expect(refusal, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    QTest::keyClick(Find<QWidget>(w, "sspListBox"), Qt::Key_Down);
    EXPECT_EQ(CardText(w, "txtFront"), "f1");
    t.prompts.Expect(refusal, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    Click("cmdEnd");  // no file dialog
    EXPECT_TRUE(w.isVisible());
    // Corrected, the name is stored and the window goes on.
    box->selectAll();
    QTest::keyClicks(box, c.corrected);
    ClickRow(1);
    EXPECT_EQ(CardText(w, "txtFront"), "f2");
    // Picks the field that belongs to the box under test: the front sound or the back picture of
    // card 1.
    const QString& stored = c.kind == authoring::MediaKind::Sound ? stack.Sound[1][Side::Front]
                                                                  : stack.Picture[1][Side::Back];
    EXPECT_EQ(BareFileName(stored), c.corrected);
    TearDown();
  }
}

// A stack read from a .zrc file is offered under that very name, and one read from a .zrs file
// under the same name with the ending .ZRC. A second dot belongs to the name, so "french.unit1"
// must not be cut down to "french", which would overwrite another stack.
TEST_F(EditWindow, SaveEndProposesExactlyTheFileTheStackWasReadFrom) {
  struct Case {
    QStringList files;
    QString loaded;
    QString proposal;
  };
  // In the last case a "lesson.b.zrc" already lies beside the .zrs file, so its existing spelling
  // is proposed and not "lesson.b.ZRC".
  const Case cases[] = {
      {{"french.zrc", "french.unit1.zrc"}, "french.unit1.zrc", "french.unit1.zrc"},
      {{"FRENCH.ZRC", "French.Unit1.ZRC"}, "French.Unit1.ZRC", "French.Unit1.ZRC"},
      {{"french.zrc", "french.unit1.zrc"}, "french.zrc", "french.zrc"},
      {{"lesson.zrs", "lesson.b.zrs"}, "lesson.b.zrs", "lesson.b.ZRC"},
      {{"LESSON.B.ZRS"}, "LESSON.B.ZRS", "LESSON.B.ZRC"},
      {{"lesson.b.zrs", "lesson.b.zrc"}, "lesson.b.zrs", "lesson.b.zrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded.toStdString());
    // Each case gets a directory and tables of its own, so files of one case cannot influence the
    // proposal in the next.
    TestApp fresh;
    const QByteArray stackFile = "General\r\nold\r\nuno  \r\none  \r\n";
    const QByteArray legacy = "Lesson\r\n[Trevanix]\r\nQ1=uno\r\nA1=one\r\n";
    // Gives the content a file starts with, used first to write it and later to prove that it was
    // not touched.
    const auto original = [&](const QString& file) {
      return file.endsWith("zrs", Qt::CaseInsensitive) ? legacy : stackFile;
    };
    for (const QString& file : c.files) fresh.WriteFile(file, original(file));
    QString dir = fresh.dir.path();
    qint16 error = -1;
    // Loading a .zrs file brings up this notice, so it has to be announced before the load.
    if (c.loaded.endsWith("zrs", Qt::CaseInsensitive))
      fresh.prompts.Expect("No Topic for this file.\nAdd one with the Edit CardStack Function.",
                           MsgButtons::OK, MsgIcon::Question, MsgResult::OK);
    error = LoadStackIntoTable(fresh.app, dir, c.loaded);
    ASSERT_EQ(error, 0);
    CurrentRecord(fresh.app).SetName(StackNameFromFile(c.loaded));
    // The window is given the fixture's finder, so what it held is dropped before a window over
    // another TestApp uses it.
    finder.reset();
    // Built here because Open() works on the fixture's own t. It is declared after fresh and so is
    // destroyed before it. The helpers that go through window do not apply, hence the direct
    // lookups below.
    frmEdit w(fresh.app, finder);
    w.show();
    QTest::mouseClick(Find<QWidget>(w, "lblCol1(0)"), Qt::LeftButton);
    TypeInto(w, "txtFront", "s");
    fresh.modal.Expect("frmLoad", [&fresh, &c](QDialog& dialog) {
      EXPECT_EQ(Text(dialog, "txtActFile"), c.proposal);
      // The overwrite question comes up when the proposed file exists already, so it is expected
      // in those cases alone.
      if (c.files.contains(c.proposal))
        fresh.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
      static_cast<frmLoad&>(dialog).cmdOK_Click();
    });
    QTest::mouseClick(Find<QWidget>(w, "cmdEnd"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // The proposed file holds the edited card, where "uno" became "unos". The others must be
    // unchanged byte for byte, including the .zrs file the stack came from.
    for (const QString& file : c.files) {
      const QByteArray bytes = TestApp::ReadBytes(fresh.Path(file));
      if (file == c.proposal)
        EXPECT_TRUE(bytes.contains("s  \r\none")) << file.toStdString();
      else
        EXPECT_EQ(bytes, original(file)) << file.toStdString();
    }
    // Also covers the cases where the proposed file is new and so was not in the list above.
    EXPECT_TRUE(TestApp::ReadBytes(fresh.Path(c.proposal)).contains("s  \r\none"));
    EXPECT_EQ(CurrentRecord(fresh.app).FileName, c.proposal);
  }
}

// A stack file holds names of media files without their folders, so media kept elsewhere must be
// copied to the stack's folder to be found again.
TEST_F(EditWindow, MediaFromAnotherFolderIsCopiedBesideTheStackSavedInANewFolder) {
  StackRecord& stack = MakeNumberedStack(t.app, 3);
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("pics"));
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("new"));
  const QString apple = t.WriteFile("pics/apple.gif", "GIF89a apple");
  const QString pear = t.WriteFile("pics/pear.jpg", "pear");
  const QString bark = t.WriteFile("pics/bark.wav", "RIFF bark");
  // Two pictures on the sides of card 1 and a sound on card 2: the numbers the message has to
  // report.
  stack.Picture[1] = {apple, pear};
  stack.Sound[2] = {bark, ""};
  frmEdit& w = Open();
  t.app.StackFileName = t.Path("new");
  t.modal.Expect("frmLoad", [](QDialog& dialog) {
    Find<QLineEdit>(dialog, "txtActFile")->setText("fruit.zrc");
    static_cast<frmLoad&>(dialog).cmdOK_Click();
  });
  t.prompts.Expect("2 pictures and 1 sound were copied beside the stack", MsgButtons::OK,
                   MsgIcon::Information, MsgResult::OK);
  Click("cmdEnd");
  ASSERT_FALSE(w.isVisible());
  for (const char* name : {"apple.gif", "pear.jpg", "bark.wav"})
    EXPECT_TRUE(QFileInfo(t.Path("new/") + name).isFile()) << name;
  // The record now points at the copy and no longer at the file in "pics".
  EXPECT_EQ(stack.Picture[1][Side::Front], t.Path("new/apple.gif"));
  // Read back, the cards find their files beside the stack.
  QString dir = t.Path("new");
  const qint16 error = LoadStackIntoTable(t.app, dir, "fruit.zrc");
  ASSERT_EQ(error, 0);
  // The content is compared, not just the name, so an empty or mixed-up copy would be noticed.
  EXPECT_EQ(TestApp::ReadBytes(CurrentRecord(t.app).Picture[1][Side::Front]), "GIF89a apple");
  EXPECT_EQ(TestApp::ReadBytes(CurrentRecord(t.app).Sound[2][Side::Front]), "RIFF bark");
}

// A failed copy costs the card its file beside the stack but not the save: the user is told, the
// stack is written and the window closes.
TEST_F(EditWindow, ACopyThatFailsIsToldAndTheStackIsStillSaved) {
  StackRecord& stack = MakeNumberedStack(t.app, 1);
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("pics"));
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("apple.gif"));  // the name is taken beside the stack
  const QString apple = t.WriteFile("pics/apple.gif", "GIF89a apple");
  stack.Picture[1] = {apple, ""};
  frmEdit& w = Open();
  ExpectSaveAs(t, "fruit.zrc");
  // The folder of that name first counts as a different file, so replacing is asked about. Yes
  // then leads to the copy that fails, and to the second message.
  t.prompts.Expect(
      "A different file named apple.gif is already beside the stack.\nReplace it with " + apple +
          "?",
      MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  t.prompts.Expect(apple +
                       " could not be copied beside the stack: Path/File access error\n"
                       "The card keeps its name.",
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Click("cmdEnd");
  EXPECT_FALSE(w.isVisible());
  // Two header lines and the two lines of the single card.
  EXPECT_EQ(FileLines(t, "fruit.zrc").size(), 4);
  // The original path stays in the record, so the picture can still be reached while the program
  // runs.
  EXPECT_EQ(stack.Picture[1][Side::Front], apple);
}

}  // namespace
