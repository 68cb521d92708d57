#pragma once
// File error codes with fixed numbers; the file dialog picks its messages by them.

#include <QFileDevice>
#include <QString>

namespace fileerr {
inline constexpr qint16 kOk = 0;
inline constexpr qint16 kFileNotFound = 53;
inline constexpr qint16 kDiskFull = 61;
inline constexpr qint16 kPastEndOfFile = 62;
inline constexpr qint16 kBadFileName = 64;
inline constexpr qint16 kDeviceUnavailable = 68;
inline constexpr qint16 kPermissionDenied = 70;
inline constexpr qint16 kPathFileAccess = 75;
inline constexpr qint16 kPathNotFound = 76;
inline constexpr qint16 kDeviceIO = 57;
inline constexpr qint16 kCancelled = 255;

// The one table from errno to the codes above.
qint16 FromErrno(int err);
// For a failed QFile/QSaveFile operation on `path`: looks at errno and at the
// path itself (missing directory, a directory where a file was expected).
qint16 FromFileDevice(const QFileDevice& file, const QString& path);
// Checks that `path` names a readable regular file: 0, 53, 75 (a directory), 70 ...
qint16 CheckReadableFile(const QString& path);

// A clear standard text for any code, used where a window has no message of its own.
QString StandardText(qint16 code);
}  // namespace fileerr
