/*
 * Keeps a mark for each drawn card number. Draw fits the marks to the stack's size, then picks
 * among the unmarked numbers and marks its choice. PutBack, FitToCount and Renumber change the
 * marks and adjust or recount drawn_, so the two stay in step.
 */
#include "study/CardOrder.h"

#include <algorithm>
#include <vector>

int UsableCardCount(int cardCount) { return std::clamp(cardCount, 0, kMaxCards); }

void StudyRun::Restart() {
  used_.fill(false);
  drawn_ = 0;
}

void StudyRun::PutBack() {
  // A second call in a row changes nothing, as the mark is already gone; current_ keeps its
  // number.
  if (drawn_ > 0 && CardUsed(current_)) {
    used_[current_] = false;
    --drawn_;
  }
}

void StudyRun::FitToCount(int count) {
  count = UsableCardCount(count);
  std::fill(used_.begin() + count + 1, used_.end(), false);
  used_[0] = false;
  drawn_ = static_cast<qint16>(std::count(used_.begin(), used_.end(), true));
}

void StudyRun::Renumber(const CardNumbers& numbers) {
  // Needs a second array, since new numbers overlap old ones: with card 2 removed, 3 becomes 2 and
  // 4 becomes 3.
  std::array<bool, kMaxCards + 1> used{};
  for (size_t n = 1; n < used_.size(); ++n) {
    const qint16 now = numbers[n];
    if (used_[n] && now >= 1 && now <= kMaxCards) used[static_cast<size_t>(now)] = true;
  }
  used_ = used;
  drawn_ = static_cast<qint16>(std::count(used_.begin(), used_.end(), true));
  const bool known = current_ >= 1 && current_ <= kMaxCards;
  current_ = known ? numbers[static_cast<size_t>(current_)] : 0;
}

bool StudyRun::AllDrawn(int count) const {
  count = UsableCardCount(count);
  for (int n = 1; n <= count; ++n) {
    if (!used_[n]) return false;
  }
  return true;
}

bool StudyRun::Draw(int count, std::mt19937& rng) {
  FitToCount(count);
  count = UsableCardCount(count);
  // Choosing among the undrawn cards directly gives each the same chance and
  // cannot loop when none is left.
  std::vector<qint16> undrawn;
  for (int n = 1; n <= count; ++n) {
    if (!used_[n]) undrawn.push_back(static_cast<qint16>(n));
  }
  if (undrawn.empty()) return false;
  current_ = undrawn[std::uniform_int_distribution<std::size_t>(0, undrawn.size() - 1)(rng)];
  used_[current_] = true;
  ++drawn_;
  return true;
}
