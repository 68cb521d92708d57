/*
 * Gathers the lines of a stack file in memory and passes them to an AtomicFile in one write at
 * Commit. Lines are encoded in the code page until one does not fit; then the whole buffer becomes
 * UTF-8. The first error is kept in error_ and returned by later calls.
 */
#include "core/StackFileWriter.h"

#include "platform/Codepage.h"
#include "platform/FileErrors.h"

StackFileWriter::StackFileWriter(const QString& path, qint16& error, bool utf8) : file_(path) {
  error_ = file_.Open();
  if (error_ == 0 && utf8) {
    utf8_ = true;
    bytes_.append(codepage::kUtf8Mark, codepage::kUtf8MarkSize);
  }
  error = error_;
}

StackFileWriter::~StackFileWriter() { Discard(); }

bool StackFileWriter::IsOpen() const { return file_.IsOpen(); }

QString StackFileWriter::Path() const { return file_.Path(); }

qint16 StackFileWriter::WriteLine(const QString& line) {
  if (error_ != 0) return error_;
  if (!file_.IsOpen()) return error_ = fileerr::kPathFileAccess;
  const qsizetype start = bytes_.size();
  if (!utf8_ && !codepage::AppendEncoded(bytes_, line)) {
    // Drops whatever the failed attempt added, since the switch decodes the whole buffer.
    bytes_.truncate(start);
    SwitchToUtf8();
  }
  // Not an else: the line that caused the switch is added here, after the earlier ones.
  if (utf8_) codepage::AppendUtf8(bytes_, line);
  bytes_.append("\r\n", 2);
  return 0;
}

void StackFileWriter::SwitchToUtf8() {
  // The code page's bytes decode to the very characters written.
  utf8_ = true;
  QByteArray bytes(codepage::kUtf8Mark, codepage::kUtf8MarkSize);
  codepage::AppendUtf8(bytes, codepage::Decode(bytes_));
  bytes_ = std::move(bytes);
}

qint16 StackFileWriter::Commit() {
  if (!file_.IsOpen()) return error_ != 0 ? error_ : fileerr::kPathFileAccess;
  if (error_ == 0) error_ = file_.Write(bytes_);
  if (error_ != 0) {
    file_.Cancel();
    return error_;
  }
  return error_ = file_.Commit();
}

void StackFileWriter::Discard() { file_.Cancel(); }
