// Printing a 300-card stack into a PDF file, beside its floor: a PDF writer
// drawing the same strings in the same fonts at the same places, straight
// into a file, with none of the layout work or the safe replacement.

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "print/CardPrinting.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"

namespace {

constexpr int kResolution = 1200;  // as the program's PDF files

// Fonts need a GUI application; the benchmarks run without a display.
void EnsureGuiApplication() {
  // Only fonts and painting are needed here, not widgets, so a QGuiApplication is enough. As it is
  // never deleted, the second benchmark finds it again.
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_print";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// Short fronts; backs mostly beside them, every seventh below and every
// thirteenth long enough to be split; line breaks, carets and accents.
StackRecord ThreeHundredCards() {
  StackRecord stack;
  stack.SetName(QStringLiteral("Generated cards"));
  stack.CardCount = kMaxCards;
  for (int card = 1; card <= kMaxCards; ++card) {
    // The test for 13 comes first, so card 91, a multiple of both, gets 200 characters. Card 14
    // gets 70, and card 20 gets 12 + 0 = 12; the plain backs run from 12 to 31.
    const int backLength = card % 13 == 0 ? 200 : card % 7 == 0 ? 70 : 12 + card % 20;
    stack.Text[card][Side::Front] = CardText(card, Side::Front, 10 + card % 25);
    stack.Text[card][Side::Back] = CardText(card, Side::Back, backLength);
  }
  return stack;
}

const CardPrintSettings kSettings{QStringLiteral("DejaVu Sans"), 10, QStringLiteral("DejaVu Serif"),
                                  11, 5};

// Returns 0 on success. The page count is read inside the callback, since the surface is only at
// hand there; callers that do not want it leave the pointer null.
qint16 PrintStack(const QString& path, const StackRecord& stack, int* pages = nullptr) {
  return PrintToPdf(path, DefaultPdfPageLayout(), [&](PainterSurface& surface) {
    const bool printed = PrintCards(surface, stack, kSettings);
    if (pages != nullptr) *pages = surface.PageCount();
    return printed;
  });
}

bool IsPdf(const QString& path) {
  QFile file(path);
  // The size test turns away a file that has the PDF signature but next to nothing after it.
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-" && file.size() > 1000;
}

void BM_PrintCards_Pdf(benchmark::State& state) {
  EnsureGuiApplication();
  BenchApp b;
  const StackRecord stack = ThreeHundredCards();
  const QString path = b.Path("cards.pdf");
  int pages = 0;
  if (!Require(state, b.Valid() && PrintStack(path, stack, &pages) == 0 && IsPdf(path),
               "the stack did not print"))
    return;
  // The first print, outside the loop, has already supplied the page count, so the timed ones do
  // not ask for it.
  for (auto _ : state) {
    if (PrintStack(path, stack) != 0) {
      state.SkipWithError("printing failed");
      return;
    }
  }
  if (!Require(state, IsPdf(path), "the last print is not a PDF")) return;
  state.counters["pages"] = pages;
}

// One text as the floor draws it: where, in what font, on which page.
struct Placed {
  QString text;
  QPointF baseline;  // device units
  QFont font;
  int page;
};

// Records what PrintCards prints, as a PDF writer places it.
class PlacingSurface : public PrintSurface {
 public:
  // Keeps references only, so the inner surface and the device must outlive this object. All calls
  // but Print are passed straight on, so PrintCards measures and breaks lines and pages as it
  // would on the real surface.
  PlacingSurface(PainterSurface& inner, QPaintDevice& device) : inner_(inner), device_(device) {}
  double PageWidth() const override { return inner_.PageWidth(); }
  double PageHeight() const override { return inner_.PageHeight(); }
  double CurrentX() const override { return inner_.CurrentX(); }
  double CurrentY() const override { return inner_.CurrentY(); }
  void SetCurrentX(double x) override { inner_.SetCurrentX(x); }
  void SetFont(const PrintFont& font) override { inner_.SetFont(font); }
  const PrintFont& Font() const override { return inner_.Font(); }
  double TextWidth(const QString& text) const override { return inner_.TextWidth(text); }
  void Print(const QString& text) override {
    // Font, position and page are recorded before the inner Print, which may move the position.
    const QFont font = PainterSurface::QtFont(inner_.Font());
    // A twip is 1/1440 inch, so at 1200 dots per inch one twip is 0.833 device units, and 1440
    // twips come to 1200.
    const double unitsPerTwip = device_.logicalDpiX() / 1440.0;
    // The position is the top of the line, while drawText wants the baseline, so the ascent is
    // added. The metrics are taken for the device, to be in its units.
    const double ascent = QFontMetricsF(font, &device_).ascent();
    placed.push_back(
        {text, QPointF(inner_.CurrentX() * unitsPerTwip, inner_.CurrentY() * unitsPerTwip + ascent),
         font, inner_.PageCount()});
    inner_.Print(text);
  }
  double LineHeight() const override { return inner_.LineHeight(); }
  void EndLine() override { inner_.EndLine(); }
  void NewPage() override { inner_.NewPage(); }
  bool EndDocument() override { return inner_.EndDocument(); }

  std::vector<Placed> placed;

 private:
  PainterSurface& inner_;
  QPaintDevice& device_;
};

std::vector<Placed> PlaceStack(const StackRecord& stack) {
  // The PDF made here goes to memory and is thrown away; only the recorded places are kept.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kResolution);
  writer.setPageLayout(DefaultPdfPageLayout());
  QPainter painter(&writer);
  PainterSurface inner(painter, writer);
  PlacingSurface placing(inner, writer);
  PrintCards(placing, stack, kSettings);
  return placing.placed;
}

bool DrawPlaced(const QString& path, const std::vector<Placed>& placed) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QPdfWriter writer(&file);
  // Resolution and page layout must be those of PlaceStack, since the baselines are stored in
  // device units.
  writer.setResolution(kResolution);
  writer.setPageLayout(DefaultPdfPageLayout());
  QPainter painter(&writer);
  int page = 1;
  for (const Placed& p : placed) {
    // A new writer already stands on its first page. The texts come in printing order, so the page
    // only moves forward, and a gap in the numbers gives blank pages: from 1 to 3 takes two calls.
    for (; page < p.page; ++page) writer.newPage();
    // The font is set only where it changes, which spares the floor needless work.
    if (painter.font() != p.font) painter.setFont(p.font);
    painter.drawText(p.baseline, p.text);
  }
  // Ending the painter finishes the document, and its result tells whether that worked.
  return painter.end();
}

void BM_PrintCards_Pdf_Floor(benchmark::State& state) {
  EnsureGuiApplication();
  BenchApp b;
  // The layout is done once, before timing, so the loop measures drawing and writing alone.
  const std::vector<Placed> placed = PlaceStack(ThreeHundredCards());
  const QString path = b.Path("floor.pdf");
  // 300 cards have 600 sides, and the split backs add more texts, so a full stack must pass 600.
  // This also makes sure that back() below has an element.
  if (!Require(state, b.Valid() && placed.size() > 600 && DrawPlaced(path, placed) && IsPdf(path),
               "the floor did not draw"))
    return;
  for (auto _ : state) {
    if (!DrawPlaced(path, placed)) {
      state.SkipWithError("drawing failed");
      return;
    }
  }
  state.counters["pages"] = placed.back().page;
}

}  // namespace

BENCHMARK(BM_PrintCards_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintCards_Pdf_Floor)->Unit(benchmark::kMillisecond);
const bool kTarget = FloorTarget("BM_PrintCards_Pdf", 1.5);
