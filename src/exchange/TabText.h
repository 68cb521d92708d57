#pragma once
// Cards as tab- or comma-separated text: one card a row, front then back.
// Tab-separated files may start with note-export header lines
// ("#separator:", "#html:", "#columns:", "#notetype column:" ...).

#include <QByteArray>
#include <QIODevice>

#include "exchange/CardSet.h"

struct TabTextOptions {
  char separator = '\t';
  bool headerLines = true;  // "#..." lines at the start are read (tab-separated files)
  bool html = false;        // fields are HTML (also set by "#html:true")
  bool headerRow = false;   // the first row names the columns (comma-separated files)
};

// The separator named by an option or a "#separator:" line: one ASCII
// character or a name such as "tab", "comma", "semicolon"; 0 when neither.
char SeparatorByName(const QString& name);

CardSet ReadTabText(QIODevice& in, TabTextOptions options, ExchangeReport& report);

// Writes header lines when `options.headerLines` (HTML when asked or when a
// card has a sound or a picture); without HTML, media cannot be written and
// are reported as losses.
QByteArray WriteTabText(const CardSet& cards, TabTextOptions options, ExchangeReport& report);
