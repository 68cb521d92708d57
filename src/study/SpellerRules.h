#pragma once
// Checking a typed answer in the Speller.

#include <QString>

// True when the typed text equals the card's answer, ignoring case (one for one
// over the code page) and trailing spaces on both sides; leading and inner
// spaces, punctuation and line breaks must match exactly.
bool CheckAnswer(const QString& typed, const QString& answer);
