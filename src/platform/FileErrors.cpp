/*
 * Turns failed file operations into the fixed numeric codes, and those codes into text. A failure
 * is judged by the shape of its path first, then by the device's permission error, then by the
 * errno it left behind, and last by the device's other errors. The check made before reading
 * shares the path test but needs no open file.
 */
#include "platform/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace fileerr {

namespace {

// What the path alone tells: a name longer than any directory holds, or a
// directory that is missing.
qint16 PathShapeError(const QFileInfo& info) {
  // Counted in encoded bytes, not characters: in UTF-8 a name of 200 two-byte letters makes 400
  // and is refused.
  if (info.fileName().toLocal8Bit().size() > 255) return kBadFileName;
  if (!info.absoluteDir().exists()) return kPathNotFound;
  return kOk;
}

}  // namespace

qint16 FromErrno(int err) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EISDIR: return kPathFileAccess;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return kBadFileName;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EIO: return kDeviceIO;
    case ENXIO:
    case ENODEV: return kDeviceUnavailable;
    case EBUSY:
    case ETXTBSY: return kPathFileAccess;
    default: return kPathFileAccess;
  }
}

qint16 FromFileDevice(const QFileDevice& file, const QString& path) {
  // Taken before the path checks below, whose own system calls may change errno. It must still be
  // the failed operation's value on entry: an older one left standing would be taken for the
  // cause.
  const int saved = errno;
  const QFileInfo info(path);
  if (const qint16 shape = PathShapeError(info)) return shape;
  if (info.isDir()) return kPathFileAccess;
  // Called only after a failure, so it never answers 0, even when neither
  // errno nor the device says what went wrong.
  if (file.error() == QFileDevice::PermissionsError) return kPermissionDenied;
  if (saved != 0) return FromErrno(saved);
  switch (file.error()) {
    case QFileDevice::ResourceError: return kDiskFull;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return kDeviceIO;
    default: break;
  }
  // Reached with errno 0 and a device error outside the cases above: 75 when the path exists, 53
  // when it doesn't.
  return info.exists() ? kPathFileAccess : kFileNotFound;
}

qint16 CheckReadableFile(const QString& path) {
  const QFileInfo info(path);
  if (const qint16 shape = PathShapeError(info)) return shape;
  // A missing directory has already given 76, so 53 here means that only the file is missing.
  if (!info.exists()) return kFileNotFound;
  if (info.isDir()) return kPathFileAccess;
  if (!info.isReadable()) return kPermissionDenied;
  return kOk;
}

QString StandardText(qint16 code) {
  switch (code) {
    case kOk: return QStringLiteral("No error.");
    case kFileNotFound: return QStringLiteral("File not found");
    case kDeviceIO: return QStringLiteral("Device I/O error");
    case kDiskFull: return QStringLiteral("Disk full");
    case kPastEndOfFile: return QStringLiteral("Input past end of file");
    case kBadFileName: return QStringLiteral("Bad file name");
    case kDeviceUnavailable: return QStringLiteral("Device unavailable");
    case kPermissionDenied: return QStringLiteral("Permission denied");
    case kPathFileAccess: return QStringLiteral("Path/File access error");
    case kPathNotFound: return QStringLiteral("Path not found");
    case kCancelled: return QStringLiteral("Cancelled");
    default: return QStringLiteral("File error %1").arg(code);
  }
}

}  // namespace fileerr
