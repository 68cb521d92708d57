#pragma once
// Find without its window: which card holds a text next, where the list shows
// the hit, and the font of the search box.

#include <QString>

#include "core/AppState.h"

namespace authoring {

struct FindRequest {
  QString text;
  bool caseSensitive = false;
  bool front = true;
  bool back = true;
};

// The first card after `after` whose searched sides hold the text, 0 when none.
// Each card is searched front then back; the search never wraps around to card 1.
// Texts are compared composed (e and a combining acute is é); without Case
// Sensitive also case-folded, in any script.
qint16 FindNextCard(const StackRecord& stack, const FindRequest& request, qint16 after);

// The search box's font: the default font when both sides are searched, else
// the font of the one side.
struct FontChoice {
  QString name;
  float size = 0;
};
FontChoice FindBoxFont(const AppState& app, bool front, bool back);

}  // namespace authoring
