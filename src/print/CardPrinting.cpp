#include "print/CardPrinting.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace {

constexpr int kLargestPageWidth = 32767;
constexpr int kBottomReserve = 720;  // half an inch above the bottom
constexpr int kBesideGap = 200;      // a back text beside its front keeps this clear of the centre
constexpr int kHeadingGapLines = 3;

// Far beyond any page, and small enough that sums of a few never overflow.
constexpr long long kTwipsLimit = 1 << 28;

int WholeTwips(double twips) {
  return static_cast<int>(std::clamp(RoundHalfEven(twips), -kTwipsLimit, kTwipsLimit));
}

PrintFont FontOf(const QString& name, float size) { return PrintFont{name, size, false}; }

void PrintHeading(PrintSurface& surface, const CardPageLayout& page, const StackRecord& stack) {
  PrintFont bold = surface.Font();
  bold.bold = true;
  surface.SetFont(bold);
  surface.EndLine();
  const QString name = stack.TrimmedName();
  surface.SetCurrentX(page.centre - WholeTwips(surface.TextWidth(name)) / 2);
  surface.Print(name);
  surface.EndLine();
  for (int i = 0; i < kHeadingGapLines; ++i) surface.EndLine();
  bold.bold = false;
  surface.SetFont(bold);
}

// Ends the line that holds a front text, with the back font selected. The
// line advances as the back font does, or as the front font when that is
// taller, so that the next line does not print over a large front text.
void EndFrontLine(PrintSurface& surface, const PrintFont& front, double frontLine) {
  if (frontLine <= surface.LineHeight()) {
    surface.EndLine();
    return;
  }
  const PrintFont back = surface.Font();
  surface.SetFont(front);
  surface.EndLine();
  surface.SetFont(back);
}

// The back text goes below its front: on one line at the indent, or split in
// two halves by character count when it is wider than the whole page allows.
void PrintBackBelow(PrintSurface& surface, const CardPageLayout& page, const QString& stored,
                    const QString& back, int width, const PrintFont& front, double frontLine) {
  EndFrontLine(surface, front, frontLine);
  surface.SetCurrentX(page.indent);
  if (width > 2 * page.centre - 2 * kBesideGap) {
    // Half of the stored text's length, its line breaks counted as two
    // characters each, though back holds one blank for each of them.
    const qsizetype n = stored.size() / 2;
    surface.Print(back.left(n));
    surface.EndLine();
    surface.SetCurrentX(page.indent);
    surface.Print(back.mid(n));
  } else {
    surface.Print(back);
  }
  surface.EndLine();
}

void PrintCard(PrintSurface& surface, const CardPageLayout& page, const CardPrintSettings& settings,
               const QString& frontText, const QString& backText) {
  surface.SetCurrentX(page.margin);
  QString front = frontText;
  StripCrLf(front);
  surface.Print(front);
  const PrintFont frontFont = surface.Font();
  const double frontLine = surface.LineHeight();

  surface.SetFont(FontOf(settings.backFont, settings.backSize));
  QString back = backText;
  StripCrLf(back);
  // Measured as it is printed, on one line: the widest of its stored lines
  // would let a text of several lines go beside its front and off the page.
  const int width = WholeTwips(surface.TextWidth(back));
  if (surface.CurrentX() > page.centre - kBesideGap || width > page.centre - kBesideGap) {
    PrintBackBelow(surface, page, backText, back, width, frontFont, frontLine);
  } else {
    surface.SetCurrentX(page.centre);
    surface.Print(back);
    EndFrontLine(surface, frontFont, frontLine);
  }
  surface.SetFont(FontOf(settings.frontFont, settings.frontSize));
}

}  // namespace

void StripCrLf(QString& text) {
  // A blank in place of a pair never forms a new pair, so one pass is enough.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

CardPageLayout MeasurePage(PrintSurface& surface, const CardPrintSettings& settings) {
  surface.SetFont(FontOf(settings.frontFont, settings.frontSize));
  CardPageLayout page;
  page.width = std::clamp(WholeTwips(surface.PageWidth()), 0, kLargestPageWidth);
  page.centre = page.width / 2;
  page.hw = WholeTwips(surface.TextWidth(QStringLiteral("h")));
  page.margin = WholeTwips(settings.marginCount * page.hw);
  page.indent = page.margin + page.hw;
  return page;
}

bool PrintCards(PrintSurface& surface, const StackRecord& stack,
                const CardPrintSettings& settings) {
  const CardPageLayout page = MeasurePage(surface, settings);
  PrintHeading(surface, page, stack);
  const int count = std::clamp<int>(stack.CardCount, 0, kMaxCards);
  for (int i = 1; i <= count; ++i) {
    // Once per card, before it: a card is never broken across pages.
    if (surface.CurrentY() > surface.PageHeight() - kBottomReserve) {
      surface.NewPage();
      surface.EndLine();
    }
    PrintCard(surface, page, settings, stack.Text[i][0], stack.Text[i][1]);
  }
  return surface.EndDocument();
}
