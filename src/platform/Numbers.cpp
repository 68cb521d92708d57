/*
 * Parses a leading decimal number out of loose text and rounds doubles to integers, giving a
 * defined result instead of an error for input that has none.
 */
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

double LeadingNumber(const QString& text) {
  QString digits;
  bool seenPoint = false;
  bool seenDigit = false;
  bool seenSign = false;
  for (QChar c : text) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
    // A sign counts only before the first digit or point, so "5-3" ends at the minus and gives 5.
    if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !seenSign && !seenDigit && !seenPoint) {
      seenSign = true;
      digits.append(c);
    } else if (c == QLatin1Char('.') && !seenPoint) {
      seenPoint = true;
      digits.append(c);
    } else if (c.unicode() >= '0' && c.unicode() <= '9') {
      seenDigit = true;
      digits.append(c);
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  bool ok = false;
  const double value = digits.toDouble(&ok);
  // More digits than a double can hold give 0, not infinity.
  return ok && std::isfinite(value) ? value : 0.0;
}

long long RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  // Beyond the range of long long the cast would be undefined: saturate instead.
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  // The limit is itself one past the largest long long, hence >= and not >.
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(std::nearbyint(value));  // default rounding mode: to even
}
