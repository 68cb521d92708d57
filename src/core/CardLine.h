#pragma once
// The card side line of a stack file: the side's text, coded so that it holds
// on one line ("^^" a caret, "^" a line break), then the bare file names of its
// sound and its picture, each after a blank.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

QString EncodeCardLine(const QString& text, const QString& soundPath, const QString& picturePath);
QString DecodeCardText(QStringView line);
// The first kMaxTextLength characters of DecodeCardText(line): a card text as read.
QString DecodeCardTextCut(QStringView line);
// Takes the first reference with one of the extensions out of `line` and
// returns directory + the reference, or "" (line unchanged).
QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator);

// A card side as read from its line of a stack file, `bytes` in the code page
// without the line end: the .wav reference comes out first, then the
// picture's (.bmp, else .jpg, else .gif), each as directory + name or "", and
// the rest is the text, cut to its length. The same as decoding the line and
// taking it apart with the functions above, but without making the line's string.
void ReadCardLine(QByteArrayView bytes, const QString& directory, QString& text, QString& sound,
                  QString& picture);

QString BareFileName(const QString& path);
