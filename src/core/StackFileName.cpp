/*
 * Works out the name to propose for a save: the stack's own file name, or for a legacy stack or
 * one without a file, a new name matched against the directory's files.
 */
#include "core/StackFileName.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kLegacyExtension = QStringLiteral(".ZRS");
const QString kExtension = QStringLiteral(".ZRC");

QString MatchLetterCase(const QString& directory, const QString& proposal) {
  const QDir dir(directory);
  if (directory.isEmpty() || !dir.exists()) return proposal;
  QString match;
  int matches = 0;
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& file : files) {
    if (file.fileName().compare(proposal, Qt::CaseInsensitive) != 0 || !file.isFile()) continue;
    // An exact match wins even when names in other case were counted before it.
    if (file.fileName() == proposal) return proposal;
    match = file.fileName();
    ++matches;
  }
  // No match, or several, leaves the proposal as built.
  return matches == 1 ? match : proposal;
}

}  // namespace

QString ProposedSaveName(const QString& directory, const StackRecord& stack) {
  const QString& file = stack.FileName;
  if (file.isEmpty()) return MatchLetterCase(directory, stack.TrimmedName() + kExtension);
  // The same test by which the stack was read as a legacy stack.
  const qsizetype legacy = file.lastIndexOf(kLegacyExtension, -1, Qt::CaseInsensitive);
  if (legacy < 0) return file;
  // "Verbs.zrs" becomes "Verbs.ZRC", or "verbs.zrc" if that is the one match.
  return MatchLetterCase(directory, file.left(legacy) + kExtension);
}
