#pragma once
// Reading the number at the start of a text, as font sizes and typed times are
// read: blanks are skipped (also between digits, so "1 5" is 15), an optional
// sign, '.' is the decimal point, the first other character ends the number;
// a text that starts with no number gives 0.

#include <QString>

double LeadingNumber(const QString& text);

// Rounds to the nearest integer, an exact half to the even neighbour.
long long RoundHalfEven(double value);
