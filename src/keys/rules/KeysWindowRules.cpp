/*
 * Keeps a copied list of key assignments and shows it five rows at a time, with at most one row
 * highlighted. Show takes the list, fonts and asking side that everything else then works on.
 * ShowAssignments turns a list position into rows, and scrolling goes through it, while clicks and
 * arrow steps end in RowClicked, which accepts only a filled, enabled row. List entries count from
 * 1, so entry 0 can mark an empty row.
 */
#include "keys/rules/KeysWindowRules.h"

#include <algorithm>

#include "platform/Codepage.h"
#include "settings/TopicSettings.h"

FontChoice KeysRowFont(QChar stored, const TopicFonts& fonts) {
  const std::optional<Side> side = SideOfKeyChar(stored);
  if (side == Side::Front) return {fonts.frontName, fonts.frontSize};
  if (side == Side::Back) return {fonts.backName, fonts.backSize};
  return {kDefaultFontName, kDefaultFontSize};
}

bool KeysRowEnabled(QChar stored, Side askingSide) {
  return stored == QChar(kBothSidesKey) || stored == KeySideChar(askingSide);
}

void KeysWindowModel::Show(const AppState& app, Side askingSide) {
  list_ = app.KeyList;
  // Step uses this count as the upper limit when it indexes list_, so a count out of range is
  // clamped first.
  count_ = std::clamp<int>(app.KeyCount, 0, kMaxKeys);
  fonts_ = FontsOf(app);
  askingSide_ = askingSide;
  scroll_ = ScrollForCount(count_, kRows, 1);
  SelectRow(-1);
  // SelectRow(-1) only drops the highlight, so the remembered row is reset separately.
  selectedRow_ = -1;
  ShowAssignments(1);
}

void KeysWindowModel::ShowAssignments(int start) {
  for (int r = 0; r < kRows; ++r) {
    KeysRow& row = rows_[static_cast<size_t>(r)];
    row.entry = EntryOfRow(start, r, count_);
    if (!row.entry) {
      row = KeysRow{};
      continue;
    }
    const KeyAssignment& entry = list_[static_cast<size_t>(row.entry)];
    row.character = VisibleCharacter(entry.Character);
    row.combination = CombinationText(entry);
    row.font = KeysRowFont(entry.Side, fonts_);
    row.enabled = KeysRowEnabled(entry.Side, askingSide_);
  }
}

// Clearing the highlight keeps the remembered row.
void KeysWindowModel::SelectRow(int row) {
  highlighted_ = false;
  if (row < 0) return;
  highlighted_ = true;
  selectedRow_ = row;
}

bool KeysWindowModel::RowClicked(int row) {
  if (row < 0 || row >= kRows) return false;
  const KeysRow& shown = rows_[static_cast<size_t>(row)];
  if (!shown.entry || !shown.enabled) return false;
  SelectRow(row);
  return true;
}

void KeysWindowModel::ScrollTo(int position) {
  if (!scroll_.enabled) return;
  scroll_.position = std::clamp(position, 1, scroll_.maximum);
  ShowAssignments(scroll_.position);
  // A row that now shows nothing, or the other side's greyed assignment, is no choice.
  const KeysRow& shown = rows_[static_cast<size_t>(std::max(selectedRow_, 0))];
  // A highlight that survives stays on the same row of the window, which now stands for a
  // different assignment.
  if (highlighted_ && (!shown.entry || !shown.enabled)) {
    SelectRow(-1);
    selectedRow_ = -1;
  }
}

void KeysWindowModel::ScrollBarEnter() {
  if (!highlighted_) RowClicked(0);
}

// With the list scrolled to 3 and row 4 highlighted, a step down starts at entry 3 + 4 + 1 = 8.
// Greyed entries are passed over, and running off either end leaves scroll and highlight as they
// were.
bool KeysWindowModel::Step(int delta) {
  const int step = delta < 0 ? -1 : 1;
  int entry = highlighted_ ? scroll_.position + selectedRow_ + step : scroll_.position;
  for (; entry >= 1 && entry <= count_; entry += step) {
    if (!KeysRowEnabled(list_[static_cast<size_t>(entry)].Side, askingSide_)) continue;
    const int position = PositionShowing(entry, scroll_, kRows);
    if (position != scroll_.position) ScrollTo(position);
    // The row is worked out after scrolling, since ScrollTo changes the position and may have
    // dropped the highlight.
    return RowClicked(entry - scroll_.position);
  }
  return false;
}

int KeysWindowModel::SendCode() const {
  if (!highlighted_) return -1;
  const int entry = rows_[static_cast<size_t>(selectedRow_)].entry;
  return entry ? codepage::CharCode(list_[static_cast<size_t>(entry)].Character) : -1;
}
