#include "study/FlashTimeRules.h"

#include "platform/Numbers.h"

namespace {

// The leading number of the text, read by the rules of LeadingNumber, with its
// point moved three places to the right. Moving the point in the text keeps
// the value exact: "2.0005" gives 2000.5, where 2.0005 * 1000 in binary
// floating point lands just above the half and rounds the wrong way.
QString MillisecondsText(const QString& text) {
  QString sign, whole, fraction;
  bool seenPoint = false;
  bool seenDigit = false;
  for (QChar c : text) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
    if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && sign.isEmpty() && !seenDigit &&
        !seenPoint) {
      sign = c;
    } else if (c == QLatin1Char('.') && !seenPoint) {
      seenPoint = true;
    } else if (c.unicode() >= '0' && c.unicode() <= '9') {
      seenDigit = true;
      (seenPoint ? fraction : whole).append(c);
    } else {
      break;
    }
  }
  if (!seenDigit) return QStringLiteral("0");
  return sign + whole + fraction.left(3).leftJustified(3, QLatin1Char('0')) + QLatin1Char('.') +
         fraction.mid(3);
}

}  // namespace

QString FlashTimeText(int milliseconds) {
  QString text = QString::number(milliseconds / 1000.0, 'f', 3);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

std::optional<int> ReadFlashTime(const QString& text) {
  const double milliseconds = LeadingNumber(MillisecondsText(text));
  if (!(milliseconds > 0.0)) return 0;
  // Checked before rounding: a huge number would not fit the rounding's result.
  if (milliseconds > 2.0 * kMaxFlashTime) return std::nullopt;
  const long long rounded = RoundHalfEven(milliseconds);
  if (rounded <= 0) return 0;
  if (rounded > kMaxFlashTime) return std::nullopt;
  return static_cast<int>(rounded);
}
