#pragma once
// The character chart without its widgets: eight pages of 32 codes in a grid
// of 4 rows by 8 columns, the page's range, the selected cell and its code.

#include <QString>

#include "core/AppState.h"

inline constexpr int kChartPages = 8;
inline constexpr int kChartCells = 32;
inline constexpr int kChartColumns = 8;
inline constexpr int kChartCellTwips = 375;
// Where a cell's character sits inside its panel, at rest and while pressed.
inline constexpr int kChartRestLeftTwips = 0;
inline constexpr int kChartRestTopTwips = 40;
inline constexpr int kChartPressedLeftTwips = 20;
inline constexpr int kChartPressedTopTwips = 60;

// Code of cell `cell` (0..31) on page `page` (0..7).
int ChartCode(int page, int cell);
// The character a cell shows, control codes as visible stand-ins.
QString ChartCellText(int page, int cell);
int ChartRow(int cell);
int ChartColumn(int cell);
// "Codes 32 - 63"
QString ChartRangeText(int page);
// "Code - 0233"
QString ChartStatusText(int code);
// What a screen reader says of a cell: its character first, then its code,
// "\u00e9, code 233"; a blank or an invisible character by its name, a
// control code by its stand-in: "space, code 32", "^M, code 13".
QString ChartSpokenName(int code);

class CharacterChartModel {
 public:
  // Each showing: the font of the side that asked (2 back, anything else
  // front), page 0, cell 0 selected.
  void Show(const AppState& app, Side askingSide);

  const QString& FontName() const { return fontName_; }
  QString Caption() const { return QStringLiteral("More Keys - ") + fontName_; }
  int Page() const { return page_; }
  int SelectedCell() const { return selectedCell_; }
  const QString& RangeText() const { return range_; }
  const QString& StatusText() const { return status_; }
  bool SendEnabled() const { return selectedCell_ >= 0; }
  // The code Send Key chooses, -1 when none is selected.
  int SendCode() const { return SendEnabled() ? ChartCode(page_, selectedCell_) : -1; }

  // A new page clears the selection; the status keeps the last clicked code.
  void PageChanged(int page);
  void CellClicked(int cell);

 private:
  QString fontName_;
  int page_ = 0;
  int selectedCell_ = -1;
  QString range_ = ChartRangeText(0);
  QString status_;
};
