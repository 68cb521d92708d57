/*
 * Translates between Qt key events, virtual key codes, key names and stored assignments. An event
 * becomes a code through VirtualKeyCode and a mask through ShiftState, and MatchKeyAssignment
 * looks for that pair in the Topic's list. For display and editing, KeyName and KeyCodeOfName turn
 * codes into names and back. Stored keys are characters whose code page code is the key code, so
 * comparisons go through codepage::CharCode.
 */
#include "keys/rules/KeyRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Codepage.h"

namespace {

// Key code of a punctuation key -> the character printed on it.
constexpr std::array<std::pair<int, int>, 11> kKeyChars = {{{186, 59},
                                                            {187, 61},
                                                            {188, 44},
                                                            {189, 45},
                                                            {190, 46},
                                                            {191, 47},
                                                            {192, 96},
                                                            {219, 91},
                                                            {220, 92},
                                                            {221, 93},
                                                            {222, 39}}};

// Qt keys that have a virtual key code of their own. A shifted symbol is
// reported by Qt as its own key; it counts as the key it is typed with.
struct KeyCode {
  int qtKey;
  int code;
};
// Searched by VirtualKeyCode after letters, digits and function keys, which is why those are not
// listed. The shifted symbols follow the US layout: Shift+Ctrl+1 may arrive as Key_Exclam and
// still gives 49, the code of the 1 key.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},         {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_ParenRight, 48},   {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54},  {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},    {Qt::Key_ParenLeft, 57},    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
};

// Keypad keys by their X key symbols (also what Wayland reports).
int KeypadCode(quint32 keysym) {
  // The symbols run in the same order as the codes, so an offset is enough: 0xffb5 gives 96 + 5 =
  // 101, "Num 5", and 0xffad gives 106 + 3 = 109, "Num -".
  if (keysym >= 0xffb0 && keysym <= 0xffb9) return 96 + static_cast<int>(keysym - 0xffb0);
  if (keysym >= 0xffaa && keysym <= 0xffaf) return 106 + static_cast<int>(keysym - 0xffaa);
  if (keysym == 0xff8d) return 13;  // keypad Enter
  return 0;
}

// Keypad keys by the Qt key of an event with the keypad modifier.
int KeypadCodeOfQtKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    // Zero sends the caller on to the general lookup, so a navigation key on the keypad gets its
    // ordinary code.
    default: return 0;
  }
}

constexpr int kKeypad0 = 96;
constexpr int kKeypadDivide = 111;
constexpr int kF1 = 112;
constexpr int kF24 = 135;
constexpr int kMenu = 93;

}  // namespace

QString KeyName(int keyCode) {
  // The special ranges come before the plain character at the end, because their codes are also
  // characters: 97 would otherwise be named "a" and 112 "p".
  if (keyCode >= kKeypad0 && keyCode <= kKeypad0 + 9)
    return QStringLiteral("Num %1").arg(keyCode - kKeypad0);
  // Codes 106 to 111 index the six signs in order: 109 - 96 - 10 = 3 picks "-".
  if (keyCode > kKeypad0 + 9 && keyCode <= kKeypadDivide)
    return QStringLiteral("Num ") + QLatin1Char("*+,-./"[keyCode - kKeypad0 - 10]);
  if (keyCode >= kF1 && keyCode <= kF24) return QStringLiteral("F%1").arg(keyCode - kF1 + 1);
  if (keyCode == kMenu) return QStringLiteral("Menu");
  // A code outside one byte has no character in the code page and gets an empty name.
  if (keyCode < 0 || keyCode > 255) return QString();
  return QString(KeyCodeToChar(codepage::CodeChar(keyCode)));
}

int KeyCodeOfName(const QString& name) {
  if (name.size() == 1) {
    // Going through CharToKeyCode finds the punctuation key: ";" gives 186, where the scan below
    // would stop at 59, which has the same name. The name is then checked back: "a" leads to 97,
    // whose name is "Num 1", so the result is -1.
    const int code = codepage::CharCode(CharToKeyCode(name.at(0)));
    // The characters that stand for no key of their own.
    return KeyName(code) == name ? code : -1;
  }
  for (int code = 0; code <= 255; ++code)
    if (KeyName(code) == name) return code;
  return -1;
}

// ParseCombination strips the modifiers in this same order, so a change here must be made there
// too.
QString ModifierText(int mask) {
  QString text;
  if (mask & 1) text += QStringLiteral("Shift+");
  if (mask & 2) text += QStringLiteral("Ctrl+");
  if (mask & 4) text += QStringLiteral("Alt+");
  return text;
}

// Code 186 gives ";". A key outside the table comes back unchanged, so a letter key is its own
// character. CharToKeyCode reads the same table the other way, which needs each code and each
// character to occur in it once.
QChar KeyCodeToChar(QChar key) {
  const int code = codepage::CharCode(key);
  for (const auto& [keyCode, charCode] : kKeyChars)
    if (keyCode == code) return codepage::CodeChar(charCode);
  return key;
}

QChar CharToKeyCode(QChar character) {
  const int code = codepage::CharCode(character);
  for (const auto& [keyCode, charCode] : kKeyChars)
    if (charCode == code) return codepage::CodeChar(keyCode);
  return character;
}

int ModifierMask(QChar modifiers) {
  // Only 0-9: superscripts and other scripts' digits are characters like any other.
  const char16_t c = modifiers.unicode();
  // '3' gives 3, Shift and Ctrl. The blank that WorkingKeyList::Delete leaves in a freed slot
  // gives 0, a mask that MatchKeyAssignment does not look for.
  return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

QString KeyAssignmentText(const KeyAssignment& assignment) {
  return QString(assignment.Character) + QStringLiteral(" = ") +
         ModifierText(ModifierMask(assignment.Modifiers)) +
         KeyName(codepage::CharCode(assignment.Key));
}

QString SideTag(const KeyAssignment& assignment) {
  const std::optional<Side> side = SideOfKeyChar(assignment.Side);
  if (side == Side::Front) return QStringLiteral("[F] ");
  if (side == Side::Back) return QStringLiteral("[B] ");
  // An entry that is not tied to one side gets no tag, so its row starts with the combination.
  return QString();
}

// Other modifiers, such as the keypad flag, are left out; MatchKeyAssignment compares the whole
// mask, and an extra bit would spoil the match.
int ShiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  return shift;
}

int VirtualKeyCode(int qtKey, quint32 nativeVirtualKey) {
  // The native symbol goes first because it tells keypad keys apart: keypad "*" is 106, while
  // Key_Asterisk in the table gives 56, the 8 key.
  if (const int keypad = KeypadCode(nativeVirtualKey)) return keypad;
  // Without a Qt key the native symbol of a plain key is its character.
  if ((qtKey == 0 || qtKey == Qt::Key_unknown) && nativeVirtualKey >= 0x20 &&
      nativeVirtualKey <= 0x7e)
    qtKey = QChar(static_cast<char16_t>(nativeVirtualKey)).toUpper().unicode();
  // For letters and digits the Qt key value and the virtual key code are the same number: Key_A is
  // 65.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  for (const KeyCode& entry : kKeyCodes)
    if (entry.qtKey == qtKey) return entry.code;
  // Zero means no known code; CaptureCombination reports it as unstorable when Ctrl or Alt is
  // held.
  return 0;
}

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey) {
  // The keypad flag is used before the general lookup, which would take a keypad "+" without a
  // keypad symbol for 187, the "=" key.
  if (modifiers & Qt::KeypadModifier)
    if (const int keypad = KeypadCodeOfQtKey(qtKey)) return keypad;
  return VirtualKeyCode(qtKey, nativeVirtualKey);
}

namespace {

bool TypesOnSide(const KeyAssignment& assignment, std::optional<Side> side) {
  // Without a side, an assignment counts whatever side it is stored for.
  return !side || KeyCharTypesOn(assignment.Side, *side);
}

}  // namespace

int MatchKeyAssignment(const AppState& app, int keyCode, int shift, std::optional<Side> side) {
  // Plain keys and Shift alone are ordinary typing, so they end here even if an entry has such a
  // mask.
  if (shift < 2) return 0;
  // The clamp keeps a stray count from leading the loop past entry kMaxKeys.
  const int count = std::clamp<int>(app.KeyCount, 0, kMaxKeys);
  for (int i = 1; i <= count; ++i) {
    const KeyAssignment& assignment = app.KeyList[static_cast<size_t>(i)];
    // Key and mask must both be equal: Ctrl+; arrives as 186 with 2 and finds an entry with
    // Modifiers '2', but not one with '3'. The lowest matching index wins, and 0 means none
    // because entries start at 1.
    if (codepage::CharCode(assignment.Key) == keyCode &&
        ModifierMask(assignment.Modifiers) == shift && TypesOnSide(assignment, side))
      return i;
  }
  return 0;
}
