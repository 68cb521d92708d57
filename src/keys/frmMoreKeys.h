#pragma once
// The character chart: all 256 codes, 32 at a time, in the font of the side
// that asks (2 back, anything else front). Send Key gives back the chosen
// code as PendingKeyCode(); Cancel leaves it negative.

#include <QDialog>
#include <QFont>
#include <array>

#include "core/AppState.h"
#include "keys/rules/CharacterChartRules.h"

class ClickLabel;
class FocusPanel;
class QPushButton;
class QScrollBar;
class QSpacerItem;
class SSPanel;

class frmMoreKeys : public QDialog {
  Q_OBJECT
 public:
  explicit frmMoreKeys(AppState& app, QWidget* parent = nullptr);

  // Each showing: the asking side's font, page 0, cell 0 selected, no code
  // picked.
  void Form_Activate(Side side);
  const CharacterChartModel& Chart() const { return chart_; }
  // The code picked in this showing; -side while none is.
  qint16 PendingKeyCode() const { return pendingKeyCode_; }

 public Q_SLOTS:
  void hsbBar_Change();
  void lblKey_Click(int cell);
  void lblKey_DblClick(int cell);
  void lblKey_MouseDown(int cell);
  void lblKey_MouseUp(int cell);
  void cmdSend_Click();
  void cmdCancel_Click();
  void mnuHelp_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void ShowPage();
  void ShowSelection();
  void SetFontOfCells();
  void ArrowKey(int dx, int dy);

  AppState& app_;
  CharacterChartModel chart_;
  qint16 pendingKeyCode_ = -1;
  int marked_ = -1;
  QFont cellFont_;
  QFont tagFont_;

  FocusPanel* sspKeyFrame_ = nullptr;
  std::array<SSPanel*, kChartCells> sspKey_{};
  std::array<ClickLabel*, kChartCells> lblKey_{};
  QScrollBar* hsbBar_ = nullptr;
  SSPanel* sspRange_ = nullptr;
  SSPanel* sspStatus_ = nullptr;
  QPushButton* cmdSend_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QSpacerItem* titleRoom_ = nullptr;
};

// Shows the chart modally over `opener`'s window (the active window when
// none), for `side`; returns the code picked, negative when none. The chart
// stays hidden with that window between showings.
qint16 ShowCharacterChart(AppState& app, Side side, QWidget* opener = nullptr);
