#include "print/CardPrinting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/UnicodeText.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "print/LineBreaking.h"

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
  // A name wider than the page goes on in further lines, each centred.
  const auto width = [&](const QString& s) { return surface.TextWidth(s); };
  for (const QString& line : BreakToWidth(stack.TrimmedName(), page.width, width)) {
    surface.SetCurrentX(page.centre - WholeTwips(surface.TextWidth(line)) / 2);
    surface.Print(line);
    surface.EndLine();
  }
  for (int i = 0; i < kHeadingGapLines; ++i) surface.EndLine();
  bold.bold = false;
  surface.SetFont(bold);
}

// One printed line of a card: its texts, and the font whose line height
// takes Y down to the next.
struct Piece {
  QString text;
  double x = 0.0;
  PrintFont font;
};
struct CardLine {
  std::vector<Piece> pieces;
  PrintFont advance;
};

double TextWidthIn(PrintSurface& surface, const PrintFont& font, const QString& text) {
  surface.SetFont(font);
  return surface.TextWidth(text);
}

double LineHeightOf(PrintSurface& surface, const PrintFont& font) {
  surface.SetFont(font);
  return surface.LineHeight();
}

// The lines a text takes from `x` to the page's edge: one where it fits, as
// it is; more where it does not, each starting at `x`, or for a right-to-left
// text each ending where its widest line ends.
std::vector<Piece> TextLines(PrintSurface& surface, const PrintFont& font, const QString& text,
                             double x, double pageWidth) {
  const auto width = [&](const QString& s) { return TextWidthIn(surface, font, s); };
  const QStringList lines = BreakToWidth(text, pageWidth - x, width);
  std::vector<Piece> pieces;
  if (lines.size() == 1) return {Piece{text, x, font}};
  double widest = 0.0;
  for (const QString& line : lines) widest = std::max(widest, width(line));
  for (const QString& line : lines) {
    const double start = text.isRightToLeft() ? x + widest - width(line) : x;
    pieces.push_back(Piece{line, start, font});
  }
  return pieces;
}

// Where each text of one card goes, line by line.
std::vector<CardLine> LayOutCard(PrintSurface& surface, const CardPageLayout& page,
                                 const CardPrintSettings& settings, const QString& frontText,
                                 const QString& backText) {
  const PrintFont frontFont = FontOf(settings.frontFont, settings.frontSize);
  const PrintFont backFont = FontOf(settings.backFont, settings.backSize);
  // A line holding a front text is as tall as the taller of the two fonts,
  // so that the next line does not print over a large front text.
  const PrintFont frontAdvance =
      LineHeightOf(surface, frontFont) <= LineHeightOf(surface, backFont) ? backFont : frontFont;

  QString front = frontText;
  StripCrLf(front);
  std::vector<CardLine> lines;
  for (Piece& piece : TextLines(surface, frontFont, front, page.margin, page.width))
    lines.push_back(CardLine{{std::move(piece)}, frontFont});
  const double frontEnd = page.margin + TextWidthIn(surface, frontFont, front);

  QString back = backText;
  StripCrLf(back);
  // Measured as it is printed, on one line: the widest of its stored lines
  // would let a text of several lines go beside its front and off the page.
  const int width = WholeTwips(TextWidthIn(surface, backFont, back));
  if (lines.size() == 1 && frontEnd <= page.centre - kBesideGap &&
      width <= page.centre - kBesideGap) {
    std::vector<Piece> beside = TextLines(surface, backFont, back, page.centre, page.width);
    lines.back().pieces.push_back(std::move(beside.front()));
    lines.back().advance = frontAdvance;
    for (size_t i = 1; i < beside.size(); ++i)
      lines.push_back(CardLine{{std::move(beside[i])}, backFont});
    return lines;
  }
  lines.back().advance = frontAdvance;
  QStringList parts{back};
  if (width > 2 * page.centre - 2 * kBesideGap) {
    // Split in two by character count: half of the stored text's length,
    // its line breaks counted as two characters each, though back holds one
    // blank for each of them. A character outside the basic plane counts
    // once and is never cut in two, nor a letter from its marks.
    const qsizetype half =
        LetterStart(back, codepage::CodePointPrefix(back, codepage::CodePointCount(backText) / 2));
    parts = QStringList{back.left(half), back.mid(half)};
  }
  for (const QString& part : parts)
    for (Piece& piece : TextLines(surface, backFont, part, page.indent, page.width))
      lines.push_back(CardLine{{std::move(piece)}, backFont});
  return lines;
}

double CardHeight(PrintSurface& surface, const std::vector<CardLine>& lines) {
  double height = 0.0;
  for (const CardLine& line : lines) height += LineHeightOf(surface, line.advance);
  return height;
}

// A new page, with an empty line at its top.
void StartPage(PrintSurface& surface, const PrintFont& front) {
  surface.NewPage();
  surface.SetFont(front);
  surface.EndLine();
}

void PrintCard(PrintSurface& surface, const CardPageLayout& page, const CardPrintSettings& settings,
               const QString& frontText, const QString& backText) {
  const PrintFont front = FontOf(settings.frontFont, settings.frontSize);
  const std::vector<CardLine> lines = LayOutCard(surface, page, settings, frontText, backText);
  // Once per card, before it: the card goes on a new page unless it ends
  // on this one (and always when less than half an inch is left).
  const double height = CardHeight(surface, lines);
  const double bottom = surface.PageHeight();
  if (surface.CurrentY() > bottom - std::max<double>(kBottomReserve, height))
    StartPage(surface, front);
  bool lineOnPage = false;
  for (const CardLine& line : lines) {
    // Only a card taller than a whole page is broken between its lines.
    if (lineOnPage && surface.CurrentY() + LineHeightOf(surface, line.advance) > bottom)
      StartPage(surface, front);
    for (const Piece& piece : line.pieces) {
      surface.SetFont(piece.font);
      surface.SetCurrentX(piece.x);
      surface.Print(piece.text);
    }
    surface.SetFont(line.advance);
    surface.EndLine();
    lineOnPage = true;
  }
  surface.SetFont(front);
}

// The largest margin count, up to the one asked for, that leaves a front
// text at least one "h" before the back column.
double FittingMarginCount(double asked, int hw, int centre) {
  const auto fits = [&](double count) {
    return WholeTwips(count * hw) + hw <= centre - kBesideGap;
  };
  if (asked <= 0 || fits(asked)) return asked;
  for (double count = std::floor(asked); count > 0; --count)
    if (fits(count)) return count;
  return 0;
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
  page.marginCount = FittingMarginCount(settings.marginCount, page.hw, page.centre);
  page.marginReduced = page.marginCount != settings.marginCount;
  page.margin = WholeTwips(page.marginCount * page.hw);
  page.indent = page.margin + page.hw;
  return page;
}

bool PrintCards(PrintSurface& surface, const StackRecord& stack, const CardPrintSettings& settings,
                const MarginReducedNote& marginReduced) {
  const CardPageLayout page = MeasurePage(surface, settings);
  if (page.marginReduced && marginReduced) marginReduced(settings.marginCount, page.marginCount);
  PrintHeading(surface, page, stack);
  const int count = std::clamp<int>(stack.CardCount, 0, kMaxCards);
  for (int i = 1; i <= count; ++i)
    PrintCard(surface, page, settings, stack.Text[i][Side::Front], stack.Text[i][Side::Back]);
  return surface.EndDocument();
}
