#pragma once
// The card order of one study run: cards drawn at random, none twice, until
// every card of the stack has come up.

#include <QtGlobal>
#include <array>
#include <random>

#include "core/StackRecord.h"

class StudyRun {
 public:
  // Every card undrawn, none on display.
  void Restart();
  // Redo: the card on display goes back among the undrawn cards.
  void PutBack();
  // Follows a stack whose card count changed under the run: cards beyond
  // `count` are forgotten, so CardsDrawn counts drawn cards of 1..count only.
  void FitToCount(int count);
  // Cards were taken out of the stack and the rest moved up: the drawn cards
  // that are left keep their marks under their new numbers, so the run goes
  // on over the cards it has not asked yet. The card on display becomes 0 if
  // it is gone.
  void Renumber(const CardNumbers& numbers);
  // True when every card of 1..count has been drawn.
  bool AllDrawn(int count) const;
  // Draws an undrawn card of 1..count, each equally likely, and marks it drawn.
  // False (and nothing changes) when none is left.
  bool Draw(int count, std::mt19937& rng);

  qint16 CardsDrawn() const { return drawn_; }
  qint16 CurrentCard() const { return current_; }
  bool CardUsed(int card) const { return card >= 1 && card <= kMaxCards && used_[card]; }

 private:
  std::array<bool, kMaxCards + 1> used_{};
  qint16 drawn_ = 0;
  qint16 current_ = 0;
};

// A stack's card count as the run may use it: 0..300.
int UsableCardCount(int cardCount);
