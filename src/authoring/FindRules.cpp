#include "authoring/FindRules.h"

#include <algorithm>

#include "core/DefaultFont.h"
#include "core/UnicodeText.h"

namespace authoring {

qint16 FindNextCard(const StackRecord& stack, const FindRequest& request, qint16 after) {
  const bool ignoreCase = !request.caseSensitive;
  const QString wanted = ComparableText(request.text, ignoreCase);
  const int count = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  for (int card = std::max(1, after + 1); card <= count; ++card) {
    for (Side side : kSides) {
      if (!(side == Side::Front ? request.front : request.back)) continue;
      const QString& text = stack.Text[static_cast<size_t>(card)][side];
      if (ComparableText(text, ignoreCase).contains(wanted)) return static_cast<qint16>(card);
    }
  }
  return 0;
}

FontChoice FindBoxFont(const AppState& app, bool front, bool back) {
  if (front && back) return {kDefaultFontName, kDefaultFontSize};
  if (front) return {app.FrontFontName, app.FrontFontSize};
  return {app.BackFontName, app.BackFontSize};
}

}  // namespace authoring
