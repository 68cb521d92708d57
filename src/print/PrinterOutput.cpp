#include "print/PrinterOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/PainterSurface.h"

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

bool PrintToPrinter(QPrinter& printer, const std::function<bool(PainterSurface&)>& print) {
  if (!printer.isValid()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PainterSurface surface(painter, printer);
  const bool printed = print(surface);
  if (painter.isActive()) {
    // The job did not end its document: throw it away rather than print a part.
    printer.abort();
    painter.end();
    return false;
  }
  if (!printed || printer.printerState() == QPrinter::Error) {
    printer.abort();
    return false;
  }
  return true;
}

bool DefaultPrinter::PrintOnPrinter(const QString& title, const Job& job) {
  QPrinter printer(QPrinter::HighResolution);  // the default printer
  printer.setDocName(title);
  return PrintToPrinter(printer, job);
}
