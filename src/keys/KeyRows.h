#pragma once
// The two-column list of assignments, with its scroll bar, that the Keys
// window and the key assignment dialog are built on: a focus panel of click
// labels.
//
//   auto* rows = new AssignmentRows(app, 7, this);   // sspKeyAss, lblCol1(0..6) ...
//   rows->ShowRow(0, "é", "[F] Ctrl+E", font, true);
//   rows->SetHighlight(0);
//   connect(rows, &AssignmentRows::RowClicked, ...);

#include <QFont>
#include <QString>
#include <vector>

#include "core/AppState.h"
#include "keys/rules/KeyRowRules.h"
#include "ui/ClickLabel.h"
#include "ui/FocusPanel.h"

class QScrollBar;

// The size the key windows draw a character in where no Topic size applies:
// larger than card texts, so that one glyph is told apart at a glance.
inline constexpr float kKeyCharacterPoints = 12.0f;

// The list "Key Assignments:" (sspKeyAss) of `rows` rows: column 1
// (sspCol1, lblCol1(r)) the characters, column 2 (sspCol2, lblCol2(r)) the
// combinations, and the bar vsbBar beside them (minimum 1, large step 10).
class AssignmentRows : public FocusPanel {
  Q_OBJECT
 public:
  AssignmentRows(const AppState& app, int rows, QWidget* parent);

  QScrollBar* Bar() const { return vsbBar_; }
  int RowCount() const { return static_cast<int>(col1_.size()); }
  // Fits the rows to the largest of these fonts, so that no character is cut.
  void FitRows(const TopicFonts& fonts);
  // An empty `character` empties the row. A font without a size keeps the
  // label's size. A disabled row is greyed and takes no clicks.
  void ShowRow(int row, const QString& character, const QString& combination,
               const FontChoice& font, bool enabled);
  // The highlighted row in the selected-row colours, -1 for none.
  void SetHighlight(int row);
  // Sets the bar without reporting a change.
  void SetScroll(const ListScroll& scroll);

 Q_SIGNALS:
  void RowClicked(int row);
  void RowDoubleClicked(int row);
  void Scrolled(int position);
  void BarFocused();
  void BarEnter();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintRow(int row, bool highlighted);

  const AppState& app_;
  std::vector<ClickLabel*> col1_;
  std::vector<ClickLabel*> col2_;
  QScrollBar* vsbBar_ = nullptr;
  int highlighted_ = -1;
};
