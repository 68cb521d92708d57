#pragma once
// What the front and back panels of a card hold: its texts and the names of
// its sound and picture files. The create window stores one as the next card;
// the edit window shows the selected card in one.

#include <QString>
#include "core/Side.h"

namespace authoring {

struct CardEntry {
  BySide<QString> text;
  BySide<QString> sound;
  BySide<QString> picture;
};

}  // namespace authoring
