#pragma once
// The card side line of a stack file: the side's text, coded so that it holds
// on one line ("^^" a caret, "^" a line break), then the bare file names of its
// sound and its picture, each after a blank.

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
  void Decode(QByteArrayView bytes);
  QStringView View() const { return QStringView(data_.constData(), size_); }
  char16_t* Data() { return data_.data(); }
  qsizetype& Size() { return size_; }  // shrinks as parts are taken out

 private:
  QVarLengthArray<char16_t, 1024> data_;
  qsizetype size_ = 0;
};

// A card side as read from its line of a stack file, `bytes` in the code page
// without the line end: the .wav reference comes out first, then the
// picture's (.bmp, else .jpg, else .gif), each as directory + name or "", and
// the rest is the text, cut to its length. The same as decoding the line and
// taking it apart with the functions above, but without making the line's string.
void ReadCardLine(QByteArrayView bytes, const QString& directory, QString& text, QString& sound,
                  QString& picture);

// A card side of a legacy stack file from its line: the .wav reference after
// a ">" comes out first, as ExtractMediaReference takes it, and the text is
// what starts at textStart(the line without it), decoded and cut as
// DecodeCardTextCut does.
void ReadLegacyCardLine(DecodedLine& line, const QString& directory,
                        qsizetype (*textStart)(QStringView line), QString& text, QString& sound);

QString BareFileName(const QString& path);
