#include "authoring/MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "core/CardLine.h"
#include "platform/FileErrors.h"

namespace authoring {

namespace {

QStringList Extensions(MediaKind kind) {
  if (kind == MediaKind::Sound) return {QStringLiteral(".wav")};
  return {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif")};
}

// The directory part of a stored reference; empty for a bare name.
QString DirectoryOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QString();
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool SameDirectory(const QString& a, const QString& b) {
  if (QDir::cleanPath(a) == QDir::cleanPath(b)) return true;
  const QFileInfo left(a);
  const QFileInfo right(b);
  return left.exists() && right.exists() && left.canonicalFilePath() == right.canonicalFilePath();
}

constexpr qint64 kChunk = 64 * 1024;

bool SameBytes(const QString& a, const QString& b) {
  QFile left(a);
  QFile right(b);
  if (left.size() != right.size()) return false;
  if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly)) return false;
  while (!left.atEnd()) {
    const QByteArray chunk = left.read(kChunk);
    if (chunk.isEmpty() || chunk != right.read(chunk.size())) return false;
  }
  return right.atEnd();
}

}  // namespace

bool NameHoldsBlank(const QString& name) {
  const QString bare = BareFileName(name);
  return std::any_of(bare.begin(), bare.end(), [](QChar c) { return c.isSpace(); });
}

bool MediaNameFits(MediaKind kind, const QString& name) {
  if (name.isEmpty()) return true;
  // In the card line a blank ends the name: the part before it would be read as text.
  if (NameHoldsBlank(name)) return false;
  const QStringList extensions = Extensions(kind);
  return std::any_of(extensions.begin(), extensions.end(), [&name](const QString& extension) {
    return name.endsWith(extension, Qt::CaseInsensitive);
  });
}

QString MediaNameRefusal(MediaKind kind, const QString& name) {
  if (NameHoldsBlank(name))
    return QStringLiteral(
               "A card's sound or picture file name cannot hold a blank.\n\"%1\" is not kept.")
        .arg(name);
  if (kind == MediaKind::Sound)
    return QStringLiteral("A card's sound must be a .wav file.\n\"%1\" is not kept.").arg(name);
  return QStringLiteral("A card's picture must be a .bmp, .jpg or .gif file.\n\"%1\" is not kept.")
      .arg(name);
}

std::vector<MediaCopy> MediaToCopy(const StackRecord& stack, const QString& directory) {
  std::vector<MediaCopy> copies;
  const int count = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  QString target = directory;
  if (!target.endsWith(QLatin1Char('/'))) target += QLatin1Char('/');
  const auto consider = [&](MediaKind kind, const QString& path) {
    const QString folder = DirectoryOf(path);
    if (folder.isEmpty() || SameDirectory(folder, target)) return;
    if (std::any_of(copies.begin(), copies.end(),
                    [&path](const MediaCopy& copy) { return copy.from == path; }))
      return;
    if (!QFileInfo(path).isFile()) return;
    copies.push_back({kind, path, target + BareFileName(path)});
  };
  for (int n = 1; n <= count; ++n) {
    const auto card = static_cast<size_t>(n);
    for (Side side : kSides) {
      consider(MediaKind::Picture, stack.Picture[card][side]);
      consider(MediaKind::Sound, stack.Sound[card][side]);
    }
  }
  return copies;
}

CopyTarget CheckCopyTarget(const MediaCopy& copy) {
  const QFileInfo target(copy.to);
  if (!target.exists() && !target.isSymLink()) return CopyTarget::Free;
  if (target.isFile() && SameBytes(copy.from, copy.to)) return CopyTarget::SameFile;
  return CopyTarget::OtherFile;
}

qint16 CopyMediaFile(const MediaCopy& copy) {
  if (QFileInfo(copy.to).isDir()) return fileerr::kPathFileAccess;
  QFile source(copy.from);
  if (!source.open(QIODevice::ReadOnly)) return fileerr::FromFileDevice(source, copy.from);
  QSaveFile target(copy.to);
  if (!target.open(QIODevice::WriteOnly)) return fileerr::FromFileDevice(target, copy.to);
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kChunk);
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
      target.cancelWriting();
      return fileerr::FromFileDevice(source, copy.from);
    }
    if (target.write(chunk) != chunk.size()) {
      const qint16 error = fileerr::FromFileDevice(target, copy.to);
      target.cancelWriting();
      return error != 0 ? error : fileerr::kDeviceIO;
    }
  }
  // A write that failed only when its buffer reached the disk shows here.
  if (!target.flush() || target.error() != QFileDevice::NoError) {
    const qint16 error = fileerr::FromFileDevice(target, copy.to);
    target.cancelWriting();
    return error != 0 ? error : fileerr::kDeviceIO;
  }
  if (!target.commit()) {
    const qint16 error = fileerr::FromFileDevice(target, copy.to);
    return error != 0 ? error : fileerr::kDeviceIO;
  }
  return 0;
}

void PointCardsAtCopy(StackRecord& stack, const MediaCopy& copy) {
  CardSides& sides = copy.kind == MediaKind::Sound ? stack.Sound : stack.Picture;
  const int count = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  for (int n = 1; n <= count; ++n)
    for (QString& reference : sides[static_cast<size_t>(n)])
      if (reference == copy.from) reference = copy.to;
}

CopyTally CopyMediaBesideStack(StackRecord& stack, const QString& directory,
                               const CopyDialogue& dialogue) {
  CopyTally tally;
  for (const MediaCopy& copy : MediaToCopy(stack, directory)) {
    const CopyTarget target = CheckCopyTarget(copy);
    if (target == CopyTarget::SameFile) {
      PointCardsAtCopy(stack, copy);
      continue;
    }
    if (target == CopyTarget::OtherFile && !dialogue.replace(copy)) continue;
    const qint16 error = CopyMediaFile(copy);
    if (error != 0) {
      dialogue.failed(copy, error);
      continue;
    }
    PointCardsAtCopy(stack, copy);
    ++(copy.kind == MediaKind::Picture ? tally.pictures : tally.sounds);
  }
  return tally;
}

QString CopyReport(const CopyTally& tally) {
  const auto count = [](int n, const char* one) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(one)).arg(n == 1 ? "" : "s");
  };
  QStringList parts;
  if (tally.pictures > 0) parts << count(tally.pictures, "picture");
  if (tally.sounds > 0) parts << count(tally.sounds, "sound");
  if (parts.isEmpty()) return QString();
  const bool one = tally.pictures + tally.sounds == 1;
  return parts.join(QStringLiteral(" and ")) +
         (one ? QStringLiteral(" was copied beside the stack")
              : QStringLiteral(" were copied beside the stack"));
}

}  // namespace authoring
