#pragma once
// What the key assignment dialog, the Keys window and the character chart
// share: the scroll bar over a list of rows, four-digit codes, the combination
// text of an assignment, how a character is drawn, and the Topic's fonts.

#include <QString>
#include <optional>

#include "core/AppState.h"

// The vertical bar over `count` entries shown in `rows` rows: enabled only
// when they do not all fit, its maximum making the last entry the last row.
struct ListScroll {
  bool enabled = false;
  int maximum = 1;
  int position = 1;
  bool operator==(const ListScroll&) const = default;
};
// `position` is kept within 1..maximum.
ListScroll ScrollForCount(int count, int rows, int position = 1);
// The entry (1-based) that row `row` shows at scroll position `position`; 0 for none.
int EntryOfRow(int position, int row, int count);
// The scroll position nearest to `scroll`'s that shows `entry` in one of `rows` rows.
int PositionShowing(int entry, const ListScroll& scroll, int rows);

// A code as four digits: 233 gives "0233".
QString FourDigits(int code);
// "Ctrl+E": the modifier text of the assignment, then the character on its key.
QString CombinationText(const KeyAssignment& assignment);
// The character as a row, a cell or a candidate shows it. A control
// character draws as nothing in a font, and fonts rarely hold the Unicode
// pictures of them, so it shows as a tag of plain letters any font draws:
// codes 0 to 31 and 127 in caret notation ("^@", "^M", "^?"), the five codes
// the code page leaves undefined as their two hex digits ("81"). Every other
// character is itself.
QString VisibleCharacter(QChar character);
// Whether VisibleCharacter shows a tag rather than the character.
bool IsShownAsTag(QChar character);

struct TopicFonts {
  QString frontName;
  float frontSize = 8.25f;
  QString backName;
  float backSize = 8.25f;
};
TopicFonts FontsOf(const AppState& app);

// A font for a label: a name, and a size unless the window's own size applies.
struct FontChoice {
  QString name;
  std::optional<float> size;
  bool operator==(const FontChoice&) const = default;
};
