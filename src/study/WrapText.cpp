/*
 * Breaks a text at the last space within each 40 characters, looping on the remainder.
 */
#include "study/WrapText.h"

QString WrapText(const QString& text) {
  QString out;
  QString rest = text;
  while (rest.size() > kWrapWidth) {
    const qsizetype space = rest.left(kWrapWidth).lastIndexOf(QLatin1Char(' '));
    if (space < 0) {
      // No room to break: the remainder stays whole.
      out += rest.left(kWrapWidth) + QStringLiteral("\r\n") + rest.mid(kWrapWidth);
      return out;
    }
    // The space stays on its line: found at index 36, it ends a line of 37 characters.
    out += rest.left(space + 1) + QStringLiteral("\r\n");
    rest = rest.mid(space + 1);
  }
  return out + rest;
}
