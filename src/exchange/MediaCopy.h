#pragma once
// The sounds and pictures of converted cards, copied from the folder where
// the input's media live to beside the output. A file of the same name
// that is already there is never replaced: the same bytes are fine, other
// bytes are reported and not copied.

#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/CardSet.h"

struct MediaCopyItem {
  QString from;
  QString to;
};

struct MediaPlan {
  QList<MediaCopyItem> copies;
};

// Which files to copy; a reference that leaves the media folder, a file
// that is missing and a clash are reported (the clash as a loss). With no
// media folder, only a note that the files are expected beside the output.
// `bareNames`: the target is a stack, which keeps file names only, of the
// kinds it holds.
MediaPlan PlanMediaCopies(const CardSet& cards, const QString& mediaDir, const QString& outDir,
                          bool bareNames, ExchangeReport& report);
// Copies atomically; returns the files written, failures in `messages`.
QStringList CopyMedia(const MediaPlan& plan, QStringList& messages);

// A reference read from a file as a path inside `dir`, or "" when it is
// absolute or climbs out of it.
QString PathInside(const QString& dir, const QString& reference);
