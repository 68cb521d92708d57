#include "core/StackFileWriter.h"

#include <cerrno>

#include "platform/Codepage.h"
#include "platform/FileErrors.h"
#include "platform/SaveLeftovers.h"

namespace {

// A failure is never reported as success, whatever errno said.
qint16 FailureCode(const QFileDevice& file, qint16 fallback) {
  const qint16 code = fileerr::FromFileDevice(file, file.fileName());
  return code != 0 ? code : fallback;
}

}  // namespace

StackFileWriter::StackFileWriter(const QString& path, qint16& error, bool utf8) : file_(path) {
  errno = 0;
  if (!file_.open(QIODevice::WriteOnly)) error_ = FailureCode(file_, fileerr::kPathFileAccess);
  if (error_ == 0 && utf8) {
    utf8_ = true;
    const QByteArrayView mark(codepage::kUtf8Mark, codepage::kUtf8MarkSize);
    if (file_.write(mark.data(), mark.size()) != mark.size())
      error_ = FailureCode(file_, fileerr::kDeviceIO);
  }
  error = error_;
}

StackFileWriter::~StackFileWriter() { Discard(); }

bool StackFileWriter::IsOpen() const { return file_.isOpen(); }

QString StackFileWriter::Path() const { return file_.fileName(); }

qint16 StackFileWriter::WriteLine(const QString& line) {
  if (error_ != 0) return error_;
  if (!file_.isOpen()) return error_ = fileerr::kPathFileAccess;
  line_.resize(0);  // keeps its storage for the next line
  if (!utf8_) {
    if (codepage::AppendEncoded(line_, line)) {
      written_.append(line_);
      written_.append("\r\n", 2);
    } else if (SwitchToUtf8() != 0) {
      return error_;
    }
  }
  if (utf8_) {
    line_.resize(0);
    codepage::AppendUtf8(line_, line);
  }
  line_.append("\r\n", 2);
  errno = 0;
  if (file_.write(line_) != line_.size()) error_ = FailureCode(file_, fileerr::kDeviceIO);
  return error_;
}

qint16 StackFileWriter::SwitchToUtf8() {
  // The code page's bytes decode to the very characters written, and their
  // UTF-8 after the mark is longer, so it covers every byte written before.
  utf8_ = true;
  QByteArray bytes(codepage::kUtf8Mark, codepage::kUtf8MarkSize);
  codepage::AppendUtf8(bytes, codepage::Decode(written_));
  written_.clear();
  errno = 0;
  if (!file_.seek(0) || file_.write(bytes) != bytes.size())
    error_ = FailureCode(file_, fileerr::kDeviceIO);
  return error_;
}

qint16 StackFileWriter::Commit() {
  if (!file_.isOpen()) return error_ != 0 ? error_ : fileerr::kPathFileAccess;
  if (error_ != 0) {
    file_.cancelWriting();
    file_.commit();
    return error_;
  }
  errno = 0;
  if (!file_.commit()) error_ = FailureCode(file_, fileerr::kDeviceIO);
  if (error_ == 0) RemoveSaveLeftovers(file_.fileName());
  return error_;
}

void StackFileWriter::Discard() {
  if (file_.isOpen()) {
    file_.cancelWriting();
    file_.commit();
  }
}
