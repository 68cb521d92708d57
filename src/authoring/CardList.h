#pragma once
// The edit window's card list without its widgets: five rows over the current
// stack, a scroll position, the selected row and card, deletion marks, the
// rules by which the boxes of the selected card reach the stack, and the save
// that writes the unmarked cards and closes the gaps.

#include <QString>
#include <array>

#include "authoring/CardEntry.h"
#include "authoring/MediaFiles.h"
#include "core/AppState.h"

class StackFileWriter;

namespace authoring {

inline constexpr int kListRows = 5;
inline constexpr int kScrollSmallStep = 1;
inline constexpr int kScrollLargeStep = 10;

class CardList {
 public:
  // The list over the current stack of `app`, as the window opens: card 1 at
  // the top, no row selected, no card marked. The table must keep its shape
  // while the list lives (the edit window is modal).
  explicit CardList(AppState& app);

  // Scroll bar: the first card shown, its range and whether it is enabled.
  int Top() const { return top_; }
  int Maximum() const;
  bool ScrollEnabled() const;
  // A new first card (clamped to the range). Refills the rows; a selected row
  // that now shows no front text loses the selection. False when the value
  // does not change: nothing happens then.
  bool ScrollTo(int value);

  // Row captions as the list shows them: row 0 always (a stack without cards
  // shows card 1's empty texts there), later rows only while they hold a card.
  QString Caption(int row, Side side) const;
  // Both labels of a row holding a marked card are struck through.
  bool IsStruck(int row) const;
  // The card a row shows, 0 when it shows none.
  int CardAt(int row) const;

  int SelectedRow() const { return selectedRow_; }
  // The card in the panels; meaningful while a row is selected.
  int SelectedCard() const { return selectedCard_; }
  bool HasSelection() const { return selectedRow_ >= 0; }
  // A row can be clicked into the panels only when its front caption is not empty.
  bool RowSelectable(int row) const;
  // Moves the highlight; a row below 0 removes it.
  void SelectRow(int row);
  // "selected/total": the selected card, or the scroll position less one.
  QString CountText() const;

  // What the panels show for the selected card (which follows the scroll
  // position and the highlighted row), names without directories. With no
  // selection the boxes are empty.
  CardEntry ShowSelectedCard();

  // A text box left: a changed text becomes the selected card's text as typed.
  // True when something was stored.
  bool CommitText(Side side, const QString& text);
  // A sound or picture box changed: stored at once, as typed (a bare name in
  // the stack's directory, see MediaReference), while a card is selected. The
  // bare name of the stored file leaves the stored path as it is, so that
  // showing a card does not cut its files off their directory. A name the
  // stack file cannot hold (see MediaNameFits) is not stored: false then.
  bool StoreMediaName(MediaKind kind, Side side, const QString& name);

  // Delete Card: toggles the selected card's mark. False when no row is selected.
  bool ToggleMark();
  bool IsMarked(int card) const;
  // The cards a save would write: those not marked.
  int UnmarkedCount() const;

  // After cards were appended: the range grows, the list starts again at
  // card 1 and keeps the highlighted row. True when the first card changed.
  bool CardsAdded();

  // The next card from `card` on (not counting it) in the direction of `step`
  // (+1 or -1) whose row could be clicked; 0 when there is none.
  int NextSelectableCard(int card, int step) const;
  // Scrolls as little as needed to show `card` and selects its row; false when
  // the card cannot be selected (nothing changes then).
  bool SelectCard(int card);

  // Positions the list on a hit: the hit in the bottom row, or higher near the
  // top of the stack, and selects it.
  void ShowFound(int card);

  // Writes the unmarked cards after the header, commits the file and then
  // compacts the stack; open study windows of the stack follow their cards.
  // On any failure nothing in memory changes and the old file stays as it
  // was; returns 0 or the file error code.
  qint16 SaveTo(StackFileWriter& writer);

 private:
  StackRecord& Stack() const;
  int CardCount() const;
  qint16 WriteCards(StackFileWriter& writer) const;
  void Compact();

  AppState& app_;
  int top_ = 1;
  int selectedRow_ = -1;
  int selectedCard_ = 0;
  std::array<bool, kMaxCards + 1> marks_{};
};

// Unmarked cards move up in their order; the texts of the numbers left over
// are emptied (their file names stay), and CardCount becomes the number kept.
// Returns each card's new number.
CardNumbers CompactStack(StackRecord& stack, const std::array<bool, kMaxCards + 1>& marks);

}  // namespace authoring
