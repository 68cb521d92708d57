#include "core/StackFileWriter.h"

#include "platform/Codepage.h"
#include "platform/FileErrors.h"

StackFileWriter::StackFileWriter(const QString& path, qint16& error) : file_(path) {
  error_ = file_.Open();
  error = error_;
}

StackFileWriter::~StackFileWriter() { Discard(); }

bool StackFileWriter::IsOpen() const { return file_.IsOpen(); }

QString StackFileWriter::Path() const { return file_.Path(); }

qint16 StackFileWriter::WriteLine(const QString& line) {
  if (error_ != 0) return error_;
  if (!file_.IsOpen()) return error_ = fileerr::kPathFileAccess;
  line_.resize(0);  // keeps its storage for the next line
  codepage::AppendEncoded(line_, line);
  line_.append("\r\n", 2);
  return error_ = file_.Write(line_);
}

qint16 StackFileWriter::Commit() {
  if (!file_.IsOpen()) return error_ != 0 ? error_ : fileerr::kPathFileAccess;
  if (error_ != 0) {
    file_.Cancel();
    return error_;
  }
  return error_ = file_.Commit();
}

void StackFileWriter::Discard() { file_.Cancel(); }
