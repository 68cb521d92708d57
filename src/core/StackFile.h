#pragma once
// Card stack files (.ZRC): two header lines (Topic, 64-character description),
// then one line per card side: encoded text, blank, sound name, blank, picture name.
// Every procedure reports through `error` (0 or a file error code) and never throws.

#include <QFile>
#include <QString>
#include <QStringList>

#include "core/AppState.h"
#include "core/CardLine.h"

inline constexpr int kReadWholeStack = 1;  // read mode; any other reads the header only

// Appends '/' to `directory` when missing (the caller sees the change), then
// hands names holding ".ZRS" anywhere (any case) to the legacy reader.
void LoadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode);
void ReadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode);

// Writes the current stack; 255 when the user declined to overwrite. In any
// role but SaveNew only the header is written and the open writer is left in
// app.FileNumber for the edit window; it reaches the disk on Commit().
void SaveStack(AppState& app, QString& directory, const QString& fileName, qint16& error);

QString StackNameFromFile(const QString& fileName);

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
