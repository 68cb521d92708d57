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

// Where the print dialog sends a job when there is a printer; tests give
// their own.
class PrintDestination {
 public:
  using Job = std::function<bool(PainterSurface&)>;
  virtual ~PrintDestination() = default;
  virtual bool HasPrinter() const = 0;
  // Prints `job` titled `title`; false when the printer failed (nothing printed).
  virtual bool PrintOnPrinter(const QString& title, const Job& job) = 0;
};

// The system's default printer, at its full resolution.
class DefaultPrinter : public PrintDestination {
 public:
  bool HasPrinter() const override { return HasDefaultPrinter(); }
  bool PrintOnPrinter(const QString& title, const Job& job) override;
};
