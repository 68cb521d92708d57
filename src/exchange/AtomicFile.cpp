/*
 * Saves bytes through QSaveFile and turns a failure to open, write or commit into one message; the
 * reason is read from the file before the write is cancelled.
 */
#include "exchange/AtomicFile.h"

#include <QSaveFile>

#include "platform/FileErrors.h"

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  const auto failed = [&]() {
    const QString why = fileerr::StandardText(fileerr::FromFileDevice(file, path));
    file.cancelWriting();
    return path + QStringLiteral(": ") + why;
  };
  if (!file.open(QIODevice::WriteOnly)) return failed();
  if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) return failed();
  if (!file.commit()) return failed();
  return {};
}
