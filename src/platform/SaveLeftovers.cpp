#include "platform/SaveLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qsizetype kSuffixLength = 6;

bool IsAsciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

}  // namespace

bool IsSaveLeftoverName(const QString& fileName, const QString& candidate) {
  if (fileName.isEmpty() || candidate.size() != fileName.size() + 1 + kSuffixLength) return false;
  if (!candidate.startsWith(fileName) || candidate.at(fileName.size()) != QLatin1Char('.'))
    return false;
  for (qsizetype i = fileName.size() + 1; i < candidate.size(); ++i)
    if (!IsAsciiLetterOrDigit(candidate.at(i))) return false;
  return true;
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
