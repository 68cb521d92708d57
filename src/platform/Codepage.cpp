#include "platform/Codepage.h"

#include <array>

namespace codepage {
namespace {

// Windows-1252 codes 0x80..0x9F; the five undefined ones keep their C1 code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar CodeChar(int code) {
  if (code >= 0x80 && code <= 0x9F) return QChar(kHigh[static_cast<size_t>(code - 0x80)]);
  return QChar(static_cast<char16_t>(code & 0xFF));
}

int CharCode(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return static_cast<int>(0x80 + i);
  return -1;
}

bool IsEncodable(QChar c) { return CharCode(c) >= 0; }

bool IsEncodable(const QString& text) {
  for (QChar c : text)
    if (!IsEncodable(c)) return false;
  return true;
}

QString Decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char b : bytes) out.append(CodeChar(static_cast<unsigned char>(b)));
  return out;
}

QByteArray Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int code = CharCode(c);
    out.append(static_cast<char>(code < 0 ? '?' : code));
  }
  return out;
}

QChar ToUpper(QChar c) {
  const QString upper = QString(c).toUpper();
  if (upper.size() != 1 || !IsEncodable(upper.at(0))) return c;
  return upper.at(0);
}

QString ToUpper(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = ToUpper(out.at(i));
  return out;
}

}  // namespace codepage
