#pragma once
// The state of the key assignment dialog without its widgets: the working
// list and its seven rows, the side boxes, the chosen candidate and
// combination, the pending action on the action button, and whether the
// list changed. The window forwards each event here and shows the result.

#include <array>

#include "keys/rules/AssignmentRules.h"

// What a row of the two-column list shows.
struct WorkRow {
  int entry = 0;        // index in the working list, 0 for an empty row
  QString character;    // column 1, as drawn
  QString combination;  // column 2: side tag and combination
  FontChoice font;      // the font of column 1 (empty name for an empty row)
};

// The outcome of the action button, with the message to show for a refusal.
struct ActionResult {
  enum Kind { Nothing, Added, Deleted, Refused } kind = Nothing;
  QString message;
};

class KeyAssignmentEditor {
 public:
  static constexpr int kRows = 7;

  // The opening: the Topic's list, or an empty one for a Topic being added.
  void Open(const KeyAssignmentList& list, int count, bool addingTopic, const TopicFonts& fonts);

  const WorkingKeyList& List() const { return list_; }
  bool Changed() const { return changed_; }
  const std::array<WorkRow, kRows>& Rows() const { return rows_; }
  const ListScroll& Scroll() const { return scroll_; }
  int SelectedRow() const { return selectedRow_; }
  // The row shown highlighted, -1 for none (the remembered row may differ).
  int HighlightedRow() const { return highlighted_ ? selectedRow_ : -1; }
  bool Front() const { return front_; }
  bool Back() const { return back_; }
  QString CandidateFont() const { return CandidateFontName(front_, back_, fonts_); }
  int Candidate() const { return candidate_; }  // selected candidate code, -1 none
  const QString& CodeText() const { return codeText_; }
  int CombinationIndex() const { return combinationIndex_; }  // in CombinationChoices, -1 none
  const QString& Combination() const { return combination_; }
  bool CombinationEnabled() const { return combinationEnabled_; }
  const QString& ActionCaption() const { return caption_; }
  bool ActionEnabled() const { return actionEnabled_; }

  // Events, named after what the user did.
  void CandidateListFocused();
  void CandidateChosen(int code);
  void CombinationChosen(int index);
  // A key pressed in the combination box; a Reserved capture is for the
  // window to refuse with ReservedMessage, and changes nothing.
  Capture CombinationKeyDown(int keyCode, int shift);
  // False when the row is empty (nothing happens).
  bool RowClicked(int row);
  void SideClicked(bool frontBox, bool ticked);
  void ScrollTo(int position);
  void ScrollBarFocused();
  void ScrollBarEnter();
  // The arrow keys in the list: the next assignment in that direction (the
  // first shown when none is highlighted) is chosen as a click would.
  bool StepRow(int delta);
  void ResetAction();
  ActionResult Act();

 private:
  void ShowAssignments(int start);
  void SelectRow(int row);
  ActionResult AddAssignment();
  ActionResult DeleteAssignment();

  WorkingKeyList list_;
  TopicFonts fonts_;
  std::array<WorkRow, kRows> rows_{};
  ListScroll scroll_;
  bool changed_ = false;
  int selectedRow_ = -1;
  bool highlighted_ = false;
  bool front_ = true;
  bool back_ = true;
  int candidate_ = -1;
  QString codeText_;
  int combinationIndex_ = -1;
  QString combination_;
  bool combinationEnabled_ = false;
  QString caption_ = kActionNone;
  bool actionEnabled_ = false;
};
