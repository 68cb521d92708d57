#pragma once
// Looking for one character in a card line. Card lines are short, and on
// them this beats the set-up of the library's general search: sixteen
// characters at a time where the processor has SSE2.

#include <QStringView>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first `c` in `text` from `from` on, or -1.
inline qsizetype FindChar(QStringView text, char16_t c, qsizetype from = 0) {
  const char16_t* d = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 8));
    // One bit a character: the two compares packed into bytes.
    const int mask =
        _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, wanted), _mm_cmpeq_epi16(b, wanted)));
    if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask));
  }
  for (; i + 8 <= n; i += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
    if (mask != 0) return i + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
  }
#endif
  for (; i < n; ++i)
    if (d[i] == c) return i;
  return -1;
}
