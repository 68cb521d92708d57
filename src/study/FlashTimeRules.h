#pragma once
// The flash time as the timer settings dialog shows and reads it: seconds in
// its Other box, milliseconds in FlashTime.

#include <QString>
#include <optional>

// The largest flash time FlashTime holds, in milliseconds.
inline constexpr int kMaxFlashTime = 32767;

// Milliseconds as seconds without trailing zeros: 1500 gives "1.5", 2000 "2".
QString FlashTimeText(int milliseconds);

// The leading number of the text, in seconds, times 1000 and rounded half to
// even; a result not above 0 gives 0. A time longer than kMaxFlashTime gives
// nothing, so that the dialog can refuse it instead of storing a wrong one.
std::optional<int> ReadFlashTime(const QString& text);
