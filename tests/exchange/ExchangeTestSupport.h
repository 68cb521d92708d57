/*
 * Feeds bytes to the readers through a memory buffer, compares the cards that come out, and starts
 * the real converter as a child process. A reader's error lands in the caller's report, so a test
 * must look there to tell a refused file from an empty one. The build must define ZERROW_FIXTURES
 * and ZERROW_CONVERT as string literals, since both go into QStringLiteral.
 */
#pragma once
// Helpers for the converter's tests: cards from bytes, cards compared side
// by side, and the converter program run as a user runs it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/CardSet.h"
#include "exchange/Kvtml.h"
#include "exchange/TabText.h"

// googletest finds this by argument-dependent lookup, so it has to stay in QString's own global
// namespace.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline QString FixturePath(const QString& name) {
  return QStringLiteral(ZERROW_FIXTURES "/") + name;
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline CardSet TabFromBytes(const QByteArray& bytes, TabTextOptions options,
                            ExchangeReport& report) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadTabText(buffer, options, report);
}

inline CardSet KvtmlFromBytes(const QByteArray& bytes, ExchangeReport& report,
                              const KvtmlOptions& options = {}) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadKvtml(buffer, options, report);
}

// A card as its two sides: text, sound, picture each.
using SidePair = BySide<ExchangeSide>;

// The count is asserted first because at() below must not go past the end. The assertion leaves
// only this helper; the calling test runs on.
inline void ExpectCards(const CardSet& set, const std::vector<SidePair>& expected) {
  ASSERT_EQ(set.cards.size(), qsizetype(expected.size()));
  for (size_t c = 0; c < expected.size(); ++c)
    for (Side s : kSides) {
      const ExchangeSide& got = set.cards.at(qsizetype(c)).sides[s];
      const ExchangeSide& want = expected[c][s];
      EXPECT_EQ(got.text, want.text) << "card " << c + 1 << " side " << SideName(s);
      EXPECT_EQ(got.sound, want.sound) << "card " << c + 1 << " side " << SideName(s);
      EXPECT_EQ(got.picture, want.picture) << "card " << c + 1 << " side " << SideName(s);
    }
}

inline void ExpectSameCards(const CardSet& a, const CardSet& b) {
  std::vector<SidePair> sides;
  for (const ExchangeCard& card : b.cards) sides.push_back(card.sides);
  ExpectCards(a, sides);
}

// Status -1 stands for a run that crashed, timed out or never started.
struct ConvertRun {
  int status = -1;
  QString err;
};

// The converter with these arguments, in `dir` as its working folder.
inline ConvertRun RunConverter(const QStringList& arguments, const QString& dir = QString(),
                               int timeoutMs = 30000) {
  QProcess process;
  if (!dir.isEmpty()) process.setWorkingDirectory(dir);
  process.start(QStringLiteral(ZERROW_CONVERT), arguments);
  ConvertRun run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Reaps the killed child, so the QProcess is not destroyed while it still runs.
    process.waitForFinished();
    run.err = QStringLiteral("(did not finish)");
    return run;
  }
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}
