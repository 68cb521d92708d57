#pragma once
// Printing into a PDF file when there is no printer. The file is written
// beside its final name and renamed over it only once the whole document is
// done, so a failed job leaves an existing file as it was.

#include <QPageLayout>
#include <QString>
#include <functional>

class PainterSurface;

// The page for a PDF of this system's locale: US Letter where the locale
// measures in inches, A4 elsewhere; portrait, a quarter inch clear all round
// as on a printer.
QPageLayout DefaultPdfPageLayout();

// The PDF first proposed for a stack: its name with ".pdf" in `directory`
// (the stack's own; the home directory when it has none yet).
QString DefaultPdfPath(const QString& directory, const QString& stackName);

// Runs `print` on a surface over a new PDF at `path` (print ends the document
// itself, as PrintCards does, and returns whether that worked). Returns 0 or
// a file error code; on any failure the file at `path` is untouched.
qint16 PrintToPdf(const QString& path, const QPageLayout& layout,
                  const std::function<bool(PainterSurface&)>& print);
