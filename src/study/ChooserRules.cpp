#include "study/ChooserRules.h"

#include <algorithm>
#include <vector>

ChoiceList PickChoices(qint16 current, int count, std::mt19937& rng) {
  ChoiceList choices{};
  const int right = std::uniform_int_distribution<int>(0, 3)(rng);
  choices[right] = current;

  // The cards still free to offer; drawing from them never repeats a card and
  // never waits on a stack too small to fill every position.
  std::vector<qint16> others;
  for (int n = 1; n <= count; ++n) {
    if (n != current) others.push_back(static_cast<qint16>(n));
  }
  for (int i = 0; i < 4; ++i) {
    if (i == right || others.empty()) continue;
    const auto pick = std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(rng);
    choices[i] = others[pick];
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return choices;
}
