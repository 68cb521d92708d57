// UTF-8 of stack files, decoded into UTF-16. Card texts in Latin, Greek,
// Cyrillic, Hebrew or Arabic letters are mostly ASCII and two-byte
// characters mixed every few bytes, so 32 bytes of one- and two-byte
// characters are decoded at a time where the processor can (AVX2);
// everything else, and every ill-formed sequence, one by one.
#include <algorithm>
#include <array>
#include <cstdint>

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

// Sixteen lanes of characters, in two 128-bit halves of eight: a lead's lane
// takes its continuation's bits from the lane of the byte after it.
__attribute__((target("avx2"), always_inline)) inline __m256i Units(__m256i self, __m256i next) {
  const __m256i pair =
      _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(self, _mm256_set1_epi16(0x1F)), 6),
                      _mm256_and_si256(next, _mm256_set1_epi16(0x3F)));
  const __m256i isLead = _mm256_cmpgt_epi16(self, _mm256_set1_epi16(0xBF));
  return _mm256_blendv_epi8(self, pair, isLead);
}

// The lanes of `units` to keep moved to the front of each half, the low
// half's by keep bits 0..7, the high half's by bits 16..23 of `keep`.
__attribute__((target("avx2"), always_inline)) inline __m256i Compact(__m256i units,
                                                                      unsigned keep) {
  const __m128i low =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction[keep & 0xFF].data()));
  const __m128i high =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction[(keep >> 16) & 0xFF].data()));
  return _mm256_shuffle_epi8(units, _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1));
}

// The characters of the bytes of x marked in `keep`, y holding the byte after
// each, written at d; returns the end of what was written.
__attribute__((target("avx2,popcnt"), always_inline)) inline char16_t* StoreBlock(__m256i x,
                                                                                  __m256i y,
                                                                                  unsigned keep,
                                                                                  char16_t* d) {
  const __m256i zero = _mm256_setzero_si256();
  // Unpacking works within 128-bit halves: `low` holds bytes 0..7 and
  // 16..23, `upper` bytes 8..15 and 24..31.
  const __m256i low =
      Compact(Units(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero)), keep);
  const __m256i upper =
      Compact(Units(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero)), keep >> 8);
  // Each store's place from the bits before it, not from the store before.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(low));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + _mm_popcnt_u32(keep & 0xFF)),
                   _mm256_castsi256_si128(upper));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + _mm_popcnt_u32(keep & 0xFFFF)),
                   _mm256_extracti128_si256(low, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + _mm_popcnt_u32(keep & 0xFFFFFF)),
                   _mm256_extracti128_si256(upper, 1));
  return d + _mm_popcnt_u32(keep);
}

// The decoder's loop over blocks of 32 bytes of b[0, n), n >= 32; returns n.
// A block of ASCII and whole two-byte characters is decoded at once, else
// its part before the first other sequence, and that sequence alone; a lead
// at its last byte takes the first of the next block with it (`carry`). The
// last block ends at n and leaves out the bytes decoded before it. The output
// never runs more than 32 units ahead of the input (kUtf8DecodeSlack).
__attribute__((target("avx2,popcnt"))) qsizetype DecodeBlocks(const unsigned char* b, qsizetype n,
                                                              char16_t*& out, qsizetype& invalid) {
  // A local pointer: the vector stores may alias anything, `out` included.
  char16_t* d = out;
  const __m256i below = _mm256_set1_epi8(char(0xC0));
  qsizetype i = 0;
  unsigned carry = 0;
  while (i < n) {
    const qsizetype j = std::min(i, n - 32);
    const unsigned done = i == j ? 0 : (1u << (i - j)) - 1;  // bytes decoded before
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + j));
    // The byte after each, and whether the one after the block continues it.
    const bool more = j + 32 < n;
    const __m256i y = more ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + j + 1))
                           : _mm256_alignr_epi8(_mm256_permute2x128_si256(x, x, 0x81), x, 1);
    const unsigned contAfter = more && b[j + 32] >= 0x80 && b[j + 32] < 0xC0;
    // Signed compares: 0x80..0xBF are -128..-65, 0xC2..0xDF are -62..-33.
    const unsigned high = unsigned(_mm256_movemask_epi8(x)) & ~done;
    const unsigned cont = unsigned(_mm256_movemask_epi8(_mm256_cmpgt_epi8(below, x))) & ~done;
    const unsigned leads = unsigned(_mm256_movemask_epi8(_mm256_and_si256(
                               _mm256_cmpgt_epi8(x, _mm256_set1_epi8(char(0xC1))),
                               _mm256_cmpgt_epi8(_mm256_set1_epi8(char(0xE0)), x)))) &
                           ~done;
    // Bytes that are not ASCII nor part of a whole two-byte character: a
    // lead must have a continuation after it, a continuation a lead before.
    const unsigned bad = high & ~((leads & ((cont >> 1) | (contAfter << 31))) |
                                  (cont & ((leads << 1) | ((done + 1) * carry))));
    if (bad == 0) {  // the usual case: a branch, so the next block need not wait for this one
      d = StoreBlock(x, y, ~cont & ~done, d);
      i = j + 32;
      carry = leads >> 31;
      continue;
    }
    const unsigned whole = unsigned(__builtin_ctz(bad));
    d = StoreBlock(x, y, ~cont & ~done & ((1u << whole) - 1), d);
    i = j + whole;
    carry = 0;
    i += DecodeSequence(b + i, n - i, d, invalid);
  }
  out = d;
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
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
  if (n >= 32 && HasAvx2()) i = DecodeBlocks(b, n, d, invalid);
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
