#pragma once
// What the front and back panels of a card hold: its texts and the names of
// its sound and picture files. The create window stores one as the next card;
// the edit window shows the selected card in one.

#include <QString>
#include <array>

namespace authoring {

// Indexed by side: 0 the front, 1 the back.
struct CardEntry {
  std::array<QString, 2> text;
  std::array<QString, 2> sound;
  std::array<QString, 2> picture;
};

}  // namespace authoring
