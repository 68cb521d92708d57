#include "core/StackLineReader.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

// Where the next line feed from `from` on is, or -1: the C library's search
// without the layers of QByteArray's, which cost as much on a card line.
qsizetype LineEnd(const QByteArray& buffer, qsizetype from) {
  if (from >= buffer.size()) return -1;
  const char* const begin = buffer.constData();
  const void* const found = std::memchr(begin + from, '\n', size_t(buffer.size() - from));
  return found ? static_cast<const char*>(found) - begin : -1;
}

}  // namespace

StackLineReader::StackLineReader(const QString& path, qint16& error, Coding coding)
    : file_(path), lookForMark_(coding == Coding::MarkMeansUtf8) {
  // Only a regular file: a pipe or a device would block or never end. A
  // readable regular file, the usual case, is told by one look at it; any
  // other path is looked at again for the error that says why.
  const QFileInfo info(path);
  error = 0;
  if (!info.isFile() || !info.isReadable()) {
    error = fileerr::CheckReadableFile(path);
    if (error == 0) error = fileerr::kPathFileAccess;
  }
  if (error == 0) {
    errno = 0;
    if (!file_.open(QIODevice::ReadOnly)) {
      error = fileerr::FromFileDevice(file_, path);
      if (error == 0) error = fileerr::kPathFileAccess;
    }
  }
  error_ = error;
}

bool StackLineReader::ReadLine(QString& line, qint16& error) {
  QByteArrayView bytes;
  if (!ReadLineBytes(bytes, error)) return false;
  if (utf8_)
    line = codepage::DecodeUtf8(bytes, invalid_);
  else
    codepage::DecodeInto(bytes, line);
  return true;
}

void StackLineReader::TakeMark(QByteArrayView& bytes) {
  if (!lookForMark_) return;
  lookForMark_ = false;
  if (bytes.startsWith(QByteArrayView(codepage::kUtf8Mark, codepage::kUtf8MarkSize))) {
    utf8_ = true;
    bytes = bytes.sliced(codepage::kUtf8MarkSize);
  }
}

bool StackLineReader::ReadLineBytes(QByteArrayView& bytes, qint16& error) {
  if (AtEnd()) {
    if (error_ == 0) error_ = fileerr::kPastEndOfFile;
    error = error_;
    return false;
  }
  // Most lines lie whole in the piece read last: seen there at once.
  const qsizetype lineEnd = LineEnd(buffer_, next_);
  if (lineEnd >= 0 && lineEnd - next_ <= kMaxLineBytes) {
    bytes = QByteArrayView(buffer_.constData() + next_, lineEnd - next_);
    next_ = lineEnd + 1;
    if (bytes.endsWith('\r')) bytes.chop(1);
    TakeMark(bytes);
    return true;
  }
  // A line across pieces is put together. The file is read in pieces and a
  // line is kept to a length far beyond any the program writes, so a big
  // file of another kind cannot exhaust memory.
  joined_.clear();
  for (bool ended = false; !ended;) {
    if (next_ >= buffer_.size() && !FillBuffer()) break;
    const qsizetype pieceEnd = LineEnd(buffer_, next_);
    const qsizetype stop = pieceEnd < 0 ? buffer_.size() : pieceEnd;
    const qsizetype room = kMaxLineBytes - joined_.size();
    if (room > 0) joined_.append(buffer_.constData() + next_, qMin(stop - next_, room));
    next_ = pieceEnd < 0 ? buffer_.size() : pieceEnd + 1;
    ended = pieceEnd >= 0;
  }
  if (error_ != 0) {
    error = error_;
    return false;
  }
  bytes = joined_;
  if (bytes.endsWith('\r')) bytes.chop(1);
  TakeMark(bytes);
  return true;
}

bool StackLineReader::FillBuffer() {
  if (file_.atEnd()) return false;
  constexpr qsizetype kPiece = qsizetype(64) << 10;
  errno = 0;
  buffer_.resize(kPiece);  // the same storage each time
  const qint64 read = file_.read(buffer_.data(), kPiece);
  buffer_.resize(read > 0 ? read : 0);
  next_ = 0;
  if (file_.error() != QFileDevice::NoError || buffer_.isEmpty()) {
    error_ = fileerr::FromFileDevice(file_, file_.fileName());
    if (error_ == 0) error_ = fileerr::kDeviceIO;
    buffer_.clear();
    return false;
  }
  return true;
}

bool StackLineReader::AtEnd() const {
  return error_ != 0 || (next_ >= buffer_.size() && (!file_.isOpen() || file_.atEnd()));
}
