/*
 * Maps the pages and cells of the chart to codes and texts, and keeps what is selected. The model
 * stores only the page and the cell and works out the code from both, so the page has to be set
 * before a cell is clicked.
 */
#include "keys/rules/CharacterChartRules.h"

#include <algorithm>

#include "keys/rules/KeyRowRules.h"
#include "platform/Codepage.h"

// Page 7, cell 9 is 32 * 7 + 9 = 233; the last cell of the last page is 255.
int ChartCode(int page, int cell) { return kChartCells * page + cell; }

QString ChartCellText(int page, int cell) {
  return VisibleCharacter(codepage::CodeChar(ChartCode(page, cell)));
}

int ChartRow(int cell) { return cell / kChartColumns; }
int ChartColumn(int cell) { return cell % kChartColumns; }

QString ChartRangeText(int page) {
  return QStringLiteral("Codes %1 - %2").arg(ChartCode(page, 0)).arg(ChartCode(page, 31));
}

QString ChartStatusText(int code) { return QStringLiteral("Code - ") + FourDigits(code); }

QString ChartSpokenName(int code) {
  QString name;
  switch (code) {
    case 0x20: name = QStringLiteral("space"); break;
    case 0xA0: name = QStringLiteral("no-break space"); break;
    case 0xAD: name = QStringLiteral("soft hyphen"); break;
    default: name = VisibleCharacter(codepage::CodeChar(code));
  }
  return name + QStringLiteral(", code ") + QString::number(code);
}

void CharacterChartModel::Show(const AppState& app, Side askingSide) {
  fontName_ = askingSide == Side::Back ? app.BackFontName : app.FrontFontName;
  // This order matters: PageChanged clears the selection, and CellClicked builds the status from
  // the new page.
  PageChanged(0);
  CellClicked(0);
}

void CharacterChartModel::PageChanged(int page) {
  page_ = std::clamp(page, 0, kChartPages - 1);
  selectedCell_ = -1;
  range_ = ChartRangeText(page_);
}

void CharacterChartModel::CellClicked(int cell) {
  // A cell outside the grid leaves the selection and the status as they were.
  if (cell < 0 || cell >= kChartCells) return;
  status_ = ChartStatusText(ChartCode(page_, cell));
  selectedCell_ = cell;
}
