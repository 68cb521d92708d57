/*
 * Writes a file by filling a temporary one in the same directory and renaming it over the target.
 * Open creates the temporary file, Write gathers small pieces in a buffer, and WriteOut passes
 * them to the system until every byte is taken. Commit flushes, syncs, closes and renames, in that
 * order. Failures while writing or committing go through Fail, which keeps the first error in
 * error_ and discards the temporary file, and later calls return that error.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "platform/FileErrors.h"
#include "platform/SaveLeftovers.h"

namespace {

// Longest name a directory entry can have.
constexpr qsizetype kMaxNameBytes = 255;
constexpr int kNameAttempts = 100;
// Bytes gathered before they go to the file.
constexpr qsizetype kBufferBytes = 64 * 1024;

// One setting for the whole process, so a fault set by a test reaches each AtomicFile.
std::optional<AtomicFile::Fault>& InjectedFault() {
  static std::optional<AtomicFile::Fault> fault;
  return fault;
}

QString RandomLetters() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString text;
  for (int i = 0; i < AtomicFile::kRandomLength; ++i)
    text += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return text;
}

// A missing directory is "path not found", not "file not found".
qint16 OpenErrorCode(int err) {
  return err == ENOENT ? fileerr::kPathNotFound : fileerr::FromErrno(err);
}

}  // namespace

// The file as a QIODevice: every write goes through AtomicFile::Write.
class AtomicFile::Device_ : public QIODevice {
 public:
  explicit Device_(AtomicFile& file) : file_(file) {}
  // Sequential means no seeking: bytes can only be added at the end, as Write does.
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Success may only mean that the bytes are in the buffer; an error in writing them out can
  // appear as late as Commit.
  qint64 writeData(const char* data, qint64 size) override {
    return file_.Write(data, static_cast<qsizetype>(size)) == 0 ? size : -1;
  }

 private:
  AtomicFile& file_;
};

// A rename over a symbolic link would replace the link itself, so the path is resolved to its
// target first. canonicalFilePath is empty when the target does not exist, and then the link's own
// text is used.
AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {
  const QFileInfo info(path_);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    path_ = target.isEmpty() ? info.symLinkTarget() : target;
  }
}

AtomicFile::~AtomicFile() { Cancel(); }

void AtomicFile::InjectFault(const Fault& fault) { InjectedFault() = fault; }

void AtomicFile::ClearFault() { InjectedFault().reset(); }

bool AtomicFile::IsOpen() const { return fd_ >= 0; }

qint16 AtomicFile::Fail(qint16 code) {
  // A failure with code 0 would read as success, so it becomes a device error.
  if (error_ == 0) error_ = code != 0 ? code : fileerr::kDeviceIO;
  Discard();  // the space the temporary file took is free again at once
  return error_;
}

qint16 AtomicFile::Open() {
  if (error_ != 0 || fd_ >= 0) return error_;
  const QFileInfo target(path_);
  const QString name = target.fileName();
  if (name.isEmpty() || target.isDir()) return error_ = fileerr::kPathFileAccess;
  const qsizetype nameBytes = QFile::encodeName(name).size();
  // The limit counts encoded bytes, not characters. The marker's sizeof includes its closing zero,
  // hence the - 1: 5 marker bytes and 6 random ones leave 244 for the name.
  if (nameBytes + qsizetype(sizeof kTemporaryMarker) - 1 + kRandomLength > kMaxNameBytes)
    return error_ = fileerr::kBadFileName;
  const QString stem =
      target.absolutePath() + QLatin1Char('/') + name + QLatin1String(kTemporaryMarker);
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    const QString candidate = stem + RandomLetters();
    // O_EXCL makes the call fail if the name exists, so no other file is overwritten; the loop
    // then draws new letters.
    const int fd = ::open(QFile::encodeName(candidate).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return error_ = OpenErrorCode(errno);
    }
    fd_ = fd;
    temporary_ = candidate;
  }
  if (fd_ < 0) return error_ = fileerr::kPathFileAccess;
  // The new file keeps the permissions of the one it replaces.
  struct stat old {};
  if (::stat(QFile::encodeName(path_).constData(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd_, old.st_mode & 07777);
  written_ = 0;
  return 0;
}

qint16 AtomicFile::Write(const char* data, qsizetype size) {
  if (error_ != 0) return error_;
  if (fd_ < 0) return error_ = fileerr::kPathFileAccess;
  if (size <= 0) return 0;
  // With 60000 bytes waiting, 10000 more would pass 65536, so the 60000 go out first and the 10000
  // start a new buffer.
  if (buffer_.size() + size > kBufferBytes && Flush() != 0) return error_;
  // A large piece skips the buffer. The buffer is empty by now, so the order of the bytes is kept.
  if (size >= kBufferBytes) return WriteOut(data, size);
  buffer_.append(data, size);
  return 0;
}

qint16 AtomicFile::Flush() {
  if (error_ != 0 || buffer_.isEmpty()) return error_;
  const qint16 error = WriteOut(buffer_.constData(), buffer_.size());
  buffer_.resize(0);  // keeps its storage
  return error;
}

qint16 AtomicFile::WriteOut(const char* data, qsizetype size) {
  const std::optional<Fault>& fault = InjectedFault();
  // The system may take fewer bytes than offered, so the loop goes on with the rest.
  while (size > 0) {
    qsizetype chunk = size;
    if (fault && fault->bytesAccepted >= 0) {
      // With 100 bytes accepted and 150 offered, the first round writes 100 and the second finds
      // no room and fails.
      const qint64 room = fault->bytesAccepted - written_;
      if (room <= 0) return Fail(fileerr::FromErrno(fault->error));
      chunk = static_cast<qsizetype>(qMin<qint64>(chunk, room));
    }
    const ssize_t n = ::write(fd_, data, static_cast<size_t>(chunk));
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(fileerr::FromErrno(errno));
    if (n == 0) return Fail(fileerr::kDeviceIO);
    data += n;
    size -= n;
    written_ += n;
  }
  return 0;
}

qint16 AtomicFile::Commit() {
  if (error_ != 0) {
    Cancel();
    return error_;
  }
  if (fd_ < 0) return error_ = fileerr::kPathFileAccess;
  if (Flush() != 0) return error_;
  const std::optional<Fault>& fault = InjectedFault();
  if (fault && fault->failSync) return Fail(fileerr::FromErrno(fault->error));
  // A full disk or a failing device may show itself only now.
  if (::fsync(fd_) != 0) return Fail(fileerr::FromErrno(errno));
  const int fd = fd_;
  // Cleared before closing, so that Discard does not close the same descriptor again if close
  // reports an error.
  fd_ = -1;
  if (::close(fd) != 0) return Fail(fileerr::FromErrno(errno));
  const QByteArray from = QFile::encodeName(temporary_);
  if (::rename(from.constData(), QFile::encodeName(path_).constData()) != 0)
    return Fail(fileerr::FromErrno(errno));
  // The temporary name is gone after the rename; forgetting it keeps a later Discard from trying
  // to unlink it.
  temporary_.clear();
  if (device_ && device_->isOpen()) device_->close();
  // The rename itself reaches the disk with its directory.
  const int dir = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target has already been replaced here, so trouble with the directory is not reported as a
  // failed save.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  RemoveSaveLeftovers(path_);
  return 0;
}

void AtomicFile::Cancel() {
  if (device_ && device_->isOpen()) device_->close();
  Discard();
}

// Works in any state and may be repeated, since each part is reset once released. After a
// successful Commit it finds nothing to remove.
void AtomicFile::Discard() {
  buffer_.clear();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.isEmpty()) {
    ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
  }
}

QIODevice& AtomicFile::Device() {
  if (!device_) device_ = std::make_unique<Device_>(*this);
  // The device opens only while the temporary file is open, so Open has to come before writing
  // through it. Unbuffered keeps Qt from holding back bytes that Commit would miss.
  if (!device_->isOpen() && fd_ >= 0) device_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return *device_;
}
