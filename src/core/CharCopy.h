#pragma once
// Small copies of characters, eight at a time: the compiler's own, for sizes
// it knows to be small, are string instructions that take longer to start
// than these take to finish, and a call to the library's costs as much.

#include <QtGlobal>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
inline void Copy8(const char16_t* from, char16_t* to) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}
#else
inline void Copy8(const char16_t* from, char16_t* to) { std::copy(from, from + 8, to); }
#endif

// Exactly n characters, nothing read or written past them.
inline void CopyExact(const char16_t* from, qsizetype n, char16_t* to) {
  if (n < 8) {
    for (qsizetype i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (qsizetype i = 0; i + 8 < n; i += 8) Copy8(from + i, to + i);
  Copy8(from + n - 8, to + n - 8);  // the last eight, over the ones before
}
