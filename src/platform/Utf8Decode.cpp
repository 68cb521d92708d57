// UTF-8 of stack files, decoded into UTF-16. Card texts in Latin, Greek,
// Cyrillic, Hebrew or Arabic letters are mostly ASCII and two-byte
// characters mixed every few bytes, so beside the ASCII runs, eight bytes of
// one- and two-byte characters are decoded at a time where the processor can
// (SSSE3); everything else, and every ill-formed sequence, one by one.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/Codepage.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZERROW_UTF8_SIMD 1
#endif

namespace codepage {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// One sequence starting at b[0] (not ASCII), of the n bytes left: writes its
// UTF-16 units to d; returns the number of bytes used.
qsizetype DecodeSequence(const unsigned char* b, qsizetype n, char16_t*& d, qsizetype& invalid) {
  const unsigned char lead = b[0];
  // How many bytes follow the lead, and the range of the first of them
  // (the ranges keep out overlong forms, surrogates and codes past U+10FFFF).
  int more = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    more = 1;
    code = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    more = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    more = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  qsizetype used = 1;
  bool whole = more > 0;
  for (int k = 0; k < more; ++k) {
    if (used >= n || !InRange(b[used], low, high)) {
      whole = false;
      break;
    }
    code = (code << 6) | (b[used] & 0x3F);
    ++used;
    low = 0x80;
    high = 0xBF;
  }
  if (!whole) {
    *d++ = 0xFFFD;
    ++invalid;
  } else if (code >= 0x10000) {
    *d++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
    *d++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    *d++ = char16_t(code);
  }
  return used;
}

#if defined(ZERROW_UTF8_SIMD)

// For each set of the eight 16-bit lanes to keep, the byte shuffle that moves
// them to the front.
constexpr std::array<std::array<uint8_t, 16>, 256> MakeCompaction() {
  std::array<std::array<uint8_t, 16>, 256> table{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned out = 0;
    for (unsigned lane = 0; lane < 8; ++lane)
      if (keep & (1u << lane)) {
        table[keep][2 * out] = uint8_t(2 * lane);
        table[keep][2 * out + 1] = uint8_t(2 * lane + 1);
        ++out;
      }
    for (; out < 8; ++out) table[keep][2 * out] = table[keep][2 * out + 1] = 0x80;
  }
  return table;
}
constexpr auto kCompaction = MakeCompaction();

// Eight lanes of characters: a lead's lane takes its continuation's bits
// from the lane of the byte after it; the continuations' lanes are dropped.
__attribute__((target("ssse3,popcnt"), always_inline)) inline char16_t* StoreEight(__m128i self,
                                                                                   __m128i next,
                                                                                   unsigned keep,
                                                                                   char16_t* d) {
  const __m128i pair = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(self, _mm_set1_epi16(0x1F)), 6),
                                    _mm_and_si128(next, _mm_set1_epi16(0x3F)));
  const __m128i isLead = _mm_cmpgt_epi16(self, _mm_set1_epi16(0xBF));
  const __m128i units = _mm_or_si128(_mm_and_si128(isLead, pair), _mm_andnot_si128(isLead, self));
  const __m128i shuffle =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction[keep].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(units, shuffle));
  return d + _mm_popcnt_u32(keep);
}

// The decoder's loop over blocks of sixteen bytes of b[0, n) that start
// before `stop`, b readable 17 bytes from each; returns where it stopped. A
// block of ASCII and whole two-byte characters is decoded at once; a lead at
// its last byte takes the first of the next block with it (`carry`). The
// blocks advance by sixteen whatever they hold, so that the next block's load
// never waits for this one. The output never runs more than sixteen units
// ahead of the input (kUtf8DecodeSlack).
__attribute__((target("ssse3,popcnt"))) qsizetype DecodeBlocks(const unsigned char* b, qsizetype n,
                                                               qsizetype stop, char16_t*& out,
                                                               qsizetype& invalid) {
  // A local pointer: the vector stores may alias anything, `out` included.
  char16_t* d = out;
  const __m128i zero = _mm_setzero_si128();
  qsizetype i = 0;
  unsigned carry = 0;
  while (i < stop) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 1));
    // Signed compares: 0x80..0xBF are -128..-65, 0xC2..0xDF are -62..-33.
    const __m128i below = _mm_set1_epi8(char(0xC0));
    const unsigned high = unsigned(_mm_movemask_epi8(x));
    const unsigned cont = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(x, below)));
    const unsigned leads =
        unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(char(0xC1))),
                                                 _mm_cmplt_epi8(x, _mm_set1_epi8(char(0xE0))))));
    const unsigned lastLead = leads >> 15;
    const unsigned contAfter = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(y, below))) >> 15;
    // Every non-ASCII byte a lead or a continuation, each continuation right
    // after a lead and each lead, the last one too, before one.
    const bool whole = (high & ~(cont | leads)) == 0 && cont == (((leads << 1) | carry) & 0xFFFF) &&
                       lastLead <= contAfter;
    if (whole) {
      const unsigned keep = ~cont & 0xFFFF;
      d = StoreEight(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), keep & 0xFF, d);
      d = StoreEight(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), keep >> 8, d);
      i += 16;
      carry = lastLead;
      continue;
    }
    // The ASCII before the first other byte, then that sequence alone.
    i += carry;
    carry = 0;
    const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(z, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(z, zero));
    const unsigned ascii = unsigned(__builtin_ctz(unsigned(_mm_movemask_epi8(z)) | 0x10000));
    i += ascii;
    d += ascii;
    if (i < n) i += DecodeSequence(b + i, n - i, d, invalid);
  }
  out = d;
  return i + carry;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  return has;
}

#endif

}  // namespace

qsizetype DecodeUtf8To(QByteArrayView bytes, char16_t* d, qsizetype& invalid) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  char16_t* const start = d;
  qsizetype i = 0;
#if defined(ZERROW_UTF8_SIMD)
  if (HasSsse3()) {
    i = DecodeBlocks(b, n, n - 16, d, invalid);
    if (i < n) {
      // The last bytes from a copy with zeros after them, which decode one
      // unit a byte, taken back after.
      unsigned char tail[80] = {};
      const qsizetype rest = n - i;
      std::memcpy(tail, b + i, size_t(rest));
      d -= DecodeBlocks(tail, rest, rest, d, invalid) - rest;
      i = n;
    }
  }
#endif
  while (i < n) {
    if (b[i] < 0x80)
      *d++ = b[i++];
    else
      i += DecodeSequence(b + i, n - i, d, invalid);
  }
  return d - start;
}

QString DecodeUtf8(QByteArrayView bytes, qsizetype& invalid) {
  QString out(bytes.size() + kUtf8DecodeSlack, Qt::Uninitialized);
  out.truncate(DecodeUtf8To(bytes, reinterpret_cast<char16_t*>(out.data()), invalid));
  return out;
}

}  // namespace codepage
