/*
 * Holds text for the description box to the code page, by refusing a typed piece whole or by
 * rewriting a text with '?' where a character does not fit.
 */
#include "filedialog/DescriptionText.h"

#include "platform/Codepage.h"

namespace desctext {

namespace {

QString Replaced(const QString& text, bool& replaced) {
  QString result;
  const QString composed = text.normalized(QString::NormalizationForm_C);
  for (qsizetype i = 0; i < composed.size(); ++i) {
    const QChar c = composed.at(i);
    // A character beyond the 16-bit range is two units but one '?'.
    if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) {
      ++i;
      result += QLatin1Char('?');
      replaced = true;
    } else if (codepage::IsEncodable(c)) {
      result += c;
    } else {
      result += QLatin1Char('?');
      replaced = true;
    }
  }
  return result;
}

}  // namespace

bool AcceptsTypedText(const QString& current, const QString& typed) {
  return current.size() < kMaxLength && codepage::IsEncodable(typed);
}

QString ReplaceOutsideCodepage(const QString& text, int& cursor, bool& replaced) {
  bool ignored = false;
  // Converting the left part alone gives the new cursor, as composing can shorten it: an "e" and a
  // combining accent before the cursor move it from 2 to 1.
  cursor = static_cast<int>(Replaced(text.left(cursor), ignored).size());
  replaced = false;
  return Replaced(text, replaced);
}

}  // namespace desctext
