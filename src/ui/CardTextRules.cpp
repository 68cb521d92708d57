#include "ui/CardTextRules.h"

#include <algorithm>

#include "platform/Codepage.h"

namespace cardtext {

namespace {

bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

}  // namespace

bool HasRoom(qsizetype length, int maxLength, qsizetype adding) {
  return maxLength <= 0 || length + adding <= maxLength;
}

bool AcceptsTyped(qsizetype length, const QString& typed, int maxLength) {
  return HasRoom(length, maxLength, typed.size()) && codepage::IsEncodable(typed);
}

namespace {

// `atEnd`: the text ends here (a one-line box drops a break at the end);
// otherwise it is the part of a text before the cursor.
QString Cleaned(const QString& text, Lines lines, bool atEnd, bool& replaced) {
  replaced = false;
  const QString composed = text.normalized(QString::NormalizationForm_C);
  QString result;
  result.reserve(composed.size());
  int breaks = 0;  // line breaks not yet written (one-line box)
  for (qsizetype i = 0; i < composed.size(); ++i) {
    const QChar c = composed.at(i);
    if (IsLineBreak(c)) {
      // CR LF is one break.
      if (c == QLatin1Char('\r') && i + 1 < composed.size() &&
          composed.at(i + 1) == QLatin1Char('\n'))
        ++i;
      if (lines == Lines::Multi)
        result += QStringLiteral("\r\n");
      else if (!result.isEmpty())
        ++breaks;
      continue;
    }
    result += QString(breaks, QLatin1Char(' '));
    breaks = 0;
    if (codepage::IsEncodable(c)) {
      result += c;
      continue;
    }
    // A character beyond the 16-bit range is two units but one '?'.
    if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) ++i;
    result += QLatin1Char('?');
    replaced = true;
  }
  if (!atEnd) result += QString(breaks, QLatin1Char(' '));
  return result;
}

}  // namespace

QString FromOutside(const QString& text, Lines lines, bool& replaced) {
  return Cleaned(text, lines, true, replaced);
}

QString FromOutside(const QString& text, Lines lines, int& cursor, bool& replaced) {
  bool ignored = false;
  const QString before = text.left(cursor);
  const QString result = Cleaned(text, lines, true, replaced);
  // Breaks after the cursor that turn out to end the text are dropped there.
  cursor = static_cast<int>(std::min(
      Cleaned(before, lines, before.size() == text.size(), ignored).size(), result.size()));
  return result;
}

QString StoredText(const QString& rawBoxText) {
  QString text;
  text.reserve(rawBoxText.size());
  for (const QChar c : rawBoxText) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
      text += QStringLiteral("\r\n");
    else
      text += c;
  }
  return text;
}

}  // namespace cardtext
