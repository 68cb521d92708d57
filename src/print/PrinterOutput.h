#pragma once
// Printing on the system's default printer (CUPS through Qt's print support).

#include <QString>
#include <functional>

class PainterSurface;
class QPrinter;

// True when the system has a default printer configured.
bool HasDefaultPrinter();

// Runs `print` on a surface over `printer` (print ends the document itself,
// as PrintCards does, and returns whether that worked). False when the
// printer could not start or reported an error; the job is then cancelled, so
// nothing is printed.
bool PrintToPrinter(QPrinter& printer, const std::function<bool(PainterSurface&)>& print);
