/*
 * Writes bytes through AtomicFile, where each step runs only if those before it returned 0, so a
 * failed write is never committed.
 */
#include "exchange/WholeFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  AtomicFile file(path);
  qint16 error = file.Open();
  if (error == 0) error = file.Write(bytes);
  if (error == 0) error = file.Commit();
  if (error == 0) return {};
  return path + QStringLiteral(": ") + fileerr::StandardText(error);
}
