#pragma once
// The timer settings dialog, shown before every study run: the flash time and
// whether a card's word, sound and picture are presented.

#include <QDialog>

#include "core/AppState.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frmTime : public QDialog {
  Q_OBJECT
 public:
  explicit frmTime(AppState& app, QWidget* parent = nullptr);

  // Closing by any way leaves the busy pointer for the opener to restore.
  void done(int result) override;
  // True when OK closed the dialog with valid settings, which it then stored.
  bool TimerDialogOK() const { return timerDialogOK_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  void FixedOption_Click(int milliseconds);
  void oOther_Click();
  void txtOther_Click();
  void cmdOK_Click();
  void cmdCanc_Click();
  void mnuHelp_Click();

  AppState& app_;
  bool Loading = false;
  QRadioButton* oNone = nullptr;
  QRadioButton* o250msecs = nullptr;
  QRadioButton* o500msecs = nullptr;
  QRadioButton* o1000msecs = nullptr;
  QRadioButton* oOther = nullptr;
  QLineEdit* txtOther = nullptr;
  QCheckBox* DisplayWord = nullptr;
  QCheckBox* PlaySound = nullptr;
  QCheckBox* ShowPicture = nullptr;
  bool timerDialogOK_ = false;
};
