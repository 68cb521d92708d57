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

PainterSurface::PainterSurface(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter),
      device_(device),
      twipsPerUnitX_(kTwipsPerInch / device.logicalDpiX()),
      twipsPerUnitY_(kTwipsPerInch / device.logicalDpiY()),
      pageWidth_(device.width() * twipsPerUnitX_),
      pageHeight_(device.height() * twipsPerUnitY_) {
  SetFont(PrintFont{QString(), 10.0f, false});
}

double PainterSurface::PrintablePointSize(float size) {
  if (!std::isfinite(size)) return kSmallestPointSize;
  return std::clamp(static_cast<double>(size), kSmallestPointSize, kLargestPointSize);
}

void PainterSurface::SetFont(const PrintFont& font) {
  font_ = font;
  qfont_ = QFont();
  if (!font.name.isEmpty()) qfont_.setFamilies({font.name});
  qfont_.setPointSizeF(PrintablePointSize(font.size));
  qfont_.setBold(font.bold);
  metrics_.emplace(qfont_, &device_);
  painter_.setFont(qfont_);
}

double PainterSurface::TextWidth(const QString& text) const {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  double widest = 0.0;
  for (const QString& line : text.split(lineBreak))
    widest = std::max(widest, metrics_->horizontalAdvance(line));
  return widest * twipsPerUnitX_;
}

void PainterSurface::Print(const QString& text) {
  const QPointF baseline(x_ / twipsPerUnitX_, y_ / twipsPerUnitY_ + metrics_->ascent());
  painter_.drawText(baseline, text);
  x_ += metrics_->horizontalAdvance(text) * twipsPerUnitX_;
}

void PainterSurface::EndLine() {
  x_ = 0.0;
  y_ += metrics_->height() * twipsPerUnitY_;
  if (progress_) progress_(pages_);
}

void PainterSurface::NewPage() {
  if (!device_.newPage()) failed_ = true;
  painter_.setFont(qfont_);
  x_ = 0.0;
  y_ = 0.0;
  ++pages_;
  if (progress_) progress_(pages_);
}

bool PainterSurface::EndDocument() {
  const bool ended = painter_.end();
  return ended && !failed_;
}
