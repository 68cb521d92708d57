#pragma once
// The font names the font dialog offers: those the screen can show, and
// those of the current printer (on this system the same families).

#include <QStringList>

struct FontFamilies {
  QStringList screen;
  QStringList printer;
};

// Every family of the system's font database, each once under its plain
// name, for both, and the Topics' default font ("MS Sans Serif") where the
// system lacks it.
FontFamilies SystemFontFamilies();

// A family without the foundry the font database adds where two foundries
// make a family of the same name: "Nimbus Sans [urw]" is "Nimbus Sans".
QString PlainFamilyName(const QString& family);
// The families under their plain names, each once (the first spelling of a
// name that differs only in case), in their order.
QStringList PlainFamilyNames(const QStringList& families);

// True for a font the printer has and the screen does not: its preview
// cannot be shown. A font neither has (a name only the settings file knows)
// is drawn on the screen by a substitute, as everywhere else.
bool IsPrinterFontOnly(const FontFamilies& fonts, const QString& family);
