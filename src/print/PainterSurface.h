#pragma once
// The print surface over a QPainter on a paged device (a printer or a PDF
// writer): twips in, device units out, measured with the device's own fonts.

#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <vector>

#include "print/PrintSurface.h"

class QPainter;
class QPagedPaintDevice;

class PainterSurface : public PrintSurface {
 public:
  // `painter` must be active on `device`, its origin at the top left of the
  // drawable area (as QPainter::begin leaves it on a printer or PDF writer).
  PainterSurface(QPainter& painter, QPagedPaintDevice& device);

  double PageWidth() const override { return pageWidth_; }
  double PageHeight() const override { return pageHeight_; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetFont(const PrintFont& font) override;
  const PrintFont& Font() const override { return font_; }
  double TextWidth(const QString& text) const override;
  void Print(const QString& text) override;
  double LineHeight() const override;
  void EndLine() override;
  void NewPage() override;
  bool EndDocument() override;

  // Pages begun so far, the first included.
  int PageCount() const { return pages_; }
  // Called with the page number after each line and each new page, so a
  // long job can show how far it is.
  void SetProgress(std::function<void(int)> progress) { progress_ = std::move(progress); }

  // The point size a font of `size` is printed at: sizes the device cannot
  // take (0, negative, absurdly large) are brought into its range.
  static double PrintablePointSize(float size);
  // The Qt font a PrintFont is printed in.
  static QFont QtFont(const PrintFont& font);

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  double twipsPerUnitX_;
  double twipsPerUnitY_;
  double pageWidth_;
  double pageHeight_;
  double x_ = 0.0;
  double y_ = 0.0;
  struct KnownFont {
    PrintFont font;
    QFont qfont;
    QFontMetricsF metrics;
  };
  const QFontMetricsF& Metrics() const { return fonts_[current_].metrics; }

  PrintFont font_;
  std::vector<KnownFont> fonts_;
  size_t current_ = 0;
  int pages_ = 1;
  bool failed_ = false;
  std::function<void(int)> progress_;
};
