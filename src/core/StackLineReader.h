#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Lines of a text file in the code page, CR LF or LF; a missing final line end is fine.
// Shared by both readers. A line longer than kMaxLineBytes keeps only its start.
class StackLineReader {
 public:
  static constexpr qint64 kMaxLineBytes = qint64(1) << 20;

  StackLineReader(const QString& path, qint16& error);
  // False at the end of the file (error 62) or on a read failure (its code),
  // and with that same code from then on.
  bool ReadLine(QString& line, qint16& error);
  // The same line's bytes, without its line end; they stay until the next read.
  bool ReadLineBytes(QByteArrayView& bytes, qint16& error);
  bool AtEnd() const;

 private:
  bool FillBuffer();  // false at the end of the file or on a failure (error_)

  QFile file_;
  QByteArray buffer_;
  QByteArray joined_;   // a line read across pieces
  qsizetype next_ = 0;  // first unread byte of buffer_
  qint16 error_ = 0;
};
