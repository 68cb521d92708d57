#include "print/PainterSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
// Qt keeps pixel sizes below 2^15 or so; a printed line is never near that.
constexpr double kSmallestPointSize = 1.0;
constexpr double kLargestPointSize = 1000.0;

}  // namespace

// Members are initialised in the order of their declaration, so the two scales must be declared
// before the page sizes computed from them. At 600 dpi a unit is 2.4 twips, and 4800 units make
// 11520.
PainterSurface::PainterSurface(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter),
      device_(device),
      twipsPerUnitX_(kTwipsPerInch / device.logicalDpiX()),
      twipsPerUnitY_(kTwipsPerInch / device.logicalDpiY()),
      pageWidth_(device.width() * twipsPerUnitX_),
      pageHeight_(device.height() * twipsPerUnitY_) {
  // NewPage reads the current entry of fonts_, so one must exist before the caller's first
  // SetFont.
  SetFont(PrintFont{QString(), 10.0f, false});
}

double PainterSurface::PrintablePointSize(float size) {
  // std::clamp would let a NaN through.
  if (!std::isfinite(size)) return kSmallestPointSize;
  return std::clamp(static_cast<double>(size), kSmallestPointSize, kLargestPointSize);
}

QFont PainterSurface::QtFont(const PrintFont& font) {
  QFont qfont;
  if (!font.name.isEmpty()) qfont.setFamilies({font.name});
  qfont.setPointSizeF(PrintablePointSize(font.size));
  qfont.setBold(font.bold);
  // Paper has no pixel grid to fit: the font's own outlines and widths.
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

void PainterSurface::SetFont(const PrintFont& font) {
  font_ = font;
  // A stack is printed in three fonts, switched for every card: each is
  // resolved once.
  auto known = std::find_if(fonts_.begin(), fonts_.end(),
                            [&](const KnownFont& k) { return k.font == font; });
  if (known == fonts_.end()) {
    const QFont qfont = QtFont(font);
    known = fonts_.insert(fonts_.end(), KnownFont{font, qfont, QFontMetricsF(qfont, &device_)});
  }
  // An index stays valid when later fonts are added at the end.
  current_ = known - fonts_.begin();
  painter_.setFont(known->qfont);
}

double PainterSurface::TextWidth(const QString& text) const {
  const QFontMetricsF& metrics = Metrics();
  if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
    return metrics.horizontalAdvance(text) * twipsPerUnitX_;
  // The pair comes first in the pattern, so CR LF counts as one break and not two.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  double widest = 0.0;
  for (const QString& line : text.split(lineBreak))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest * twipsPerUnitX_;
}

void PainterSurface::Print(const QString& text) {
  const QFontMetricsF& metrics = Metrics();
  // y_ is the top of the line, but drawText wants the baseline, hence the ascent.
  const QPointF baseline(x_ / twipsPerUnitX_, y_ / twipsPerUnitY_ + metrics.ascent());
  // Each text is laid out in its own direction, taken from its first
  // letters: a right-to-left one keeps its digits and stops where its reader
  // expects them.
  painter_.drawText(baseline, text);
  x_ += metrics.horizontalAdvance(text) * twipsPerUnitX_;
}

double PainterSurface::LineHeight() const { return Metrics().height() * twipsPerUnitY_; }

void PainterSurface::EndLine() {
  x_ = 0.0;
  // The font selected now sets the advance; a line holding taller text needs that font selected
  // first.
  y_ += LineHeight();
  if (progress_) progress_(pages_);
}

void PainterSurface::NewPage() {
  if (!device_.newPage()) failed_ = true;
  painter_.setFont(fonts_[current_].qfont);
  x_ = 0.0;
  y_ = 0.0;
  ++pages_;
  if (progress_) progress_(pages_);
}

bool PainterSurface::EndDocument() {
  // Ends the painter even after a failed page, before the failure is weighed in.
  const bool ended = painter_.end();
  return ended && !failed_;
}
