/*
 * Turns key presses into stored assignments and keeps the working list of them. A pressed key goes
 * through CaptureCombination, which yields a text; ParseCombination splits such a text into the
 * mask digit and key character that WorkingKeyList::Add compares and stores. Both directions rely
 * on the form that ModifierText and KeyName give the text. The free functions hold no state; the
 * list counts its entries from 1 and changes only through Load, Add and Delete.
 */
#include "keys/rules/AssignmentRules.h"

#include <algorithm>

#include "core/StackRecord.h"
#include "keys/rules/KeyRules.h"
#include "platform/Codepage.h"
#include "settings/TopicSettings.h"

namespace {

// Both ends are included, and a first above last counts down: 144 and 1 give 144, 143 and so on to
// 1.
void AppendRange(std::vector<int>& codes, int first, int last) {
  if (first <= last)
    for (int code = first; code <= last; ++code) codes.push_back(code);
  else
    for (int code = first; code >= last; --code) codes.push_back(code);
}

constexpr int kTab = 9;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
constexpr int kPeriod = 190;
constexpr int kNumLock = 144;  // Scroll Lock follows

// Combinations the desktop takes before a window sees them, or that the
// program itself uses to close its windows: an assignment of one could never fire.
bool IsReserved(int keyCode, int shift) {
  // The whole mask is compared, so an extra modifier makes another combination: mask 6 with Del is
  // reserved, mask 7 with Del is not.
  switch (shift) {
    case 4: return keyCode == kF1 + 3 || keyCode == kTab;  // Alt+F4, Alt+Tab
    case 5: return keyCode == kTab;                        // Shift+Alt+Tab
    case 6:  // Ctrl+Alt+Del, Ctrl+Alt+F1..F12 (switching consoles)
      return keyCode == kDelete || (keyCode >= kF1 && keyCode <= kF1 + 11);
    default: return false;
  }
}

// KeyName would give "." for code 46 and a tab character for code 9, so these two get names of
// their own.
QString ReservedKeyName(int keyCode) {
  if (keyCode == kTab) return QStringLiteral("Tab");
  if (keyCode == kDelete) return QStringLiteral("Del");
  return KeyName(keyCode);
}

}  // namespace

std::vector<int> CandidateCodes() {
  // The pieces below share no code and add up to the 255 reserved here, so a code moved to another
  // place must leave its old one.
  std::vector<int> codes;
  codes.reserve(255);
  AppendRange(codes, 192, 214);
  AppendRange(codes, 216, 246);
  AppendRange(codes, 248, 255);
  AppendRange(codes, 188, 190);
  for (int code : {215, 247, 177, 176, 185, 178, 179, 145, 146}) codes.push_back(code);
  AppendRange(codes, 161, 172);
  for (int code : {174, 175}) codes.push_back(code);
  AppendRange(codes, 180, 184);
  for (int code : {186, 187, 191, 173}) codes.push_back(code);
  AppendRange(codes, 147, 160);
  AppendRange(codes, 144, 1);
  return codes;
}

QStringList CombinationChoices() {
  QStringList choices;
  // Masks below 2 are no modifier and Shift alone, which CaptureCombination ignores too. Each mask
  // takes five places, so index 7 is mask 3 with the third letter: Shift+Ctrl+I.
  for (int mask = 2; mask <= 7; ++mask)
    for (char letter : {'A', 'E', 'I', 'O', 'U'})
      choices << ModifierText(mask) + QLatin1Char(letter);
  return choices;
}

Capture CaptureCombination(int keyCode, int shift) {
  if (shift < 2 || shift > 7) return {};
  // Tested before the low codes are ignored further down: Tab (9) and Del (46) would otherwise be
  // dropped without a message.
  if (IsReserved(keyCode, shift))
    return {CaptureKind::Reserved, ModifierText(shift) + ReservedKeyName(keyCode)};
  // A lock key turns its lock, as Caps Lock does: no key to assign.
  if (keyCode == kNumLock || keyCode == kNumLock + 1) return {};
  // A key without a code, or one whose name would be read back as another
  // key: refused rather than stored so that it never types the character.
  if (keyCode == 0 || (keyCode > 48 && keyCode != kPeriod && keyCode <= 255 &&
                       KeyCodeOfName(KeyName(keyCode)) != keyCode))
    return {CaptureKind::Unstorable, ModifierText(shift)};
  // Code 91 does not get this far: its name "[" reads back as 219, so it was refused above.
  if (keyCode <= 48 || keyCode == kPeriod || keyCode > 255) return {};
  return {CaptureKind::Captured, ModifierText(shift) + KeyName(keyCode)};
}

QChar SideOfBoxes(bool front, bool back) {
  if (front && back) return QChar(kBothSidesKey);
  if (front || back) return KeySideChar(front ? Side::Front : Side::Back);
  // With neither box ticked the digit is '0', which is none of the three side digits.
  return QChar(u'0');
}

StoredCombination ParseCombination(const QString& combination) {
  // The modifiers come first, in ModifierText's order; the rest names the key.
  QStringView rest(combination);
  int mask = 0;
  const std::pair<QStringView, int> modifiers[] = {{u"Shift+", 1}, {u"Ctrl+", 2}, {u"Alt+", 4}};
  for (const auto& [text, bit] : modifiers) {
    // The text must be longer than the modifier, so that something is left to name the key:
    // "Ctrl++" gives mask 2 and the key "+", while a bare "Ctrl+" is not stripped.
    if (rest.size() > text.size() && rest.startsWith(text)) {
      mask += bit;
      rest = rest.mid(text.size());
    }
  }
  const int code = KeyCodeOfName(rest.toString());
  if (code >= 0) return {QChar(u'0' + mask), codepage::CodeChar(code)};
  // When the rest names no key, the last character of the text is used; an empty text ends up as
  // mask '0' and a blank key.
  const QChar last = combination.isEmpty() ? QLatin1Char(' ') : combination.back();
  return {QChar(u'0' + mask), CharToKeyCode(last)};
}

bool IsStorableCharacter(int code) { return code > 0 && code <= 255 && code != 10 && code != 13; }

void WorkingKeyList::Load(const KeyAssignmentList& list, int count) {
  entries_ = {};
  // The clamp comes before the copy because the count steers the indexes; entry 0 stays empty.
  count_ = std::clamp(count, 0, kMaxKeys);
  for (int i = 1; i <= count_; ++i) entries_[static_cast<size_t>(i)] = list[static_cast<size_t>(i)];
}

AddResult WorkingKeyList::Add(const KeyAssignment& entry) {
  if (count_ >= kMaxKeys) return AddResult::Full;
  if (!IsStorableCharacter(codepage::CharCode(entry.Character))) return AddResult::Unstorable;
  const QChar both(kBothSidesKey);
  // The character is not compared: a key holds one character per side, but a character may have
  // several keys. With Ctrl+E on the front, Ctrl+E on the back can still be added, and Ctrl+E on
  // both sides is refused.
  for (int i = 1; i <= count_; ++i) {
    const KeyAssignment& other = Entry(i);
    if (other.Key == entry.Key && other.Modifiers == entry.Modifiers &&
        (other.Side == entry.Side || other.Side == both || entry.Side == both))
      return AddResult::Exists;
  }
  entries_[static_cast<size_t>(++count_)] = entry;
  return AddResult::Added;
}

void WorkingKeyList::Delete(int index) {
  if (index < 1 || index > count_) return;
  // Deleting 2 of 4 copies entry 3 to 2 and 4 to 3, then blanks the Modifiers of slot 4. Deleting
  // the last entry copies nothing.
  for (int i = index; i < count_; ++i)
    entries_[static_cast<size_t>(i)] = entries_[static_cast<size_t>(i + 1)];
  entries_[static_cast<size_t>(count_)].Modifiers = QLatin1Char(' ');
  --count_;
}

QString UnstorableMessage(int code) {
  return QStringLiteral("Character %1 Cannot Be Assigned to a Key!").arg(FourDigits(code));
}

QString ReservedMessage(const QString& name) {
  return name + QStringLiteral(" Is Used by the Desktop and Cannot Be Assigned!");
}

QString AddCaption(const QString& codeText, const QString& combination) {
  return QStringLiteral("ADD - ") + codeText + QStringLiteral(" = ") + combination;
}

QString DeleteCaption(QChar character, const QString& rowText) {
  return QStringLiteral("DELETE - ") + FourDigits(codepage::CharCode(character)) +
         QStringLiteral(" = ") + rowText;
}

// Reads the action back from the button's text, so these prefixes must stay the same as those in
// AddCaption and DeleteCaption.
PendingAction ActionOfCaption(const QString& caption) {
  if (caption.startsWith(QStringLiteral("ADD - "))) return PendingAction::Add;
  if (caption.startsWith(QStringLiteral("DELETE - "))) return PendingAction::Delete;
  return PendingAction::None;
}

QString WorkRowText(const KeyAssignment& assignment) {
  return SideTag(assignment) + CombinationText(assignment);
}

QString CandidateFontName(bool front, bool back, const TopicFonts& fonts) {
  if (front && back) return kDefaultFontName;
  // With neither box ticked this gives the back font, as WorkRowFont does.
  return front ? fonts.frontName : fonts.backName;
}

FontChoice WorkRowFont(QChar stored, bool front, bool back, const TopicFonts& fonts) {
  const std::optional<Side> side = SideOfKeyChar(stored);
  if (side == Side::Front) return {fonts.frontName, std::nullopt};
  if (side == Side::Back) return {fonts.backName, std::nullopt};
  if (front && back) return {kDefaultFontName, kDefaultFontSize};
  if (front) return {fonts.frontName, fonts.frontSize};
  return {fonts.backName, fonts.backSize};
}

QString CloseQuestion(bool addingTopic, const QString& topicName, bool changed) {
  const QString name = TrimRight(topicName);
  // Adding is tested first, so the question for a new Topic does not depend on `changed`. An empty
  // result means there is nothing to ask.
  if (addingTopic) return QStringLiteral("Add ") + name + QStringLiteral(" and keys to File?");
  if (changed) return QStringLiteral("Save These Key Assignments for ") + name + QLatin1Char('?');
  return QString();
}
