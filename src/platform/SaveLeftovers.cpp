#include "platform/SaveLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"

namespace {

constexpr qsizetype kSuffixLength = 6;
// Random letters of both cases: a name with fewer capitals or fewer small
// letters than this reads like a word ("backup", "Backup", "BACKUP") and may
// be the user's own copy, which is never removed. Some leftovers stay.
constexpr int kLeastOfEachCase = 2;

bool IsAsciiLetterOrDigit(char16_t u) {
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// The names AtomicFile gives its temporary files: nobody else uses the marker.
bool IsOurTemporaryName(const QString& fileName, const QString& candidate) {
  const QLatin1String marker(AtomicFile::kTemporaryMarker);
  if (candidate.size() != fileName.size() + marker.size() + AtomicFile::kRandomLength) return false;
  if (!candidate.startsWith(fileName) ||
      QStringView(candidate).mid(fileName.size(), marker.size()) != marker)
    return false;
  for (qsizetype i = fileName.size() + marker.size(); i < candidate.size(); ++i)
    if (!IsAsciiLetterOrDigit(candidate.at(i).unicode())) return false;
  return true;
}

}  // namespace

bool IsSaveLeftoverName(const QString& fileName, const QString& candidate) {
  if (fileName.isEmpty()) return false;
  if (IsOurTemporaryName(fileName, candidate)) return true;
  if (candidate.size() != fileName.size() + 1 + kSuffixLength) return false;
  if (!candidate.startsWith(fileName) || candidate.at(fileName.size()) != QLatin1Char('.'))
    return false;
  int capitals = 0;
  int small = 0;
  for (qsizetype i = fileName.size() + 1; i < candidate.size(); ++i) {
    const char16_t u = candidate.at(i).unicode();
    if (u >= u'A' && u <= u'Z')
      ++capitals;
    else if (u >= u'a' && u <= u'z')
      ++small;
    else
      return false;
  }
  return capitals >= kLeastOfEachCase && small >= kLeastOfEachCase;
}

void RemoveSaveLeftovers(const QString& path) {
  const QFileInfo target(path);
  const QString name = target.fileName();
  if (name.isEmpty()) return;
  const QDir dir = target.absoluteDir();
  const QStringList candidates =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& candidate : candidates) {
    if (!IsSaveLeftoverName(name, candidate)) continue;
    const QString leftover = dir.filePath(candidate);
    struct stat info {};
    if (::lstat(QFile::encodeName(leftover).constData(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    QFile::remove(leftover);
  }
}
