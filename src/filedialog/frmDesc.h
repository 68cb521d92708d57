#pragma once
// The description dialog: enters (app.NewDescription true) or changes the
// 64-character description of a stack held in app.StackDescription.

#include <QDialog>
#include <QString>

#include "core/AppState.h"

class CardLineEdit;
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
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  AppState& app_;
  QString savedDescription_;
  bool closedByButton_ = false;
  CardLineEdit* txtDesc_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};
