/*
 * Runs a print job into a PDF file for a Working printer; for other kinds the job is skipped and
 * false returned, though both hooks still run.
 */
#include "FontDialogSupport.h"

#include <QPrinter>

bool TestPrinter::PrintOnPrinter(const QString& title, const Job& job) {
  titles << title;
  if (beforeJob) beforeJob();
  bool printed = false;
  if (kind_ == Kind::Working) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    printed = PrintToPrinter(printer, job);
  }
  if (afterJob) afterJob();
  return printed;
}
