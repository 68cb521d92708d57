#pragma once
// The description dialog: enters (app.NewDescription true) or changes the
// 64-character description of a stack held in app.StackDescription.

#include <QDialog>
#include <QString>

#include "core/AppState.h"

class QLineEdit;
class QPushButton;

class frmDesc : public QDialog {
  Q_OBJECT
 public:
  explicit frmDesc(AppState& app, QWidget* parent = nullptr);

 public Q_SLOTS:
  void cmdOK_Click();
  void cmdCanc_Click();
  void mnuHelp_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void txtDesc_Edited();

  AppState& app_;
  QString savedDescription_;
  bool closedByButton_ = false;
  QLineEdit* txtDesc_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};
