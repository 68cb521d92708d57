#pragma once
// The single conversion point between the Windows-1252 bytes of stack files and
// the settings file and the QStrings held in memory. Every one of the 256 codes
// maps to one character and back; the five codes that Windows-1252 leaves
// undefined map to the control characters U+0081, U+008D, U+008F, U+0090, U+009D.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace codepage {

QString Decode(QByteArrayView bytes);
// The same into `out`, which keeps its storage when it has room.
void DecodeInto(QByteArrayView bytes, QString& out);
// The same into `out`, which has room for bytes.size() characters.
void DecodeTo(QByteArrayView bytes, char16_t* out);
// Characters outside the code page become '?'; callers that must not lose
// text check with IsEncodable first.
QByteArray Encode(QStringView text);
// The same bytes added to the end of `out`; false when a character was not
// one of the code page's.
bool AppendEncoded(QByteArray& out, QStringView text);

bool IsEncodable(QChar c);
bool IsEncodable(const QString& text);

// Code 0..255 of a character of the code page, -1 for any other character.
int CharCode(QChar c);
QChar CodeChar(int code);  // code 0..255

// UTF-8, for stack files that start with the byte-order mark.
inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
inline constexpr qsizetype kUtf8MarkSize = 3;
// Decodes into `out`, which has room for bytes.size() + kUtf8DecodeSlack
// characters (it is written in blocks); returns the number written. Each
// ill-formed sequence (its longest start that could have been part of a
// character) becomes one U+FFFD and counts in `invalid`.
inline constexpr qsizetype kUtf8DecodeSlack = 32;
qsizetype DecodeUtf8To(QByteArrayView bytes, char16_t* out, qsizetype& invalid);
QString DecodeUtf8(QByteArrayView bytes, qsizetype& invalid);
// Appends the UTF-8 of `text`; an unpaired surrogate is written as U+FFFD.
void AppendUtf8(QByteArray& out, QStringView text);

// Lengths as a reader counts characters: code points, a surrogate pair one.
qsizetype CodePointCount(QStringView text);
// How many UTF-16 units the first `count` code points of `text` take, so that
// a cut there never splits a surrogate pair.
qsizetype CodePointPrefix(QStringView text, qsizetype count);
// The first `count` code points.
inline QStringView LeftCodePoints(QStringView text, qsizetype count) {
  return text.left(CodePointPrefix(text, count));
}

// One-for-one upper case within the code page (no ß -> SS); a character whose
// capital is outside the code page, or is more than one character, is kept.
QChar ToUpper(QChar c);
QString ToUpper(const QString& text);

}  // namespace codepage
