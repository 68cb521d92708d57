#pragma once
// What printing needs of a printer. Every position and length is in twips
// (1/1440 inch) from the top left of the page's drawable area; Y grows down.

#include <QString>

struct PrintFont {
  QString name;
  float size = 0.0f;  // points
  bool bold = false;
  bool operator==(const PrintFont&) const = default;
};

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  virtual double PageWidth() const = 0;
  virtual double PageHeight() const = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetFont(const PrintFont& font) = 0;
  virtual const PrintFont& Font() const = 0;
  // Width of the text in the current font; for a text with line breaks, the
  // width of its widest line.
  virtual double TextWidth(const QString& text) const = 0;
  // Prints at the current position and leaves X just after the text.
  virtual void Print(const QString& text) = 0;
  // How far EndLine moves Y down in the current font.
  virtual double LineHeight() const = 0;
  // X back to 0, Y down by the line height of the current font.
  virtual void EndLine() = 0;
  // A new page, the position at its top left.
  virtual void NewPage() = 0;
  // Hands the job to the printer; false when the printer reported an error,
  // in which case nothing of the job is printed.
  virtual bool EndDocument() = 0;
};
