#include "keys/rules/KeyRowRules.h"

#include <algorithm>

#include "keys/rules/KeyRules.h"
#include "platform/Codepage.h"

ListScroll ScrollForCount(int count, int rows, int position) {
  ListScroll scroll;
  scroll.enabled = count > rows;
  scroll.maximum = std::max(1, count - rows + 1);
  scroll.position = std::clamp(position, 1, scroll.enabled ? scroll.maximum : 1);
  return scroll;
}

int EntryOfRow(int position, int row, int count) {
  const int entry = position + row;
  return entry >= 1 && entry <= count ? entry : 0;
}

QString FourDigits(int code) { return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')); }

QString CombinationText(const KeyAssignment& assignment) {
  return ModifierText(ModifierMask(assignment.Modifiers)) + KeyCodeToChar(assignment.Key);
}

QString VisibleCharacter(QChar character) {
  const char16_t u = character.unicode();
  if (u < 0x20) return QString(QChar(static_cast<char16_t>(0x2400 + u)));
  if (u == 0x7F) return QString(QChar(0x2421));
  if (character.category() == QChar::Other_Control) return QString(QChar(0xFFFD));
  return QString(character);
}

TopicFonts FontsOf(const AppState& app) {
  return {app.FrontFontName, app.FrontFontSize, app.BackFontName, app.BackFontSize};
}
