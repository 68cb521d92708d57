#pragma once
// The card side line of a stack file: the side's text, coded so that it holds
// on one line ("^^" a caret, "^" a line break), then the bare file names of its
// sound and its picture, each after a blank.
//
// Two readers of a card line give the same strings for every line: the fast
// one below (masks, SIMD, all in one buffer) and the plain one at the end of
// this file, which says what a card line means. The fast one relies on:
// - A decoded line lies in a buffer readable DecodedLine::kPad characters past
//   its end, and those characters are zero: it is searched and copied 8, 16
//   or 64 characters at a time and nothing past the end may count.
// - Decoding never grows a line: a code-page byte is one character, UTF-8 of
//   n bytes is at most n UTF-16 units, so the buffer gets bytes + kPad (the
//   UTF-8 decoder writes up to kUtf8DecodeSlack units into the pad).
// - Every decoded code point comes from at most two coded units, so a text's
//   first kMaxTextLength code points come from the line's first
//   2 * kMaxTextLength + 8 units; nothing beyond those is decoded.
// - The extensions are a dot and three ASCII letters, and no character but an
//   ASCII letter is one of those letters in another case, so they are
//   compared as three 16-bit lanes or-ed with 0x20.
// - A line that splits as the writer joined it (text, blank, sound name or
//   nothing, blank, picture name or nothing) is split there; only other lines
//   have their references looked for anywhere.
// - Parts are taken out in place, moving the rest down; the names taken out
//   are kept apart first, as the line is overwritten.
// - A text is cut at a code point, never inside a surrogate pair.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

QString EncodeCardLine(const QString& text, const QString& soundPath, const QString& picturePath);
QString DecodeCardText(QStringView line);
// The first kMaxTextLength characters of DecodeCardText(line): a card text as read.
QString DecodeCardTextCut(QStringView line);
// Takes the first reference with one of the extensions out of `line` and
// returns directory + the reference, or "" (line unchanged).
QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator);

// A line of a stack file, `bytes` in the code page without the line end,
// decoded into a buffer of its own with room to be read past its end: the
// card line readers search it many characters at a time and take it apart
// in place.
class DecodedLine {
 public:
  static constexpr qsizetype kPad = 64;  // characters readable past the end

  explicit DecodedLine(QByteArrayView bytes = {}) { Decode(bytes); }
  // The bytes in the code page, or UTF-8; returns the number of ill-formed
  // UTF-8 sequences, each decoded as U+FFFD.
  qsizetype Decode(QByteArrayView bytes, bool utf8 = false);
  QStringView View() const { return QStringView(data_.constData(), size_); }
  char16_t* Data() { return data_.data(); }
  qsizetype& Size() { return size_; }  // shrinks as parts are taken out

 private:
  QVarLengthArray<char16_t, 1024> data_;
  qsizetype size_ = 0;
};

// A card side as read from its line of a stack file, `bytes` in the code page
// (or UTF-8) without the line end. A line as the writer writes it gives back
// the text and names it was written from. Any other line has its .wav
// reference taken out first, then the picture's (.bmp, else .jpg, else .gif),
// as ExtractMediaReference does, and the rest is the text. Names come as
// directory + name or "", the text cut to kMaxTextLength code points.
// Returns the number of ill-formed UTF-8 sequences.
qsizetype ReadCardLine(QByteArrayView bytes, bool utf8, const QString& directory, QString& text,
                       QString& sound, QString& picture);
inline void ReadCardLine(QByteArrayView bytes, const QString& directory, QString& text,
                         QString& sound, QString& picture) {
  ReadCardLine(bytes, false, directory, text, sound, picture);
}

// A card side of a legacy stack file from its line: the .wav reference after
// a ">" comes out first, as ExtractMediaReference takes it, and the text is
// what starts at textStart(the line without it), decoded and cut as
// DecodeCardTextCut does.
void ReadLegacyCardLine(DecodedLine& line, const QString& directory,
                        qsizetype (*textStart)(QStringView line), QString& text, QString& sound);

QString BareFileName(const QString& path);

// The plain readers: what the fast ones above must give, written with the
// string's own functions, one step after the other.
namespace plain {

// The three replacements over the whole text, in turn.
QString DecodeCardText(QString line);
QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator);
void ReadCardLine(QString line, const QString& directory, QString& text, QString& sound,
                  QString& picture);
void ReadLegacyCardLine(QString line, const QString& directory,
                        qsizetype (*textStart)(QStringView line), QString& text, QString& sound);

}  // namespace plain
