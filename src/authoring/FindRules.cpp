#include "authoring/FindRules.h"

#include <algorithm>

#include "core/DefaultFont.h"
#include "platform/Codepage.h"

namespace authoring {

qint16 FindNextCard(const StackRecord& stack, const FindRequest& request, qint16 after) {
  const int firstSide = request.front ? 0 : 1;
  const int lastSide = request.back ? 1 : 0;
  // Capitals are one for one within the code page, so comparing the capital
  // forms ignores case for accented letters too and keeps every length.
  const QString wanted = request.caseSensitive ? request.text : codepage::ToUpper(request.text);
  const int count = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  for (int card = std::max(1, after + 1); card <= count; ++card) {
    for (int side = firstSide; side <= lastSide; ++side) {
      const QString& text = stack.Text[static_cast<size_t>(card)][static_cast<size_t>(side)];
      const bool hit =
          request.caseSensitive ? text.contains(wanted) : codepage::ToUpper(text).contains(wanted);
      if (hit) return static_cast<qint16>(card);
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
