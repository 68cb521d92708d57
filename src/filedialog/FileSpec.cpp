/*
 * Decides what the stack file dialog lists and what a typed name means, asking the file system
 * each time and keeping no state between calls. CheckTypedName splits a text into a directory and
 * a last part, settles which kind it is, and ends by testing the directory with
 * CheckListableDirectory. MatchingFiles filters a directory through MatchesPattern, which builds
 * on WildcardMatch.
 */
#include "filedialog/FileSpec.h"

#include <dirent.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/FileErrors.h"

namespace filespec {

namespace {

// Classic '*' and '?' matching with one step of backtracking per '*'.
bool WildcardMatch(const QString& name, const QString& pattern) {
  // starP and starN hold the last '*' and where its run ends in the name. With "*.ZRC" against
  // "A.B.ZRC" the first dot fits but "B" fails against "Z", so the star takes one more character
  // and matching resumes behind it, until it covers "A.B".
  qsizetype n = 0, p = 0, starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern.at(p) == QLatin1Char('?') ||
                               (pattern.at(p) != QLatin1Char('*') &&
                                pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded()))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
      starP = p++;
      starN = n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) ++p;
  // Stars left at the end may stand for nothing; any other rest means the name was too short.
  return p == pattern.size();
}

void SortCaseBlind(QStringList& names) {
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int blind = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case still get a fixed order, which std::sort alone does not
    // promise.
    return blind != 0 ? blind < 0 : a < b;
  });
}

bool TooLong(const QString& text, qsizetype limit) {
  // Measured in encoded bytes, as the system's limits are, not in characters.
  return QFile::encodeName(text).size() > limit;
}

}  // namespace

bool MatchesPattern(const QString& name, const QString& pattern) {
  if (WildcardMatch(name, pattern)) return true;
  // "STACK" fails against "*.*" for want of a dot, then matches the "*" left after chopping two
  // characters.
  return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')) &&
         WildcardMatch(name, pattern.chopped(2));
}

bool HasWildcard(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

QStringList MatchingFiles(const QString& directory, const QString& pattern) {
  QStringList names;
  const QStringList all = QDir(directory).entryList(QDir::Files);
  for (const QString& name : all) {
    if (MatchesPattern(name, pattern)) names.append(name);
  }
  SortCaseBlind(names);
  return names;
}

QStringList Subdirectories(const QString& directory) {
  QStringList names = QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  SortCaseBlind(names);
  return names;
}

QStringList PathChain(const QString& directory) {
  QStringList chain{QStringLiteral("/")};
  QString path;
  const QStringList parts = QDir::cleanPath(directory).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    path += QLatin1Char('/') + part;
    chain.append(path);
  }
  return chain;
}

QString JoinPath(const QString& directory, const QString& name) {
  if (directory.endsWith(QLatin1Char('/'))) return directory + name;
  return directory + QLatin1Char('/') + name;
}

QString ActFileText(const QString& path, const QString& pattern) { return JoinPath(path, pattern); }

qint16 CheckListableDirectory(const QString& directory) {
  const QFileInfo info(directory);
  if (!info.exists() || !info.isDir()) return fileerr::kPathNotFound;
  const QByteArray encoded = QFile::encodeName(directory);
  DIR* handle = ::opendir(encoded.constData());
  if (handle == nullptr) {
    // errno is copied at once, before another call can change it.
    const int err = errno;
    return err == ENOENT ? fileerr::kPathNotFound : fileerr::FromErrno(err);
  }
  ::closedir(handle);
  // Listing alone is not enough: opening a file needs search permission too.
  if (::access(encoded.constData(), X_OK) != 0) return fileerr::FromErrno(errno);
  return fileerr::kOk;
}

TypedName CheckTypedName(const QString& text, const QString& listPath) {
  TypedName typed;
  if (text.isEmpty()) return typed;
  if (text.contains(QChar(0))) {
    typed.error = fileerr::kBadFileName;
    return typed;
  }
  const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    if (TooLong(part, NAME_MAX)) {
      typed.error = fileerr::kBadFileName;
      return typed;
    }
  }
  const QString full = text.startsWith(QLatin1Char('/')) ? text : JoinPath(listPath, text);
  // PATH_MAX counts the closing null byte, so the path itself gets one byte less.
  if (TooLong(full, PATH_MAX - 1)) {
    typed.error = fileerr::kBadFileName;
    return typed;
  }

  const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
  const QString last = full.mid(slash + 1);
  // For "/A.ZRC" the slash is at 0 and left(0) would be empty, so the root is named outright.
  const QString directoryPart =
      QDir::cleanPath(slash == 0 ? QStringLiteral("/") : full.left(slash));
  const QString cleanFull = QDir::cleanPath(full);
  // Tested first, so a last part with '*' or '?' is a pattern even where a directory has that very
  // name.
  if (HasWildcard(last)) {
    typed.kind = TypedName::Kind::Pattern;
    typed.directory = directoryPart;
    typed.filePart = last;
  } else if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..") ||
             QFileInfo(cleanFull).isDir()) {
    typed.kind = TypedName::Kind::Directory;
    typed.directory = cleanFull;
  } else {
    // The file need not exist: a name for saving is new, and only its directory is checked below.
    typed.kind = TypedName::Kind::File;
    typed.directory = directoryPart;
    typed.filePart = last;
  }
  typed.error = CheckListableDirectory(typed.directory);
  return typed;
}

}  // namespace filespec
