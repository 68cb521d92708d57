/*
 * Shows the cards of the current stack through a window of kListRows rows and lets one row be
 * selected, edited or struck out. top_ is the card in row 0, selectedRow_ is -1 when nothing is
 * selected, and marks_ is indexed by card number, which starts at 1. Selecting a row does not set
 * selectedCard_: ShowSelectedCard or ToggleMark does, and must run before CommitText or
 * StoreMediaName writes to that card. Saving skips struck cards, and only a committed save removes
 * them from the stack in memory.
 */
#include "authoring/CardList.h"

#include <algorithm>

#include "authoring/CreateRules.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"

namespace authoring {

namespace {

// Returns a reference into the stack, so assigning to the result changes the stored card.
QString& MediaField(StackRecord& stack, MediaKind kind, int card, Side side) {
  CardSides& sides = kind == MediaKind::Sound ? stack.Sound : stack.Picture;
  return sides[static_cast<size_t>(card)][side];
}

}  // namespace

CardList::CardList(AppState& app) : app_(app) {}

StackRecord& CardList::Stack() const { return CurrentRecord(app_); }

int CardList::CardCount() const {
  // The clamp keeps loops over card numbers inside marks_, which has kMaxCards + 1 entries.
  return std::clamp(static_cast<int>(Stack().CardCount), 0, kMaxCards);
}

// The highest first card that still fills the list: with 10 rows and 25 cards it is 16, showing 16
// to 25. Short stacks give 1.
int CardList::Maximum() const { return std::max(1, CardCount() - (kListRows - 1)); }

bool CardList::ScrollEnabled() const { return CardCount() > kListRows; }

bool CardList::ScrollTo(int value) {
  value = std::clamp(value, 1, Maximum());
  if (value == top_) return false;
  top_ = value;
  // The selection stays on its row while the cards move under it, so it is dropped if that row now
  // shows an empty front.
  if (HasSelection() && Caption(selectedRow_, Side::Front).isEmpty()) SelectRow(-1);
  return true;
}

// Returns 0 for a row without a card, which cannot be mistaken for a card number.
int CardList::CardAt(int row) const {
  const int card = top_ + row;
  return row >= 0 && row < kListRows && card <= CardCount() ? card : 0;
}

QString CardList::Caption(int row, Side side) const {
  int card = CardAt(row);
  if (card == 0 && row == 0) card = top_;  // row 0 is filled even without cards
  if (card < 1 || card > kMaxCards) return QString();
  return Stack().Text[static_cast<size_t>(card)][side];
}

bool CardList::IsStruck(int row) const {
  const int card = CardAt(row);
  return card > 0 && marks_[static_cast<size_t>(card)];
}

bool CardList::RowSelectable(int row) const {
  return row >= 0 && row < kListRows && !Caption(row, Side::Front).isEmpty();
}

void CardList::SelectRow(int row) { selectedRow_ = row >= 0 && row < kListRows ? row : -1; }

// With top_ 5 and row 2 selected among 40 cards this gives "7/40".
QString CardList::CountText() const {
  return QString::number(selectedRow_ + top_) + QLatin1Char('/') + QString::number(CardCount());
}

CardEntry CardList::ShowSelectedCard() {
  CardEntry boxes;
  if (!HasSelection()) return boxes;
  selectedCard_ = top_ + selectedRow_;
  const auto card = static_cast<size_t>(selectedCard_);
  const StackRecord& stack = Stack();
  for (Side side : kSides) {
    boxes.text[side] = stack.Text[card][side];
    // The stack stores references that include a directory; the boxes show only the file name.
    boxes.sound[side] = BareFileName(stack.Sound[card][side]);
    boxes.picture[side] = BareFileName(stack.Picture[card][side]);
  }
  return boxes;
}

bool CardList::CommitText(Side side, const QString& text) {
  if (!HasSelection() || text == Caption(selectedRow_, side)) return false;
  Stack().Text[static_cast<size_t>(selectedCard_)][side] = text;
  return true;
}

bool CardList::StoreMediaName(MediaKind kind, Side side, const QString& name) {
  // Without a selection there is nothing to refuse, so this counts as success; false means only
  // that the name does not fit.
  if (!HasSelection()) return true;
  if (!MediaNameFits(kind, name)) return false;
  QString& stored = MediaField(Stack(), kind, selectedCard_, side);
  // An unchanged name leaves the stored reference as it is instead of building it anew from the
  // stack's directory.
  if (name != BareFileName(stored)) stored = MediaReference(Stack().Directory, name);
  return true;
}

bool CardList::ToggleMark() {
  if (!HasSelection()) return false;
  selectedCard_ = selectedRow_ + top_;
  bool& mark = marks_[static_cast<size_t>(selectedCard_)];
  mark = !mark;
  return true;
}

bool CardList::IsMarked(int card) const {
  return card >= 1 && card <= kMaxCards && marks_[static_cast<size_t>(card)];
}

int CardList::UnmarkedCount() const {
  int count = 0;
  for (int n = 1; n <= CardCount(); ++n) count += marks_[static_cast<size_t>(n)] ? 0 : 1;
  return count;
}

// Skips cards with an empty front and returns 0 past either end. The step must not be 0, or the
// loop could stay on one card.
int CardList::NextSelectableCard(int card, int step) const {
  const StackRecord& stack = Stack();
  for (int n = card + step; n >= 1 && n <= CardCount(); n += step)
    if (!stack.Text[static_cast<size_t>(n)][Side::Front].isEmpty()) return n;
  return 0;
}

bool CardList::SelectCard(int card) {
  if (card < 1 || card > CardCount() ||
      Stack().Text[static_cast<size_t>(card)][Side::Front].isEmpty())
    return false;
  // Scrolls no further than needed: a card above the window lands in the first row, one below it
  // in the last. With 10 rows and top_ 1, card 15 moves top_ to 6 and is selected in row 9.
  if (card < top_)
    ScrollTo(card);
  else if (card >= top_ + kListRows)
    ScrollTo(card - (kListRows - 1));
  SelectRow(card - top_);
  return true;
}

bool CardList::CardsAdded() { return ScrollTo(1); }

void CardList::ShowFound(int card) {
  ScrollTo(std::max(1, card - (kListRows - 1)));
  // The row is worked out after scrolling, because ScrollTo may clamp the value it was given.
  SelectRow(card - top_);
}

// Writes one line for each side of an unmarked card and stops at the first error; 0 means all were
// written.
qint16 CardList::WriteCards(StackFileWriter& writer) const {
  const StackRecord& stack = Stack();
  qint16 error = 0;
  for (int n = 1; n <= CardCount() && error == 0; ++n) {
    if (marks_[static_cast<size_t>(n)]) continue;
    const auto card = static_cast<size_t>(n);
    for (Side side : kSides) {
      if (error != 0) break;
      error = writer.WriteLine(EncodeCardLine(stack.Text[card][side], stack.Sound[card][side],
                                              stack.Picture[card][side]));
    }
  }
  return error;
}

qint16 CardList::SaveTo(StackFileWriter& writer) {
  qint16 error = WriteCards(writer);
  if (error == 0) error = writer.Commit();
  // On failure the output is discarded and the stack keeps its struck cards and numbering.
  if (error != 0) {
    writer.Discard();
    return error;
  }
  Compact();
  return 0;
}

void CardList::Compact() {
  // The old count has to be taken before CompactStack lowers it. Study windows are told only if
  // cards went away, since otherwise no number changed.
  const qint16 before = Stack().CardCount;
  const CardNumbers numbers = CompactStack(Stack(), marks_);
  if (Stack().CardCount < before) StudyWindowsFollowRenumbering(app_, app_.CurrentStack, numbers);
}

// Closes the gaps in place and returns the new number of each old card, 0 for a removed one. With
// card 2 of 4 marked, 1, 3 and 4 become 1, 2 and 3. Copying upwards is sound because the target is
// never beyond the source.
CardNumbers CompactStack(StackRecord& stack, const std::array<bool, kMaxCards + 1>& marks) {
  CardNumbers numbers{};
  const int m = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  int i = 1;
  for (int j = 1; j <= m; ++j) {
    if (marks[static_cast<size_t>(j)]) continue;
    numbers[static_cast<size_t>(j)] = static_cast<qint16>(i);
    if (i != j) {
      const auto to = static_cast<size_t>(i);
      const auto from = static_cast<size_t>(j);
      stack.Text[to] = stack.Text[from];
      stack.Sound[to] = stack.Sound[from];
      stack.Picture[to] = stack.Picture[from];
    }
    ++i;
  }
  // The slots after the last kept card still hold their old texts, here slot 4 in the example
  // above.
  for (int n = i; n <= m; ++n) stack.Text[static_cast<size_t>(n)] = {QString(), QString()};
  stack.CardCount = static_cast<qint16>(i - 1);
  return numbers;
}

}  // namespace authoring
