#pragma once
// The state of the Keys window without its widgets: the five rows of the
// current Topic's assignments, each in its side's font and greyed when it
// belongs to the other side, the scroll bar, and the highlighted row.

#include <array>

#include "keys/rules/KeyRowRules.h"

struct KeysRow {
  int entry = 0;        // index in KeyList, 0 for an empty row
  QString character;    // column 1, as drawn
  QString combination;  // column 2: "Ctrl+E", no side tag
  FontChoice font;      // column 1's font (empty name for an empty row)
  bool enabled = true;  // false: another side's assignment, greyed and not clickable
};

// The font of a Keys window row: its side's font and size, the default font
// for an assignment of both sides.
FontChoice KeysRowFont(QChar stored, const TopicFonts& fonts);
// A row is offered to the side that asked (1 front, 2 back) when it is its
// own side's or both sides'.
bool KeysRowEnabled(QChar stored, Side askingSide);

class KeysWindowModel {
 public:
  static constexpr int kRows = 5;

  // Each showing starts afresh from the current Topic's list, for the side
  // that asked (2 back, anything else front).
  void Show(const AppState& app, Side askingSide);

  const std::array<KeysRow, kRows>& Rows() const { return rows_; }
  const ListScroll& Scroll() const { return scroll_; }
  int SelectedRow() const { return selectedRow_; }
  int HighlightedRow() const { return highlighted_ ? selectedRow_ : -1; }
  bool SendEnabled() const { return highlighted_; }
  Side AskingSide() const { return askingSide_; }

  // False when nothing happens (an empty or greyed row).
  bool RowClicked(int row);
  void ScrollTo(int position);
  void ScrollBarEnter();
  // The arrow keys: the highlight moves to the next assignment offered in
  // that direction (from the top when none is highlighted), scrolling to it.
  bool Step(int delta);
  // The code Send chooses, -1 when Send is not possible.
  int SendCode() const;

 private:
  void ShowAssignments(int start);
  void SelectRow(int row);

  KeyAssignmentList list_{};
  int count_ = 0;
  TopicFonts fonts_;
  Side askingSide_ = Side::Front;
  std::array<KeysRow, kRows> rows_{};
  ListScroll scroll_;
  int selectedRow_ = -1;
  bool highlighted_ = false;
};
