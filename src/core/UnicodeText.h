#pragma once
// Texts as a reader sees them, whatever their script: how long a text is,
// whether a file can hold it, and the form in which two texts are compared.

#include <QString>
#include <QStringView>

// One for each Unicode code point: a character beyond the 16-bit range (two
// UTF-16 units) counts one, a base letter with a combining mark two. The
// 256-character text limit and the 64-character description count so.
qsizetype TextLength(QStringView text);

// `at`, or where the letter (a base with its marks, as Unicode groups them)
// that `at` falls inside starts; `at` where that letter starts the text. A
// line cut there never parts a letter from its marks.
qsizetype LetterStart(const QString& text, qsizetype at);

// Whether `text` holds a surrogate without its partner, which no file can hold.
bool HasLoneSurrogate(QStringView text);

// The form two texts are compared in: composed (NFC), so that "e" with a
// combining acute equals "é", and with `ignoreCase` also case-folded, so that
// "ΛΌΓΟΣ" equals "λόγος". Accents still count: "e" never equals "é".
QString ComparableText(const QString& text, bool ignoreCase);
