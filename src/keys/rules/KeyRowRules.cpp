/*
 * Holds stateless helpers for scrolling lists and for drawing codes and characters. Scroll
 * positions and entries count from 1 and rows from 0, so entry 0 is free to mean an empty row.
 */
#include "keys/rules/KeyRowRules.h"

#include <algorithm>

#include "keys/rules/KeyRules.h"
#include "platform/Codepage.h"

ListScroll ScrollForCount(int count, int rows, int position) {
  ListScroll scroll;
  scroll.enabled = count > rows;
  // Ten entries in seven rows give a maximum of 4, which shows entries 4 to 10. The lower bound of
  // 1 keeps the clamp below valid for short lists.
  scroll.maximum = std::max(1, count - rows + 1);
  scroll.position = std::clamp(position, 1, scroll.enabled ? scroll.maximum : 1);
  return scroll;
}

int EntryOfRow(int position, int row, int count) {
  const int entry = position + row;
  return entry >= 1 && entry <= count ? entry : 0;
}

int PositionShowing(int entry, const ListScroll& scroll, int rows) {
  if (!scroll.enabled) return 1;
  int position = scroll.position;
  if (entry < position) position = entry;
  // Scrolls just far enough: from position 1 with seven rows, entry 9 gives 3, showing 3 to 9.
  if (entry > position + rows - 1) position = entry - rows + 1;
  return std::clamp(position, 1, scroll.maximum);
}

QString FourDigits(int code) { return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')); }

QString CombinationText(const KeyAssignment& assignment) {
  return ModifierText(ModifierMask(assignment.Modifiers)) +
         KeyName(codepage::CharCode(assignment.Key));
}

bool IsShownAsTag(QChar character) { return character.category() == QChar::Other_Control; }

QString VisibleCharacter(QChar character) {
  if (!IsShownAsTag(character)) return QString(character);
  const char16_t u = character.unicode();
  // Flipping bit 0x40 gives the caret letter: 0x0D becomes 0x4D, "M", and 0x7F becomes 0x3F, "?".
  if (u < 0x20 || u == 0x7F) return QStringLiteral("^") + QChar(u ^ 0x40);
  return QStringLiteral("%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0')).toUpper();
}

TopicFonts FontsOf(const AppState& app) {
  return {app.FrontFontName, app.FrontFontSize, app.BackFontName, app.BackFontSize};
}
