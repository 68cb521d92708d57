#pragma once
// KVTML 2, the XML of the desktop vocabulary trainers: identifiers (the
// languages), entries with one translation per identifier, and lessons that
// list entries. Read without loading any DTD and without entity
// declarations of the file's own; the file and each text are capped in size.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "exchange/CardSet.h"

struct KvtmlOptions {
  QString frontId;  // empty: the first identifier
  QString backId;   // empty: the second
};

inline constexpr qint64 kMaxKvtmlBytes = qint64(64) << 20;
inline constexpr qsizetype kMaxKvtmlText = qsizetype(1) << 20;

// The cards in lesson order, then entries that no lesson lists.
CardSet ReadKvtml(QIODevice& in, const KvtmlOptions& options, ExchangeReport& report);
// Two identifiers named by the Topic and "Back", one lesson named by the
// description that holds every card.
// What XML cannot hold (control characters) is left out and reported as a loss.
QByteArray WriteKvtml(const CardSet& cards, ExchangeReport& report);
