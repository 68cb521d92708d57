#pragma once
// Cards on their way between formats: two sides of text, sound and picture,
// with where each card came from, so that every report can name it.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/Side.h"

struct ExchangeSide {
  QString text;     // line breaks as CR LF
  QString sound;    // the reference as the source gave it (a name or a relative path)
  QString picture;  // likewise
};

struct ExchangeCard {
  BySide<ExchangeSide> sides;
  int line = 0;  // line of the source where the card starts, 0 unknown
};

// The most cards a file may hold (a thousand stacks' worth and more), so
// that no file of short rows fills the memory.
inline constexpr qsizetype kMaxExchangeCards = 100000;

struct CardSet {
  QString topic;        // empty: the source holds none
  QString description;  // likewise
  QList<ExchangeCard> cards;
};

// What a reader or a writer has to say. An error means nothing may be
// written; losses are what the target cannot hold (the conversion stops
// unless they are accepted); notes are said and change nothing.
struct ExchangeReport {
  QString error;
  QStringList losses;
  QStringList notes;

  bool Failed() const { return !error.isEmpty(); }
};
