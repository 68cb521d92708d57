/*
 * Follows key assignments from their stored form to a typed character. The tests fill an
 * AppState's KeyList and KeyCount, then check the text shown for an entry, the match of a key code
 * and modifier mask, and the insertion into line, plain text and rich text boxes. The same list
 * feeds the front and back key menus, which have to be loaded again after a change of the list or
 * the fonts. Menu items and key dialogs type into the focused control, so those tests first put a
 * box into an active window. Answers to a modal dialog are queued on TestApp before the step that
 * opens it.
 */
#include "keys/KeyProcedures.h"
#include "keys/rules/KeyRules.h"
#include "ui/KeyTyping.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/Codepage.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"
#include "support/TestApp.h"

namespace {

// Joins name, caption and number of each action, as in "mnuFKeys(1)=é = Ctrl+E#1", so one
// comparison of lists also covers the order and any surplus item. Action data that holds no number
// reads as 0.
QStringList MenuItems(const QMenu& menu) {
  QStringList items;
  for (const QAction* action : menu.actions())
    items << action->objectName() + QLatin1Char('=') + action->text() + QLatin1Char('#') +
                 QString::number(action->data().toInt());
  return items;
}

// A window whose box has the focus, as a card text box has when a key menu is used.
struct FocusedWindow {
  // The widget must come from new: adding it to the layout makes it a child of window, which
  // deletes it when this object goes.
  explicit FocusedWindow(QWidget* shown) : box(shown) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(shown);
    window.show();
    Activate();
  }
  // Back to the box, as after a modal window closes.
  void Activate() {
    // The window has to be active before setFocus counts, since focusWidget() reports a widget of
    // the active window. Code under test that types into the focused control would otherwise find
    // no target.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
  QWidget window;
  QWidget* box;
};

constexpr int kE = 69;
// Bits of a modifier mask are Shift 1, Ctrl 2 and Alt 4.
constexpr int kCtrl = 2;

}  // namespace

// Names come out from the lowest bit up, whatever the combination: 6 = 2 + 4 gives "Ctrl+Alt+" and
// 7 adds "Shift+" in front.
TEST(KeyTexts, ModifierTextInBitOrder) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},     {1, "Shift+"},     {2, "Ctrl+"},     {3, "Shift+Ctrl+"},
      {4, "Alt+"}, {5, "Shift+Alt+"}, {6, "Ctrl+Alt+"}, {7, "Shift+Ctrl+Alt+"},
  };
  for (const auto& [mask, text] : cases) EXPECT_EQ(ModifierText(mask), QString(text)) << mask;
}

// The superscripts and the Arabic-Indic two have digit values in Unicode, yet they must read as
// mask 0. A 9 stays 9, so the result is not cut down to the three modifier bits.
TEST(KeyTexts, OnlyAsciiDigitsAreModifierMasks) {
  const std::pair<char16_t, int> cases[] = {
      {u'0', 0}, {u'2', 2},      {u'7', 7},      {u'9', 9},      {u' ', 0},
      {u'A', 0}, {u'\u00B2', 0}, {u'\u00B3', 0}, {u'\u00B9', 0}, {u'\u0662', 0},
  };
  for (const auto& [c, mask] : cases) EXPECT_EQ(ModifierMask(QChar(c)), mask) << int(c);
  // A superscript two never stands for Ctrl: neither in the text nor when typing.
  TestApp t;
  // The mask field holds a superscript two. It reads as 0, so the text shows no "Ctrl+" and
  // pressing Ctrl+E finds nothing. Entries are numbered from 1, which leaves 0 free to mean no
  // match.
  t.app.KeyList[1] = KeyAssignment{QLatin1Char('3'), QChar(0x00B2), QLatin1Char('E'), QChar(0xE9)};
  t.app.KeyCount = 1;
  EXPECT_EQ(KeyAssignmentText(t.app.KeyList[1]), QString::fromUtf8("\u00E9 = E"));
  EXPECT_EQ(MatchKeyAssignment(t.app, kE, kCtrl), 0);
}

// Key codes of punctuation keys are not the codes of their characters: the key for ';' is 186,
// while ';' itself is 59. The list keeps the key code as a character of the code page, so it needs
// this mapping for display and the reverse one for input.
TEST(KeyTexts, KeyCodesAndCharactersMapBothWays) {
  const std::pair<int, char> table[] = {{186, ';'},  {187, '='}, {188, ','}, {189, '-'},
                                        {190, '.'},  {191, '/'}, {192, '`'}, {219, '['},
                                        {220, '\\'}, {221, ']'}, {222, '\''}};
  for (const auto& [key, ch] : table) {
    EXPECT_EQ(KeyCodeToChar(codepage::CodeChar(key)), QLatin1Char(ch)) << key;
    EXPECT_EQ(CharToKeyCode(QLatin1Char(ch)), codepage::CodeChar(key)) << key;
  }
  // Every other code passes unchanged; keypad 0 (96) shows as the back quote.
  for (int code : {0, 48, 69, 96, 128, 185, 193, 223, 233, 255}) {
    // Code 96 does not survive the round trip. It is the back quote's own character code and shows
    // as such, but the way back from a back quote leads to the key code 192, as the last two
    // checks say.
    if (code == 96) continue;
    EXPECT_EQ(KeyCodeToChar(codepage::CodeChar(code)), codepage::CodeChar(code)) << code;
    EXPECT_EQ(CharToKeyCode(codepage::CodeChar(code)), codepage::CodeChar(code)) << code;
  }
  EXPECT_EQ(KeyCodeToChar(codepage::CodeChar(96)), QLatin1Char('`'));
  EXPECT_EQ(CharToKeyCode(QLatin1Char('`')), codepage::CodeChar(192));
}

TEST(KeyTexts, DisplayTextAndSideTag) {
  EXPECT_EQ(KeyAssignmentText(Assign('1', 2, kE, 233)), QStringLiteral("é = Ctrl+E"));
  EXPECT_EQ(KeyAssignmentText(Assign('3', 7, kE, 233)), QStringLiteral("é = Shift+Ctrl+Alt+E"));
  EXPECT_EQ(KeyAssignmentText(Assign('2', 3, 186, 241)), QStringLiteral("ñ = Shift+Ctrl+;"));
  EXPECT_EQ(KeyAssignmentText(Assign('2', 4, 192, 128)), QStringLiteral("€ = Alt+`"));
  // The full text tells keypad 0 from the back quote key, which KeyCodeToChar shows alike.
  // Function keys need a name too: 123 taken as a character would show as "{" instead of F12.
  EXPECT_EQ(KeyAssignmentText(Assign('2', 4, 96, 128)), QStringLiteral("€ = Alt+Num 0"));
  EXPECT_EQ(KeyAssignmentText(Assign('3', 2, 123, 128)), QStringLiteral("€ = Ctrl+F12"));

  EXPECT_EQ(SideTag(Assign('1', 2, kE, 233)), QStringLiteral("[F] "));
  EXPECT_EQ(SideTag(Assign('2', 2, kE, 233)), QStringLiteral("[B] "));
  // Side '3' belongs to both sides and gets no tag. An unknown side character is treated the same
  // way.
  EXPECT_EQ(SideTag(Assign('3', 2, kE, 233)), QString());
  EXPECT_EQ(SideTag(Assign('x', 2, kE, 233)), QString());
}

TEST(KeyTexts, AmpersandShowsInMenuCaptionsAndLabels) {
  QAction action;
  QLabel label;
  // A single & in a menu caption marks an access key and is not drawn, so the caption needs two. A
  // label without a buddy draws it as it stands, and doubling it there would show both.
  ShowKeyAssignment(action, Assign('1', 2, 55, '&'));
  ShowKeyAssignment(label, Assign('1', 2, 55, '&'));
  EXPECT_EQ(action.text(), QStringLiteral("&& = Ctrl+7"));
  EXPECT_EQ(action.iconText(), QStringLiteral("& = Ctrl+7"));
  EXPECT_EQ(label.text(), QStringLiteral("& = Ctrl+7"));
}

TEST(KeyCodes, VirtualKeyCodeOfQtKeys) {
  // A shifted character gives the code of the key that carries it on a US keyboard: '@' gives 50,
  // the 2 key, and ')' gives 48, the 0 key. Keys with no counterpart, such as é, give 0.
  const std::pair<int, int> cases[] = {
      {Qt::Key_A, 65},           {Qt::Key_E, 69},           {Qt::Key_Z, 90},
      {Qt::Key_0, 48},           {Qt::Key_9, 57},           {Qt::Key_F1, 112},
      {Qt::Key_F12, 123},        {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
      {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},
      {Qt::Key_Minus, 189},      {Qt::Key_Period, 190},     {Qt::Key_Slash, 191},
      {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
      {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221},
      {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},   {Qt::Key_At, 50},
      {Qt::Key_ParenRight, 48},  {Qt::Key_Space, 32},       {Qt::Key_Control, 17},
      {Qt::Key_Left, 37},        {Qt::Key_Eacute, 0},       {Qt::Key_unknown, 0},
  };
  for (const auto& [key, code] : cases) EXPECT_EQ(VirtualKeyCode(key), code) << std::hex << key;

  // Native key symbols: the keypad, and a plain key that Qt did not name.
  const struct {
    int key;
    // The native symbol decides over the Qt key, because Qt names the keypad digits like the ones
    // in the top row. Key_9 with 0xffb9 gives 96 + 9 = 105 rather than 57.
    quint32 native;
    int code;
  } native[] = {
      {Qt::Key_0, 0xffb0, 96},      {Qt::Key_9, 0xffb9, 105}, {Qt::Key_Asterisk, 0xffaa, 106},
      {Qt::Key_Slash, 0xffaf, 111}, {Qt::Key_E, 0x65, 69},    {Qt::Key_unknown, 0x65, 69},
  };
  for (const auto& c : native)
    EXPECT_EQ(VirtualKeyCode(c.key, c.native), c.code) << std::hex << c.native;
}

TEST(KeyCodes, KeyEventsWithModifiers) {
  // These events carry no native symbol, so the keypad flag alone turns 48 into 96 and the
  // period's 190 into 110.
  const QKeyEvent keypad0(QEvent::KeyPress, Qt::Key_0, Qt::KeypadModifier, QStringLiteral("0"));
  const QKeyEvent keypadPoint(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier);
  // With Ctrl held the event's text is a control character, not "e", so the code has to come from
  // the key.
  const QKeyEvent ctrlShiftE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier,
                             QStringLiteral("\x05"));
  const QKeyEvent ctrlColon(QEvent::KeyPress, Qt::Key_Colon,
                            Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(VirtualKeyCode(keypad0), 96);
  EXPECT_EQ(VirtualKeyCode(keypadPoint), 110);
  EXPECT_EQ(VirtualKeyCode(ctrlShiftE), 69);
  EXPECT_EQ(VirtualKeyCode(ctrlColon), 186);

  EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier), 1);
  EXPECT_EQ(ShiftState(Qt::ControlModifier), 2);
  EXPECT_EQ(ShiftState(Qt::AltModifier), 4);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  // Keypad and Meta have no bit in the mask and must not disturb a match, which compares masks for
  // equality.
  EXPECT_EQ(ShiftState(Qt::KeypadModifier | Qt::MetaModifier), 0);
}

// The assigned-combination check, the same for the three kinds of card text box.
struct InsertCase {
  const char* name;
  int selStart, selEnd;  // selEnd < selStart: selected from right to left
  int keyCode, shift;
  // The expected return value: whether an assignment was found for the key and mask.
  bool matched;
  const char* text;
  // Compared only when matched is true.
  int caret;
};

// Each case starts from "abcd" with the list of SetInsertKeys. The character goes in at the lower
// end of a selection and the selected text is kept: selecting 1 to 3 or 3 to 1 both give "aébcd"
// with the caret at 2.
const InsertCase kInsertCases[] = {
    {"caret inside", 2, 2, kE, kCtrl, true, "abécd", 3},
    {"selection stays after", 1, 3, kE, kCtrl, true, "aébcd", 2},
    {"backward selection", 3, 1, kE, kCtrl, true, "aébcd", 2},
    {"caret at start", 0, 0, kE, kCtrl, true, "éabcd", 1},
    {"caret at end", 4, 4, kE, kCtrl, true, "abcdé", 5},
    {"other modifiers, own character", 2, 2, kE, 6, true, "abêcd", 3},
    {"first match wins over a back assignment", 2, 2, 186, kCtrl, true, "abñcd", 3},
    {"back assignment types in any box", 2, 2, 65, 4, true, "ab€cd", 3},
    {"Shift alone never matches", 2, 2, kE, 1, false, "abcd", 2},
    {"no modifier", 2, 2, kE, 0, false, "abcd", 2},
    {"unassigned key", 2, 2, 70, kCtrl, false, "abcd", 2},
    {"modifiers must be equal", 2, 2, kE, 3, false, "abcd", 2},
    {"emptied slot", 2, 2, 90, kCtrl, false, "abcd", 2},
    {"entry beyond the count", 2, 2, 88, kCtrl, false, "abcd", 2},
};

// The order of entries is part of the test: ñ and Ñ share Ctrl+;, and the search must stop at ñ
// because it comes first. The side of an entry plays no part in matching, so the back's € is typed
// into any box.
void SetInsertKeys(AppState& app) {
  SetKeys(app, {
                   Assign('1', 1, kE, 'x'),   // mask 1 is never matched
                   Assign('1', 2, kE, 233),   // é = Ctrl+E
                   Assign('3', 6, kE, 234),   // ê = Ctrl+Alt+E
                   Assign('1', 2, 186, 241),  // ñ = Ctrl+; front
                   Assign('2', 2, 186, 209),  // Ñ = Ctrl+; back, never reached
                   Assign('2', 4, 65, 128),   // € = Alt+A back only
                   Assign('1', -1, 90, 'z'),  // emptied slot
               });
  // Seven entries are counted, so this one sits just past the end. Ctrl+X, key code 88, must not
  // find it.
  app.KeyList[8] = Assign('1', 2, 88, 'q');  // beyond KeyCount
}

// GoogleTest builds a new fixture for each case, so no case sees a list changed by another. The
// three tests run the same table to keep the box types in step.
class InsertAssigned : public ::testing::TestWithParam<InsertCase> {
 protected:
  TestApp t;
  void SetUp() override { SetInsertKeys(t.app); }
};

TEST_P(InsertAssigned, LineEdit) {
  const InsertCase& c = GetParam();
  QLineEdit box(QStringLiteral("abcd"));
  // A negative length selects to the left, leaving the caret at the lower end: 3 and 1 give a
  // length of -2. A length of 0 just places the caret.
  box.setSelection(c.selStart, c.selEnd - c.selStart);
  EXPECT_EQ(InsertAssignedCharacter(t.app, box, c.keyCode, c.shift), c.matched);
  EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
  if (c.matched) {
    EXPECT_EQ(box.cursorPosition(), c.caret);
    EXPECT_FALSE(box.hasSelectedText());
  }
}

TEST_P(InsertAssigned, PlainTextEdit) {
  const InsertCase& c = GetParam();
  QPlainTextEdit box(QStringLiteral("abcd"));
  QTextCursor cursor = box.textCursor();
  // The first call moves anchor and caret together, the second moves the caret alone. With selEnd
  // below selStart this makes a selection from right to left.
  cursor.setPosition(c.selStart);
  cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
  // textCursor() hands out a copy, so the selection takes effect in the box only once it is set
  // back.
  box.setTextCursor(cursor);
  EXPECT_EQ(InsertAssignedCharacter(t.app, box, c.keyCode, c.shift), c.matched);
  EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.text));
  if (c.matched) {
    EXPECT_EQ(box.textCursor().position(), c.caret);
    EXPECT_FALSE(box.textCursor().hasSelection());
  }
}

TEST_P(InsertAssigned, TextEdit) {
  const InsertCase& c = GetParam();
  QTextEdit box;
  // Set as plain text because the constructor of QTextEdit would read its argument as HTML.
  box.setPlainText(QStringLiteral("abcd"));
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(c.selStart);
  cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  EXPECT_EQ(InsertAssignedCharacter(t.app, box, c.keyCode, c.shift), c.matched);
  EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.text));
  if (c.matched) {
    EXPECT_EQ(box.textCursor().position(), c.caret);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertAssigned, ::testing::ValuesIn(kInsertCases),
                         [](const auto& testInfo) {
                           // GoogleTest accepts letters, digits and underscores in these names, so
                           // "caret inside" becomes "caret_inside". Names must stay unique after
                           // this change: two that differ just in punctuation would clash.
                           std::string name = testInfo.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(InsertAssignedLimits, FullBoxKeepsItsTextAndTheKeyStillCounts) {
  TestApp t;
  SetKeys(t.app, {Assign('1', 2, kE, 233)});
  QLineEdit box(QStringLiteral("abcd"));
  box.setMaxLength(4);
  box.setCursorPosition(2);
  // True says that an assignment matched the key, not that the text changed. A caller cannot take
  // it as proof of an insertion.
  EXPECT_TRUE(InsertAssignedCharacter(t.app, box, kE, kCtrl));
  EXPECT_EQ(box.text(), QStringLiteral("abcd"));

  QLineEdit locked(QStringLiteral("abcd"));
  locked.setReadOnly(true);
  EXPECT_TRUE(InsertAssignedCharacter(t.app, locked, kE, kCtrl));
  EXPECT_EQ(locked.text(), QStringLiteral("abcd"));
}

TEST(InsertAssignedLimits, CountOutOfRangeIsClamped) {
  TestApp t;
  SetKeys(t.app, {Assign('1', 2, kE, 233)});
  t.app.KeyCount = 99;
  EXPECT_EQ(MatchKeyAssignment(t.app, kE, kCtrl), 1);
  // The first search can end at entry 1. A key without an entry makes the search run to its end,
  // which is where a count of 99 matters.
  EXPECT_EQ(MatchKeyAssignment(t.app, 70, kCtrl), 0);
  t.app.KeyCount = -3;
  // A negative count means an empty list, so even the entry in slot 1 is not found.
  EXPECT_EQ(MatchKeyAssignment(t.app, kE, kCtrl), 0);
}

// A line edit that lets only letters through its own key handling.
class LettersOnly : public QLineEdit {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The empty text is tested first because at(0) needs a character. Events without text, such as
    // those of the arrow keys, go on to QLineEdit.
    if (!event->text().isEmpty() && !event->text().at(0).isLetter()) return event->ignore();
    QLineEdit::keyPressEvent(event);
  }
};

TEST(TypeCharacter, OneCharacterOfTheCodePage) {
  // The codes are those of the code page, not Unicode: 128 is € and 159 is Ÿ, while 233 and 255
  // are the same in both.
  const std::pair<int, const char*> cases[] = {{233, "é"}, {128, "€"}, {159, "Ÿ"}, {65, "A"},
                                               {32, " "},  {255, "ÿ"}, {163, "£"}};
  for (const auto& [code, text] : cases) {
    QLineEdit box(QStringLiteral("ab"));
    // textEdited is not sent for a change by setText, so one signal per character shows that it
    // arrived as an edit by the user would.
    QSignalSpy edited(&box, &QLineEdit::textEdited);
    TypeCharacter(code, &box);
    EXPECT_EQ(box.text(), QStringLiteral("ab") + QString::fromUtf8(text)) << code;
    EXPECT_EQ(edited.count(), 1) << code;
  }
}

TEST(TypeCharacter, ControlsApplyTheirOwnRules) {
  QLineEdit full(QStringLiteral("abc"));
  full.setMaxLength(3);
  TypeCharacter(233, &full);
  EXPECT_EQ(full.text(), QStringLiteral("abc"));

  LettersOnly filtered;
  // The filter sits in keyPressEvent, so a refusal shows that the character comes as a key event.
  // Text put straight into the box would pass it by.
  TypeCharacter(233, &filtered);
  TypeCharacter(50, &filtered);  // '2' is refused by the box
  EXPECT_EQ(filtered.text(), QStringLiteral("é"));

  QLineEdit validated;
  // setValidator does not take ownership, so the validator gets the box as its parent to be
  // deleted with it.
  validated.setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zé]*")), &validated));
  TypeCharacter(128, &validated);
  TypeCharacter(233, &validated);
  EXPECT_EQ(validated.text(), QStringLiteral("é"));

  QPlainTextEdit plain(QStringLiteral("x"));
  // A QPlainTextEdit starts with its caret at the beginning, unlike a QLineEdit built with text.
  // Without this move the characters would land before the x.
  plain.moveCursor(QTextCursor::End);
  TypeCharacter(159, &plain);
  TypeCharacter(13, &plain);  // Enter makes a new line, as typed
  TypeCharacter(233, &plain);
  EXPECT_EQ(plain.toPlainText(), QStringLiteral("xŸ\né"));

  QLineEdit enter;
  QSignalSpy returned(&enter, &QLineEdit::returnPressed);
  // In a line edit code 13 acts as the Enter key: it sends returnPressed and adds no text.
  TypeCharacter(13, &enter);
  EXPECT_EQ(returned.count(), 1);
  EXPECT_EQ(enter.text(), QString());

  QLineEdit outside(QStringLiteral("a"));
  // The nearest values outside 0 to 255 must be dropped. Cut down to a byte, -1 would come out as
  // 255 and type ÿ.
  TypeCharacter(-1, &outside);
  TypeCharacter(256, &outside);
  EXPECT_EQ(outside.text(), QStringLiteral("a"));
}

TEST(TypeCharacter, GoesToTheFocusedControl) {
  auto* box = new QLineEdit(QStringLiteral("ab"));
  FocusedWindow w(box);
  // Without a second argument the target is whatever control has the focus at that moment.
  TypeCharacter(233);
  EXPECT_EQ(box->text(), QStringLiteral("abé"));
}

class KeyMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The menus exist before the list is filled, and a change of the list does not reach them by
    // itself. A test that wants to see the assignments has to call LoadKeyMenus.
    menus = CreateKeyMenus(t.app, window, bar);
    SetKeys(t.app, {Assign('1', 2, kE, 233), Assign('2', 2, 65, 224), Assign('3', 6, kE, 234)});
  }
  TestApp t;
  QWidget window;
  // Declared after window so that it is destroyed first and leaves its parent's list of children.
  // In the reverse order window would delete an object that it did not allocate.
  QMenuBar bar{&window};
  KeyMenus menus;
};

TEST_F(KeyMenusTest, HeadingsAndMoreKeysOnly) {
  ASSERT_NE(menus.front, nullptr);
  ASSERT_NE(menus.back, nullptr);
  EXPECT_EQ(menus.front->objectName(), QStringLiteral("mnuFKeysHead"));
  EXPECT_EQ(menus.back->objectName(), QStringLiteral("mnuBKeysHead"));
  EXPECT_EQ(menus.front->title(), QStringLiteral("&Front Keys"));
  EXPECT_EQ(menus.back->title(), QStringLiteral("&Back Keys"));
  EXPECT_EQ(bar.actions(), (QList<QAction*>{menus.front->menuAction(), menus.back->menuAction()}));
  EXPECT_EQ(MenuItems(*menus.front), QStringList{"mnuFKeys(0)=More Keys...#0"});
  EXPECT_EQ(MenuItems(*menus.back), QStringList{"mnuBKeys(0)=More Keys...#0"});

  t.app.KeyCount = 0;
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(MenuItems(*menus.front), QStringList{"mnuFKeys(0)=More Keys...#0"});
  EXPECT_EQ(MenuItems(*menus.back), QStringList{"mnuBKeys(0)=More Keys...#0"});
}

// The number in the name and data is the entry's place in KeyList, not its place in the menu. The
// front menu goes from 1 to 3 because entry 2 is the back's, and entry 3, of side '3', stands in
// both.
TEST_F(KeyMenusTest, ItemsPerSideKeepTheirListIndex) {
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(MenuItems(*menus.front),
            (QStringList{"mnuFKeys(0)=More Keys...#0", "mnuFKeys(1)=é = Ctrl+E#1",
                         "mnuFKeys(3)=ê = Ctrl+Alt+E#3"}));
  EXPECT_EQ(MenuItems(*menus.back),
            (QStringList{"mnuBKeys(0)=More Keys...#0", "mnuBKeys(2)=à = Ctrl+A#2",
                         "mnuBKeys(3)=ê = Ctrl+Alt+E#3"}));
}

TEST_F(KeyMenusTest, OtherFontLeavesOnlyMoreKeys) {
  // Assignments are listed only while the side's font is exactly "MS Sans Serif", and each side is
  // judged by its own font. The 3 items below are "More Keys..." and two entries.
  t.app.FrontFontName = QStringLiteral("Arial");
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(MenuItems(*menus.front), QStringList{"mnuFKeys(0)=More Keys...#0"});
  EXPECT_EQ(menus.back->actions().size(), 3);

  t.app.FrontFontName = QStringLiteral("MS Sans Serif");
  t.app.BackFontName = QStringLiteral("ms sans serif");  // the name must match exactly
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(menus.front->actions().size(), 3);
  EXPECT_EQ(MenuItems(*menus.back), QStringList{"mnuBKeys(0)=More Keys...#0"});
}

TEST_F(KeyMenusTest, RebuildLeavesExactlyTheCurrentItems) {
  LoadKeyMenus(t.app, menus);
  // A second load replaces the items of the first. If it added to them, the front would hold 5
  // instead of 3.
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(menus.front->actions().size(), 3);

  // The new single entry takes number 1, which the front's é had before, so a leftover item would
  // carry a name that now belongs to the other menu.
  SetKeys(t.app, {Assign('2', 3, 186, 241)});
  LoadKeyMenus(t.app, menus);
  EXPECT_EQ(MenuItems(*menus.front), QStringList{"mnuFKeys(0)=More Keys...#0"});
  EXPECT_EQ(MenuItems(*menus.back),
            (QStringList{"mnuBKeys(0)=More Keys...#0", "mnuBKeys(1)=ñ = Shift+Ctrl+;#1"}));
  // Nothing of the earlier build is still found by name.
  EXPECT_EQ(window.findChildren<QAction*>(QStringLiteral("mnuFKeys(1)")).size(), 0);
  // These searches run before events are processed, so an old item merely waiting for its deletion
  // would still be found under its name.
  EXPECT_EQ(window.findChildren<QAction*>(QStringLiteral("mnuBKeys(1)")).size(), 1);
  EXPECT_EQ(window.findChildren<QAction*>(QStringLiteral("mnuBKeys(3)")).size(), 0);
  QApplication::processEvents();  // old items deleted safely
}

TEST_F(KeyMenusTest, ItemTypesItsCharacterIntoTheFocusedBox) {
  auto* box = new QLineEdit(QStringLiteral("ab"));
  FocusedWindow w(box);
  LoadKeyMenus(t.app, menus);
  // trigger() runs the action without opening the menu, so the focus stays in the other window's
  // box. A menu's side does not choose the target: the back's and the front's item type into the
  // same box.
  window.findChild<QAction*>(QStringLiteral("mnuBKeys(3)"))->trigger();
  EXPECT_EQ(box->text(), QStringLiteral("abê"));
  window.findChild<QAction*>(QStringLiteral("mnuFKeys(1)"))->trigger();
  EXPECT_EQ(box->text(), QStringLiteral("abêé"));
}

TEST_F(KeyMenusTest, MoreKeysAsksTheChartForTheSide) {
  auto* box = new QLineEdit;
  FocusedWindow w(box);
  QList<int> asked;
  // Chosen: front gets ß; cancelled for the back.
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    // On opening, the pending code tells which side asked: -1 for the front, -2 for the back.
    // Character codes start at 0, so a negative value cannot be taken for a choice, and a
    // cancelled chart types nothing.
    asked << static_cast<frmMoreKeys&>(chart).PendingKeyCode();
    SendCode(chart, 223);
  });
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    asked << static_cast<frmMoreKeys&>(chart).PendingKeyCode();
    ClickOn(chart, "cmdCancel");
    EXPECT_EQ(static_cast<frmMoreKeys&>(chart).PendingKeyCode(), -2) << "cancelled";
  });
  window.findChild<QAction*>(QStringLiteral("mnuFKeys(0)"))->trigger();
  window.findChild<QAction*>(QStringLiteral("mnuBKeys(0)"))->trigger();
  EXPECT_EQ(asked, (QList<int>{-1, -2}));
  EXPECT_EQ(box->text(), QStringLiteral("ß"));
}

TEST_F(KeyMenusTest, HeadingOpensTheKeysWindowOnlyForAnotherFont) {
  auto* box = new QLineEdit;
  FocusedWindow w(box);
  QList<int> asked;
  // popup() returns at once, unlike exec(), and opening the menu is what asks for the Keys window.
  // The menu is hidden again so that it does not hold the keyboard in the next step.
  auto openHeading = [&](QMenu* menu) {
    menu->popup(QPoint(0, 0));
    menu->hide();
  };
  // No answer is queued here, as no dialog is due while both fonts are the default.
  openHeading(menus.front);  // default fonts: menus, no Keys window
  openHeading(menus.back);
  EXPECT_TRUE(asked.isEmpty());

  // Front asked: row 0 is the front's é; back asked: row 1 the back's à.
  t.app.FrontFontName = QStringLiteral("Arial");
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    asked << static_cast<frmKeys&>(keys).PendingKeyCode();
    ClickRow(keys, 0);
    ClickOn(keys, "cmdSend");
  });
  openHeading(menus.front);
  openHeading(menus.back);  // back font still the default
  EXPECT_EQ(asked, QList<int>{-1});
  EXPECT_EQ(box->text(), QStringLiteral("é"));

  t.app.BackFontName = QStringLiteral("Arial");
  w.Activate();
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    asked << static_cast<frmKeys&>(keys).PendingKeyCode();
    ClickRow(keys, 1);
    ClickOn(keys, "cmdSend");
  });
  openHeading(menus.back);
  EXPECT_EQ(asked, (QList<int>{-1, -2}));
  EXPECT_EQ(box->text(), QStringLiteral("éà"));

  // With no assignments (of either side) the heading opens nothing.
  t.app.KeyCount = 0;
  // The front font is still Arial, so nothing but the empty list can keep the window from opening.
  openHeading(menus.front);
  EXPECT_EQ(asked.size(), 2);
}

// The heading's menu opens once its click has shown the Keys window: it must
// not stay open over the box, holding the keyboard (nor leave the menu bar in
// its keyboard mode).
TEST(KeyMenuHeading, AfterTheKeysWindowTheBoxHasTheKeyboardAgain) {
  struct Case {
    const char* what;
    bool byAccessKey;  // Alt+F, else a click on the heading
    const char* button;
    QString typed;  // into the box by the window, then by the keyboard
  };
  const Case cases[] = {
      {"Alt+F, Send", true, "cmdSend", QStringLiteral("éx")},
      {"Alt+F, Cancel", true, "cmdCanc", QStringLiteral("x")},
      {"click, Send", false, "cmdSend", QStringLiteral("éx")},
      {"click, Cancel", false, "cmdCanc", QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    SetKeys(t.app, {Assign('1', 2, kE, 233)});
    t.app.FrontFontName = QStringLiteral("Arial");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    layout->setMenuBar(bar);
    auto* box = new QLineEdit;
    layout->addWidget(box);
    const KeyMenus menus = CreateKeyMenus(t.app, window, *bar);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    t.modal.Expect("frmKeys", [&](QDialog& keys) {
      if (QString(c.button) == "cmdSend") ClickRow(keys, 0);
      ClickOn(keys, c.button);
    });
    if (c.byAccessKey) {
      // Alt+F is the access key set by the title "&Front Keys". It needs an active window with the
      // box focused, which is why the setup waits for activation.
      QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
    } else {
      QTest::mouseClick(bar, Qt::LeftButton, {},
                        bar->actionGeometry(menus.front->menuAction()).center());
    }
    t.modal.ExpectAllShown();
    // Closing the menu and giving back the focus may take further turns of the event loop, so the
    // state is awaited for up to 2000 ms instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QApplication::activePopupWidget() && QApplication::focusWidget() == box; },
        2000));
    // An open popup has already failed the check above. It is closed here so that it does not take
    // the keys of the next case.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // The x goes to whatever widget has the focus, not to the box by name. With Send the box ends
    // as "éx", and a missing x means that the keyboard did not come back to it.
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_X);
    EXPECT_EQ(box->text(), c.typed);
  }
}
