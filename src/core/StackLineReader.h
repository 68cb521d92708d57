#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Lines of a text file in the code page, CR LF or LF; a missing final line end is fine.
// Shared by both readers. A line longer than kMaxLineBytes keeps only its start.
// With MarkMeansUtf8, a file that starts with the UTF-8 byte-order mark is
// read as UTF-8 instead (the mark is no part of line 1).
class StackLineReader {
 public:
  static constexpr qint64 kMaxLineBytes = qint64(1) << 20;
  enum class Coding { Codepage, MarkMeansUtf8 };

  StackLineReader(const QString& path, qint16& error, Coding coding = Coding::Codepage);
  // False at the end of the file (error 62) or on a read failure (its code),
  // and with that same code from then on.
  bool ReadLine(QString& line, qint16& error);
  // The same line's bytes, without its line end; they stay until the next read.
  bool ReadLineBytes(QByteArrayView& bytes, qint16& error);
  bool AtEnd() const;
  // Known once line 1 is read.
  bool IsUtf8() const { return utf8_; }
  // Ill-formed UTF-8 sequences met by ReadLine (each shown as U+FFFD).
  qsizetype InvalidSequences() const { return invalid_; }

 private:
  bool FillBuffer();                     // false at the end of the file or on a failure (error_)
  void TakeMark(QByteArrayView& bytes);  // line 1 only

  QFile file_;
  QByteArray buffer_;
  QByteArray joined_;   // a line read across pieces
  qsizetype next_ = 0;  // first unread byte of buffer_
  qint16 error_ = 0;
  bool lookForMark_ = false;
  bool utf8_ = false;
  qsizetype invalid_ = 0;
};
