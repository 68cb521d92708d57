#pragma once
// Breaking a printed text that is wider than its room into lines that fit.

#include <QString>
#include <QStringList>
#include <functional>

// Gives the printed width of a text (any unit, the same as the room's).
using TextMeasure = std::function<double(const QString&)>;

// The lines of `text` within `room`: a text that fits is one line, as it is.
// Otherwise each line ends at the last blank that lets it fit (the blanks at
// a break are dropped); a word longer than the room is cut at the last
// character that fits, never inside a character (a surrogate pair, a letter
// with its marks). Every line holds at least one character, so a room too
// narrow for any still ends.
QStringList BreakToWidth(const QString& text, double room, const TextMeasure& width);
