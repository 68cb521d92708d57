/*
 * Scans one directory for files whose names equal the proposal but for letter case; an existing
 * spelling wins only when it is the single candidate.
 */
#include "core/StackFileName.h"

#include <QDir>
#include <QFileInfo>

QString ProposedSaveName(const QString& directory, const QString& stackName) {
  const QString proposal = stackName + QStringLiteral(".ZRC");
  const QDir dir(directory);
  if (directory.isEmpty() || !dir.exists()) return proposal;
  QString match;
  int matches = 0;
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& file : files) {
    if (file.fileName().compare(proposal, Qt::CaseInsensitive) != 0 || !file.isFile()) continue;
    // An exact match ends the scan at once, whatever other spellings were counted before it.
    if (file.fileName() == proposal) return proposal;
    match = file.fileName();
    ++matches;
  }
  return matches == 1 ? match : proposal;
}
