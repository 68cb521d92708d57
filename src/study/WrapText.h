#pragma once
// Breaking a card text into the short lines of the study window's labels.

#include <QString>

inline constexpr int kWrapWidth = 40;

// Lines of at most 40 characters, each ending after its last space and joined
// by CR LF. A line with no space in its first 40 characters ends at the last
// place Unicode allows a line to break in them (between two Chinese or
// Japanese characters, say), and the remainder is wrapped in turn; where there
// is no such place, it is cut at the 40th and the remainder is left unbroken,
// however long. Line breaks already in the text count as ordinary characters.
// Characters are counted as a reader sees them: a character outside the basic
// plane counts once and is never cut in two, and a letter is never cut from
// its marks (the line then ends before the letter).
QString WrapText(const QString& text);
