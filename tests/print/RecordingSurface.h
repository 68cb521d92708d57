#pragma once
// A print surface that records what is printed where, with simple metrics:
// every character of a font is `perPoint` twips wide per point of size (10
// unless set: "h" at 11 points is 110), bold a fifth wider, and a line is 24
// twips high per point (240 at 10 points). The page is 8.5 x 11 inches.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

#include "print/PrintSurface.h"

struct PrintedText {
  QString text;
  double x = 0.0;
  double y = 0.0;
  int page = 1;
  PrintFont font;
};

class RecordingSurface : public PrintSurface {
 public:
  static constexpr double kLetterWidth = 12240.0;
  static constexpr double kLetterHeight = 15840.0;
  static constexpr double kLinePerPoint = 24.0;

  explicit RecordingSurface(double width = kLetterWidth, double height = kLetterHeight)
      : width_(width), height_(height) {}

  void SetCharWidth(const QString& fontName, double perPoint) { perPoint_[fontName] = perPoint; }
  void FailOnEnd() { endResult_ = false; }

  double PageWidth() const override { return width_; }
  double PageHeight() const override { return height_; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetFont(const PrintFont& font) override { font_ = font; }
  const PrintFont& Font() const override { return font_; }

  double TextWidth(const QString& text) const override {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    qsizetype widest = 0;
    for (const QString& line : text.split(lineBreak)) widest = std::max(widest, line.size());
    return static_cast<double>(widest) * CharWidth();
  }
  void Print(const QString& text) override {
    EXPECT_FALSE(ended) << "printed after the end of the document";
    printed.push_back({text, x_, y_, pages, font_});
    x_ += TextWidth(text);
  }
  double LineHeight() const override { return font_.size * kLinePerPoint; }
  void EndLine() override {
    x_ = 0.0;
    y_ += LineHeight();
  }
  void NewPage() override {
    x_ = 0.0;
    y_ = 0.0;
    ++pages;
  }
  bool EndDocument() override {
    EXPECT_FALSE(ended) << "document ended twice";
    ended = true;
    return endResult_;
  }

  std::vector<PrintedText> printed;
  int pages = 1;
  bool ended = false;

 private:
  double CharWidth() const {
    const auto found = perPoint_.find(font_.name);
    const double perPoint = found == perPoint_.end() ? 10.0 : found->second;
    return perPoint * font_.size * (font_.bold ? 1.2 : 1.0);
  }

  double width_;
  double height_;
  double x_ = 0.0;
  double y_ = 0.0;
  PrintFont font_;
  std::map<QString, double> perPoint_;
  bool endResult_ = true;
};
