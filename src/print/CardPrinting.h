#pragma once
// The printed card list: a bold heading with the stack's name, then one entry
// per card, the front at the margin and the back beside it from the middle of
// the page, or below it when it does not fit there. A text wider than its
// room goes on in further lines, and a card starts a new page when it would
// not end on this one.

#include <QString>
#include <functional>

#include "core/StackRecord.h"
#include "print/PrintSurface.h"

// The fonts, sizes and margin the print dialog hands over.
struct CardPrintSettings {
  QString frontFont;
  float frontSize = 0.0f;
  QString backFont;
  float backSize = 0.0f;
  double marginCount = 0.0;  // characters: widths of "h" in the front font
};

// Replaces every CR LF pair by one blank; a lone CR or LF stays.
void StripCrLf(QString& text);

// The page's derived measures (twips), from the front font at its size.
struct CardPageLayout {
  int width = 0;   // page width, whole twips, at most 32767
  int centre = 0;  // where a back text beside its front starts
  int hw = 0;      // width of "h" in the front font
  int margin = 0;  // where front texts start
  int indent = 0;  // where back texts below their front start
  // The margin count printed with: the one asked for, or the largest that
  // leaves a front text room before the back column.
  double marginCount = 0.0;
  bool marginReduced = false;
};
// Selects the front font on the surface and measures with it.
CardPageLayout MeasurePage(PrintSurface& surface, const CardPrintSettings& settings);

// Told, before anything is printed, the margin count printed with when the
// one asked for leaves no room on the page.
using MarginReducedNote = std::function<void(double asked, double used)>;

// Prints the stack on the surface and ends the document. Returns what
// EndDocument returned: false when the printer failed and nothing printed.
bool PrintCards(PrintSurface& surface, const StackRecord& stack, const CardPrintSettings& settings,
                const MarginReducedNote& marginReduced = {});
