#pragma once
// The font names the font dialog offers: those the screen can show, and
// those of the current printer (on this system the same families).

#include <QStringList>

struct FontFamilies {
  QStringList screen;
  QStringList printer;
};

// Every family of the system's font database, for both, and the Topics'
// default font ("MS Sans Serif") where the system lacks it.
FontFamilies SystemFontFamilies();
