/*
 * Converts between single-byte Windows-1252 text, UTF-16 strings and UTF-8 output. Both directions
 * of the code page rest on one table, kHigh, for the 32 codes that differ from Latin-1; the other
 * codes are copied as they are. CharCode decides what is encodable, and the upper-casing relies on
 * it to stay inside the code page. The code point functions count a surrogate pair as one, so that
 * text can be cut without splitting it.
 */
#include "platform/Codepage.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codepage {
namespace {

// Windows-1252 codes 0x80..0x9F; the five undefined ones keep their C1 code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Windows-1252 agrees with Latin-1 everywhere but at 0x80..0x9F.
constexpr bool SameAsLatin1(char16_t u) { return u <= 0xFF && (u & 0xFFE0) != 0x80; }

// The code of a character that is not one of Latin-1's, or -1.
int HighCode(char16_t u) {
  // The position in the table gives the code: U+0161 stands at index 26, so its code is 0x80 + 26
  // = 0x9A. U+0080 is not in the table and gives -1.
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace

QChar CodeChar(int code) {
  if (code >= 0x80 && code <= 0x9F) return QChar(kHigh[static_cast<size_t>(code - 0x80)]);
  // Only the low eight bits count, so 0x141 gives the same character as 0x41.
  return QChar(static_cast<char16_t>(code & 0xFF));
}

int CharCode(QChar c) {
  const char16_t u = c.unicode();
  return SameAsLatin1(u) ? u : HighCode(u);
}

bool IsEncodable(QChar c) { return CharCode(c) >= 0; }

bool IsEncodable(const QString& text) {
  for (QChar c : text)
    if (!IsEncodable(c)) return false;
  return true;
}

void DecodeTo(QByteArrayView bytes, char16_t* d) {
  const qsizetype n = bytes.size();
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
#if defined(__SSE2__)
  if (n >= 16) {
    // Sixteen bytes at a time as Latin-1, then the few of the 32 codes where
    // the two differ (top three bits 100) put right one by one.
    const __m128i zero = _mm_setzero_si128();
    const auto decode16 = [b, d, zero](qsizetype at) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
      const __m128i high = _mm_cmpeq_epi8(_mm_and_si128(chunk, _mm_set1_epi8(char(0xE0))),
                                          _mm_set1_epi8(char(0x80)));
      // Interleaving with zero bytes widens each byte to a 16-bit unit, eight from each half of
      // the chunk.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at), _mm_unpacklo_epi8(chunk, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at + 8), _mm_unpackhi_epi8(chunk, zero));
      // Each set bit marks a byte to correct, and mask &= mask - 1 clears the lowest one, so the
      // loop runs once per such byte.
      for (unsigned mask = unsigned(_mm_movemask_epi8(high)); mask != 0; mask &= mask - 1) {
        const qsizetype i = at + __builtin_ctz(mask);
        d[i] = kHigh[b[i] - 0x80];
      }
    };
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) decode16(i);
    // The rest in one more sixteen, over the end of the ones before.
    if (i < n) decode16(n - 16);
    return;
  }
#endif
  for (qsizetype i = 0; i < n; ++i)
    d[i] = (b[i] & 0xE0) == 0x80 ? kHigh[b[i] - 0x80] : char16_t(b[i]);
}

void DecodeInto(QByteArrayView bytes, QString& out) {
  out.resize(bytes.size());  // keeps the storage of a string used before
  if (!bytes.isEmpty()) DecodeTo(bytes, reinterpret_cast<char16_t*>(out.data()));
}

QString Decode(QByteArrayView bytes) {
  QString out;
  DecodeInto(bytes, out);
  return out;
}

// One byte is written per UTF-16 unit, so the size is known beforehand and a surrogate pair
// becomes two question marks. The text is appended in full even when the result is false.
bool AppendEncoded(QByteArray& out, QStringView text) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  char* o = out.data() + at;
  const char16_t* s = text.utf16();
  bool fits = true;
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    const char16_t u = s[i];
    if (SameAsLatin1(u)) {
      o[i] = static_cast<char>(u);
    } else {
      const int code = HighCode(u);
      fits = fits && code >= 0;
      o[i] = static_cast<char>(code < 0 ? '?' : code);
    }
  }
  return fits;
}

QByteArray Encode(QStringView text) {
  QByteArray out;
  AppendEncoded(out, text);
  return out;
}

void AppendUtf8(QByteArray& out, QStringView text) {
  const qsizetype at = out.size();
  const qsizetype n = text.size();
  // Three bytes per unit is the most needed: a lone unit takes up to three, and a surrogate pair
  // takes four for its two units. The surplus is cut off at the end.
  out.resize(at + 3 * n);
  auto* o = reinterpret_cast<unsigned char*>(out.data() + at);
  unsigned char* const start = o;
  const char16_t* s = text.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t u = s[i];
    if (u < 0x80) {
      *o++ = static_cast<unsigned char>(u);
      continue;
    }
    // The check on i + 1 keeps a high surrogate at the very end from reading past the text; it is
    // then treated as unpaired.
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
      u = QChar::surrogateToUcs4(char16_t(u), s[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(u)) {
      u = 0xFFFD;
    }
    // U+20AC takes the three-byte form: E2 from its top four bits, 82 from the middle six and AC
    // from the last six. The final byte is shared by all the longer forms.
    if (u < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
    } else if (u < 0x10000) {
      *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    } else {
      *o++ = static_cast<unsigned char>(0xF0 | (u >> 18));
      *o++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    }
    *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
  }
  out.truncate(at + (o - start));
}

// Starts from the number of units and takes one off for each pair, so an unpaired surrogate still
// counts as one.
qsizetype CodePointCount(QStringView text) {
  qsizetype count = text.size();
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
      --count;
      ++i;
    }
  return count;
}

// For "a", a surrogate pair and "b", a count of 2 gives 3 units: one for the letter and two for
// the pair.
qsizetype CodePointPrefix(QStringView text, qsizetype count) {
  if (text.size() <= count) return text.size();  // no more units than code points
  qsizetype i = 0;
  for (qsizetype seen = 0; seen < count && i < text.size(); ++seen)
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  return i;
}

// The upper case of ß is two letters and that of µ lies outside the code page, so both stay as
// they are, while ÿ becomes U+0178, code 0x9F.
QChar ToUpper(QChar c) {
  const QString upper = QString(c).toUpper();
  if (upper.size() != 1 || !IsEncodable(upper.at(0))) return c;
  return upper.at(0);
}

QString ToUpper(const QString& text) {
  QString out = text;
  // Each unit is replaced by exactly one, so length and positions stay the same.
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = ToUpper(out.at(i));
  return out;
}

}  // namespace codepage
