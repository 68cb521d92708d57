#pragma once
// Cards to and from this program's stack files: reading .zrc (and legacy
// .zrs) into cards, and checking and writing cards as .zrc stacks, which
// hold at most 300 cards, 256 characters a text and 64 of a description,
// one .wav sound and one .bmp, .jpg or .gif picture a side.

#include <QString>
#include <QStringList>

#include "exchange/CardSet.h"

CardSet ReadStackCards(const QString& path, ExchangeReport& report);
CardSet ReadLegacyStackCards(const QString& path, ExchangeReport& report);

// The cards as a stack holds them, with a loss reported for each thing
// that had to change: a text cut, a character or a media kind the stack
// cannot hold, a text that would read back otherwise. Media become bare
// file names. Cards past 300 are kept: they go to further stacks.
CardSet FitToStack(const CardSet& cards, ExchangeReport& report);

// The one file for up to 300 cards, else name-1.zrc, name-2.zrc, ...
QStringList StackFileNames(const QString& path, qsizetype cardCount);
// Writes fitted cards, 300 to a file, all or none; "" or the failure.
QString WriteStackFiles(const QStringList& paths, const CardSet& fitted);

bool StackHoldsSound(const QString& name);
bool StackHoldsPicture(const QString& name);
