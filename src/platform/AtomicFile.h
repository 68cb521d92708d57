#pragma once
// A file replaced whole or not at all. Every writer of the program's files
// goes through it:
//
//   AtomicFile file(path);
//   if (const qint16 error = file.Open()) return error;
//   file.Write(bytes);               // as often as needed
//   return file.Commit();            // 0, or the file error
//
// The bytes go to a temporary file beside `path` ("name.zrw~XXXXXX"). Each
// write to it is checked to its last byte, and Commit syncs the file to the disk
// and renames it over `path` only when all of that succeeded. Otherwise the
// temporary file is removed and `path` stays byte for byte as it was. After
// the first failure every call gives that same error, so a writer may check
// once, at Commit. An AtomicFile destroyed uncommitted leaves no trace.
//
// Device() lends the file to code that writes through a QIODevice (a
// QPdfWriter); its writes are checked the same way.

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

class AtomicFile {
 public:
  explicit AtomicFile(QString path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; 0 or the file error.
  qint16 Open();
  bool IsOpen() const;
  qint16 Write(const char* data, qsizetype size);
  qint16 Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  // Replaces the file; then removes the leftovers of earlier killed saves of it.
  qint16 Commit();
  // Drops what was written; the file stays as it was.
  void Cancel();
  // 0, or the first error.
  qint16 Error() const { return error_; }
  QIODevice& Device();
  // The file that Commit replaces (a link is followed to the file it names).
  const QString& Path() const { return path_; }

  // The marker between the file's name and the random part of a temporary name.
  static constexpr char kTemporaryMarker[] = ".zrw~";
  static constexpr int kRandomLength = 6;

  // For tests: while set, every AtomicFile accepts only so many bytes and
  // then fails as a full disk does (a short write, then the error), or fails
  // only when it is synced to the disk. A negative count accepts everything.
  struct Fault {
    qint64 bytesAccepted = -1;
    bool failSync = false;
    int error = 28;  // ENOSPC
  };
  static void InjectFault(const Fault& fault);
  static void ClearFault();

 private:
  class Device_;
  // Keeps the first error and removes the temporary file; returns the error.
  qint16 Fail(qint16 code);
  void Discard();
  qint16 Flush();
  qint16 WriteOut(const char* data, qsizetype size);

  QString path_;
  QString temporary_;
  int fd_ = -1;
  qint64 written_ = 0;  // bytes in the file so far
  QByteArray buffer_;   // bytes not yet in it
  qint16 error_ = 0;
  std::unique_ptr<Device_> device_;
};
