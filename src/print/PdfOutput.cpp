/*
 * Chooses the page and the proposed file name for a PDF and runs a print job into it. PrintToPdf
 * puts a painter on a PDF writer on an AtomicFile, hands the job a surface over them, and commits
 * the file only when neither the writing nor the job failed.
 */
#include "print/PdfOutput.h"

#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"
#include "print/PainterSurface.h"

namespace {

constexpr int kPdfResolution = 1200;  // dots per inch: 1.2 twips per dot
constexpr double kPdfMarginInches = 0.25;

}  // namespace

QPageLayout DefaultPdfPageLayout() {
  const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  const QPageSize size(inches ? QPageSize::Letter : QPageSize::A4);
  // The layout counts in points, 72 to the inch: 0.25 * 72 = 18 on each side.
  const double margin = kPdfMarginInches * 72.0;
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                     QPageLayout::Point);
}

QString DefaultPdfPath(const QString& directory, const QString& stackName) {
  QString name = stackName.trimmed();
  // A name typed for a new stack may hold what a file name cannot.
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.replace(QChar(0), QLatin1Char('_'));
  // Trimming comes first, so a name of blanks alone also becomes cards.pdf; "A/B" becomes A_B.pdf.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    name = QStringLiteral("cards");
  const QString dir = directory.isEmpty() ? QDir::homePath() : directory;
  return QDir(dir).filePath(name + QStringLiteral(".pdf"));
}

qint16 PrintToPdf(const QString& path, const QPageLayout& layout,
                  const std::function<bool(PainterSurface&)>& print) {
  AtomicFile file(path);
  if (const qint16 error = file.Open()) return error;
  bool printed = false;
  {
    // This block destroys the painter, then the writer, before the file's error is read: the end
    // of the PDF is written by then.
    QPdfWriter writer(&file.Device());
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("Zerrow 5.50"));
    QPainter painter;
    if (!painter.begin(&writer)) return file.Error() != 0 ? file.Error() : fileerr::kDeviceIO;
    PainterSurface surface(painter, writer);
    printed = print(surface);
    if (painter.isActive()) painter.end();
  }
  // A write that failed (a full disk) is the error to report, not the job's.
  if (file.Error() != 0) return file.Error();
  if (!printed) return fileerr::kDeviceIO;
  return file.Commit();
}
