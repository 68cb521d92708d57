#include "ui/CardTextRules.h"

#include <algorithm>

#include "core/UnicodeText.h"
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

qsizetype Length(QStringView text) { return TextLength(text); }

bool AcceptsTyped(qsizetype length, const QString& typed, int maxLength, Characters characters) {
  if (!HasRoom(length, maxLength, Length(typed)) || HasLoneSurrogate(typed)) return false;
  for (const QChar c : typed)
    if (c.category() == QChar::Other_Control && !IsLineBreak(c)) return false;
  return characters == Characters::Any || codepage::IsEncodable(typed);
}

namespace {

// `atEnd`: the text ends here (a one-line box drops a break at the end);
// otherwise it is the part of a text before the cursor.
QString Cleaned(const QString& text, Lines lines, bool atEnd, bool& replaced,
                Characters characters) {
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
    const bool pair =
        c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate();
    const bool held =
        characters == Characters::Any ? !c.isSurrogate() || pair : codepage::IsEncodable(c);
    if (held) {
      result += c;
      if (pair) result += composed.at(++i);
      continue;
    }
    // A character beyond the 16-bit range is two units but one '?'.
    if (pair) ++i;
    result += QLatin1Char('?');
    replaced = true;
  }
  if (!atEnd) result += QString(breaks, QLatin1Char(' '));
  return result;
}

}  // namespace

QString FromOutside(const QString& text, Lines lines, bool& replaced, Characters characters) {
  return Cleaned(text, lines, true, replaced, characters);
}

QString FromOutside(const QString& text, Lines lines, int& cursor, bool& replaced,
                    Characters characters) {
  bool ignored = false;
  const QString before = text.left(cursor);
  const QString result = Cleaned(text, lines, true, replaced, characters);
  // Breaks after the cursor that turn out to end the text are dropped there.
  cursor = static_cast<int>(
      std::min(Cleaned(before, lines, before.size() == text.size(), ignored, characters).size(),
               result.size()));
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
