/*
 * Copies the media files that cards refer to, in two steps. PlanMediaCopies resolves each
 * reference at both ends through PathInside, compares with what is already there, and puts what it
 * will not copy into the report; it writes no files. CopyMedia then carries out the plan and
 * returns the files it wrote.
 */
#include "exchange/MediaCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/CardLine.h"
#include "exchange/StackCards.h"
#include "exchange/WholeFile.h"

namespace {

// A file that cannot be opened counts as different, so the planner reports a clash rather than
// taking the two for equal.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  while (!fa.atEnd()) {
    const QByteArray x = fa.read(1 << 16);
    if (x != fb.read(x.size())) return false;
  }
  return true;
}

}  // namespace

QString PathInside(const QString& dir, const QString& reference) {
  if (reference.isEmpty() || QDir::isAbsolutePath(reference) || reference.contains(u'\\'))
    return {};
  // Compared part by part: "a//b.wav" becomes "a/b.wav" inside the folder and "a..b.wav" is an
  // ordinary name, but "../b.wav" is refused.
  const QStringList parts = reference.split(u'/', Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.contains(QStringLiteral(".."))) return {};
  return QDir(dir).filePath(parts.join(u'/'));
}

MediaPlan PlanMediaCopies(const CardSet& cards, const QString& mediaDir, const QString& outDir,
                          bool bareNames, ExchangeReport& report) {
  MediaPlan plan;
  bool anyMedia = false;
  QHash<QString, QString> planned;  // where to, from where
  for (qsizetype c = 0; c < cards.cards.size(); ++c) {
    for (Side s : kSides) {
      const ExchangeSide& side = cards.cards.at(c).sides[s];
      for (const bool sound : {true, false}) {
        const QString& reference = sound ? side.sound : side.picture;
        if (reference.isEmpty()) continue;
        // A kind the stack cannot hold is reported by the fitting.
        if (bareNames && !(sound ? StackHoldsSound(reference) : StackHoldsPicture(reference)))
          continue;
        // Set before the folder is checked, because the closing note is for cards with media and
        // no folder given.
        anyMedia = true;
        if (mediaDir.isEmpty()) continue;
        const QString card =
            QStringLiteral("card %1: %2 ").arg(c + 1).arg(QLatin1String(SideName(s)));
        const QString from = PathInside(mediaDir, reference);
        // The source keeps its folders while a stack's target loses them.
        const QString to = PathInside(outDir, bareNames ? BareFileName(reference) : reference);
        if (from.isEmpty() || to.isEmpty()) {
          report.losses.append(card + reference +
                               QStringLiteral(" not copied: outside the media folder"));
          continue;
        }
        if (!QFileInfo(from).isFile()) {
          report.notes.append(card + reference + QStringLiteral(" is not in ") + mediaDir);
          continue;
        }
        // Earlier plans are checked before the disk, since their files are not written yet and
        // exists() would miss them. A file that two cards share is planned once, without a report.
        const auto earlier = planned.constFind(to);
        if (earlier != planned.constEnd()) {
          // Two folders' files of one name meet in the stack's folder.
          if (*earlier != from && !SameBytes(*earlier, from))
            report.losses.append(card + reference +
                                 QStringLiteral(" not copied: another card's file of that "
                                                "name goes there"));
          continue;
        }
        // An identical file already in place needs neither a copy nor a message.
        if (QFileInfo::exists(to)) {
          if (!SameBytes(from, to))
            report.losses.append(card + reference + QStringLiteral(" not copied: ") + to +
                                 QStringLiteral(" exists and differs"));
          continue;
        }
        planned.insert(to, from);
        plan.copies.append({from, to});
      }
    }
  }
  if (anyMedia && mediaDir.isEmpty())
    report.notes.append(
        QStringLiteral("the cards name sounds or pictures, expected beside the output "
                       "(--media DIR copies them there)"));
  return plan;
}

// One failure does not stop the rest; the result lists just the files that were written.
QStringList CopyMedia(const MediaPlan& plan, QStringList& messages) {
  QStringList written;
  for (const MediaCopyItem& item : plan.copies) {
    QFile in(item.from);
    if (!in.open(QIODevice::ReadOnly)) {
      messages.append(item.from + QStringLiteral(": ") + in.errorString());
      continue;
    }
    // A reference may name folders of its own, which need not exist beside the output yet.
    QDir().mkpath(QFileInfo(item.to).absolutePath());
    const QString failure = WriteFileAtomically(item.to, in.readAll());
    if (failure.isEmpty())
      written.append(item.to);
    else
      messages.append(failure);
  }
  return written;
}
