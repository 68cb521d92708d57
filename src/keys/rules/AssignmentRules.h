#pragma once
// The rules of the key assignment dialog that need no window: the candidate
// characters and combinations it offers, capturing a pressed combination,
// the working list with its limits, and the texts of its rows, its action
// button and its closing questions.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/AppState.h"
#include "keys/rules/KeyRowRules.h"

// Candidate character codes in the order the list offers them: every code
// from 1 to 255 once, accented capitals and small letters first.
std::vector<int> CandidateCodes();
// The 30 combinations of the drop-down list: Ctrl+A .. Shift+Ctrl+Alt+U.
QStringList CombinationChoices();

// A key pressed in the combination box.
enum class CaptureKind {
  Ignored,   // not a combination: no Ctrl or Alt, a modifier alone, digit 0, space, arrows, period
  Reserved,  // taken by the desktop or the program before any window sees it
  Unstorable,  // a key that no stored combination would match again
  Captured,
};
struct Capture {
  CaptureKind kind = CaptureKind::Ignored;
  // Captured: the combination ("Shift+Ctrl+;", "Ctrl+Num 0"); Reserved: its
  // name ("Alt+F4"); Unstorable: the modifiers held ("Ctrl+").
  QString text;
};
// `keyCode` is the virtual key code, `shift` the mask 1 Shift, 2 Ctrl, 4 Alt.
Capture CaptureCombination(int keyCode, int shift);

// The side digit of the two side boxes: '1' Front, '2' Back, '3' both.
QChar SideOfBoxes(bool front, bool back);
// The stored fields of a combination text: the mask digit and the key code
// character ("Shift+Ctrl+;" gives '3' and the character of code 186).
struct StoredCombination {
  QChar modifiers;
  QChar key;
  bool operator==(const StoredCombination&) const = default;
};
StoredCombination ParseCombination(const QString& combination);

// A character that would cut the one-line KEYS value of the settings file
// (NUL, line feed, carriage return) cannot be assigned.
bool IsStorableCharacter(int code);

// The working list of the dialog: entries 1..Count(), at most kMaxKeys.
enum class AddResult { Added, Full, Exists, Unstorable };
class WorkingKeyList {
 public:
  // Entries 1..count copied, every other entry empty.
  void Load(const KeyAssignmentList& list, int count);
  int Count() const { return count_; }
  const KeyAssignment& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  const KeyAssignmentList& Entries() const { return entries_; }
  // Appends unless the list is full, the character cannot be stored, or an
  // entry has the same key and modifiers on a common side (equal sides, or
  // either of them both sides).
  AddResult Add(const KeyAssignment& entry);
  // Moves the later entries up; the slot that falls free keeps its contents
  // but gets a blank Modifiers, the mark of an emptied slot.
  void Delete(int index);

 private:
  KeyAssignmentList entries_{};
  int count_ = 0;
};

// Texts of the dialog.
inline const QString kActionNone = QStringLiteral("Action: None");
inline const QString kFullMessage = QStringLiteral("Maximum of 30 Key Assignments!");
inline const QString kExistsMessage = QStringLiteral("This Control Key Assignment Already Exists!");
QString UnstorableMessage(int code);
QString ReservedMessage(const QString& name);
inline const QString kUnstorableKeyMessage =
    QStringLiteral("This Key Cannot Be Assigned: Please Choose Another Key!");
// "ADD - 0233 = Ctrl+E"; with no combination yet "ADD - 0233 = ".
QString AddCaption(const QString& codeText, const QString& combination);
// "DELETE - 0233 = [F] Ctrl+E"
QString DeleteCaption(QChar character, const QString& rowText);
enum class PendingAction { None, Add, Delete };
PendingAction ActionOfCaption(const QString& caption);
// Column 2 of a row: the side tag, then the combination ("[F] Ctrl+E").
QString WorkRowText(const KeyAssignment& assignment);

// The font of the candidate list: the default font while both sides are
// ticked, else the font of the one ticked side.
QString CandidateFontName(bool front, bool back, const TopicFonts& fonts);
// The font of a row's character: a one-side entry takes that side's font name
// (in the window's own size, whatever the row showed before); a both-sides
// entry follows the side boxes, name and size.
FontChoice WorkRowFont(QChar stored, bool front, bool back, const TopicFonts& fonts);

// The question asked on closing, or none: a new Topic is always asked about,
// an existing one only when its list changed.
QString CloseQuestion(bool addingTopic, const QString& topicName, bool changed);
