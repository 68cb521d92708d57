#pragma once
// Breaking a card text into the short lines of the study window's labels.

#include <QString>

inline constexpr int kWrapWidth = 40;

// Lines of at most 40 characters, each ending after its last space and joined
// by CR LF. A line with no space in its first 40 characters is cut at the 40th
// and the remainder is left unbroken, however long. Line breaks already in the
// text count as ordinary characters.
QString WrapText(const QString& text);
