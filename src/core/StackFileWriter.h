#pragma once
// An open stack file being written. Nothing reaches the disk until Commit():
// the old file stays byte for byte until the new one is complete and on the
// disk, and a failed write (a full disk) leaves it so.

#include <QByteArray>
#include <QString>

#include "platform/AtomicFile.h"

class StackFileWriter {
 public:
  // Opens a temporary file beside `path`; `error` gets 0 or the file error code.
  // Lines are written in the code page while every line so far fits it; the
  // first that does not turns the whole file into UTF-8 with the byte-order
  // mark, the lines before it included. With `utf8` it is UTF-8 from the start.
  StackFileWriter(const QString& path, qint16& error, bool utf8 = false);
  ~StackFileWriter();  // discards unless committed

  StackFileWriter(const StackFileWriter&) = delete;
  StackFileWriter& operator=(const StackFileWriter&) = delete;

  bool IsOpen() const;
  // Adds one line with CR LF; returns 0 or an error code.
  // After the first failure every later call returns that same code.
  qint16 WriteLine(const QString& line);
  // Writes the file and renames it over the old one; returns 0 or an error code.
  qint16 Commit();
  void Discard();
  QString Path() const;
  bool IsUtf8() const { return utf8_; }

 private:
  void SwitchToUtf8();

  AtomicFile file_;
  // The file's bytes, kept until Commit: a switch to UTF-8 rewrites them all.
  QByteArray bytes_;
  bool utf8_ = false;
  qint16 error_ = 0;
};
