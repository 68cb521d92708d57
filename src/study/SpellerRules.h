#pragma once
// Checking a typed answer in the Speller.

#include <QString>

// The answer box's text with its line breaks as card texts hold them (CR LF),
// every other character as typed.
QString TypedAnswerText(const QString& rawBoxText);

// True when the typed text equals the card's answer, ignoring case (one for one
// over the code page) and trailing spaces on both sides; leading and inner
// spaces, punctuation and line breaks must match exactly.
bool CheckAnswer(const QString& typed, const QString& answer);
