#pragma once
// Checking a typed answer in the Speller.

#include <QString>

// True when the typed text equals the card's answer, ignoring case (folded,
// in any script), how accents were composed (e and a combining acute is é)
// and trailing spaces on both sides; accents, leading and inner spaces,
// punctuation and line breaks must match exactly.
bool CheckAnswer(const QString& typed, const QString& answer);
