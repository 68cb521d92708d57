/*
 * Holds the state of the key assignment dialog without any widgets: the working list, the visible
 * rows, the pending action and its caption. An ADD is built up in steps, as CandidateListFocused
 * unlocks the combination, CandidateChosen takes the character and a combination then enables the
 * action; RowClicked prepares a DELETE instead. Act carries out whichever the caption names.
 * Entries count from 1 and rows from 0, so row r shows entry scroll_.position + r.
 */
#include "keys/rules/AssignmentEditor.h"

#include <algorithm>

#include "platform/Codepage.h"

void KeyAssignmentEditor::Open(const KeyAssignmentList& list, int count, bool addingTopic,
                               const TopicFonts& fonts) {
  fonts_ = fonts;
  front_ = back_ = true;
  changed_ = false;
  selectedRow_ = -1;
  highlighted_ = false;
  candidate_ = -1;
  codeText_.clear();
  // A Topic being added starts with an empty list, whatever `count` says.
  list_.Load(list, addingTopic ? 0 : count);
  ShowAssignments(1);
  scroll_ = ScrollForCount(list_.Count(), kRows, 1);
  ResetAction();
}

void KeyAssignmentEditor::ShowAssignments(int start) {
  for (int r = 0; r < kRows; ++r) {
    WorkRow& row = rows_[static_cast<size_t>(r)];
    row.entry = EntryOfRow(start, r, list_.Count());
    // Entry 0 marks a row past the end of the list; it is blanked so that nothing of an earlier
    // assignment stays behind, and RowClicked refuses it.
    if (!row.entry) {
      row = WorkRow{};
      continue;
    }
    const KeyAssignment& entry = list_.Entry(row.entry);
    row.character = VisibleCharacter(entry.Character);
    row.combination = WorkRowText(entry);
    row.font = WorkRowFont(entry.Side, front_, back_, fonts_);
  }
}

// Clearing the highlight keeps the remembered row.
void KeyAssignmentEditor::SelectRow(int row) {
  highlighted_ = false;
  if (row < 0) {
    actionEnabled_ = false;
    return;
  }
  highlighted_ = true;
  selectedRow_ = row;
}

void KeyAssignmentEditor::ResetAction() {
  actionEnabled_ = false;
  caption_ = kActionNone;
  candidate_ = -1;
  combinationIndex_ = -1;
  combinationEnabled_ = false;
  combination_.clear();
  SelectRow(-1);
}

void KeyAssignmentEditor::CandidateListFocused() {
  combination_.clear();
  combinationIndex_ = -1;
  actionEnabled_ = false;
  SelectRow(-1);
  combinationEnabled_ = true;
}

// Choosing a character does not enable the action; that waits for a combination.
void KeyAssignmentEditor::CandidateChosen(int code) {
  if (code < 0 || code > 255) return;
  candidate_ = code;
  codeText_ = FourDigits(code);
  caption_ = AddCaption(codeText_, QString());
}

// An ADD needs a chosen character: without one the button would add a blank
// while its caption still showed the code of an earlier choice.
void KeyAssignmentEditor::CombinationChosen(int index) {
  static const QStringList choices = CombinationChoices();
  if (!combinationEnabled_ || index < 0 || index >= choices.size()) return;
  combinationIndex_ = index;
  combination_ = choices.at(index);
  actionEnabled_ = candidate_ >= 0;
  caption_ = AddCaption(codeText_, combination_);
}

Capture KeyAssignmentEditor::CombinationKeyDown(int keyCode, int shift) {
  if (!combinationEnabled_) return {};
  const Capture capture = CaptureCombination(keyCode, shift);
  if (capture.kind != CaptureKind::Captured) return capture;
  // The index follows the captured text so that list and text agree; it is -1 if the text is not
  // among the choices.
  combinationIndex_ = static_cast<int>(CombinationChoices().indexOf(capture.text));
  combination_ = capture.text;
  actionEnabled_ = candidate_ >= 0;
  caption_ = AddCaption(codeText_, combination_);
  return capture;
}

bool KeyAssignmentEditor::RowClicked(int row) {
  if (row < 0 || row >= kRows || !rows_[static_cast<size_t>(row)].entry) return false;
  SelectRow(row);
  const WorkRow& shown = rows_[static_cast<size_t>(row)];
  caption_ = DeleteCaption(list_.Entry(shown.entry).Character, shown.combination);
  actionEnabled_ = true;
  // A half-made ADD is dropped here. The combination stays locked until the candidate list gets
  // the focus again.
  candidate_ = -1;
  combinationEnabled_ = false;
  combinationIndex_ = -1;
  combination_.clear();
  return true;
}

void KeyAssignmentEditor::SideClicked(bool frontBox, bool ticked) {
  (frontBox ? front_ : back_) = ticked;
  // At least one side stays ticked: with only Front on, clicking it off turns it straight back on.
  if (!front_ && !back_) (frontBox ? front_ : back_) = true;
}

void KeyAssignmentEditor::ScrollTo(int position) {
  if (!scroll_.enabled) return;
  scroll_.position = std::clamp(position, 1, scroll_.maximum);
  ShowAssignments(scroll_.position);
  SelectRow(-1);
}

void KeyAssignmentEditor::ScrollBarFocused() { combinationEnabled_ = false; }

// Whenever no row is highlighted, not only before the first choice: else the
// keyboard could choose a row to delete only once.
void KeyAssignmentEditor::ScrollBarEnter() {
  if (!highlighted_) RowClicked(0);
}

bool KeyAssignmentEditor::StepRow(int delta) {
  const int step = delta < 0 ? -1 : 1;
  // From position 3 with row 2 highlighted, a step down asks for entry 3 + 2 + 1 = 6. With no
  // highlight the top visible row is taken, whatever the direction.
  const int entry = highlighted_ ? scroll_.position + selectedRow_ + step : scroll_.position;
  if (entry < 1 || entry > list_.Count()) return false;
  const int position = PositionShowing(entry, scroll_, kRows);
  if (position != scroll_.position) ScrollTo(position);
  return RowClicked(entry - scroll_.position);
}

ActionResult KeyAssignmentEditor::Act() {
  if (!actionEnabled_) return {};
  // The caption itself decides what is done, so its wording must remain one that ActionOfCaption
  // recognises.
  switch (ActionOfCaption(caption_)) {
    case PendingAction::Add: return AddAssignment();
    case PendingAction::Delete: return DeleteAssignment();
    case PendingAction::None: break;
  }
  return {};
}

ActionResult KeyAssignmentEditor::AddAssignment() {
  const QChar character = candidate_ >= 0 ? codepage::CodeChar(candidate_) : QLatin1Char(' ');
  const StoredCombination stored = ParseCombination(combination_);
  const AddResult result =
      list_.Add({SideOfBoxes(front_, back_), stored.modifiers, stored.key, character});
  // ResetAction sets candidate_ to -1, so the code is kept for the message. The reset comes before
  // the result is looked at, so a refused ADD must be chosen afresh too.
  const int code = candidate_;
  ResetAction();
  switch (result) {
    case AddResult::Full: return {ActionResult::Refused, kFullMessage};
    case AddResult::Exists: return {ActionResult::Refused, kExistsMessage};
    case AddResult::Unstorable: return {ActionResult::Refused, UnstorableMessage(code)};
    case AddResult::Added: break;
  }
  // The new assignment is the last row shown.
  scroll_ = ScrollForCount(list_.Count(), kRows, kMaxKeys);
  ShowAssignments(scroll_.position);
  changed_ = true;
  return {ActionResult::Added, QString()};
}

ActionResult KeyAssignmentEditor::DeleteAssignment() {
  // Taken before the scroll position changes: position 3 and row 2 give entry 5. Afterwards the
  // view asks for one position higher, so 4 becomes 3 while 1 stays 1.
  const int index = scroll_.position + selectedRow_;
  SelectRow(-1);
  list_.Delete(index);
  scroll_ = ScrollForCount(list_.Count(), kRows, std::max(scroll_.position - 1, 1));
  ShowAssignments(scroll_.position);
  changed_ = true;
  ResetAction();
  return {ActionResult::Deleted, QString()};
}
