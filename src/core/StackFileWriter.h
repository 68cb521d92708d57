#pragma once
// An open stack file being written. Nothing reaches the disk until Commit():
// the old file stays byte for byte until the new one is complete and on the
// disk, and a failed write (a full disk) leaves it so.

#include <QString>

#include "platform/AtomicFile.h"

class StackFileWriter {
 public:
  // Opens a temporary file beside `path`; `error` gets 0 or the file error code.
  StackFileWriter(const QString& path, qint16& error);
  ~StackFileWriter();  // discards unless committed

  StackFileWriter(const StackFileWriter&) = delete;
  StackFileWriter& operator=(const StackFileWriter&) = delete;

  bool IsOpen() const;
  // Writes one line in the code page with CR LF; returns 0 or an error code.
  // After the first failure every later call returns that same code.
  qint16 WriteLine(const QString& line);
  // Renames the complete file over the old one; returns 0 or an error code.
  qint16 Commit();
  void Discard();
  QString Path() const;

 private:
  AtomicFile file_;
  QByteArray line_;  // the bytes of the line being written
  qint16 error_ = 0;
};
