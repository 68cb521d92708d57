#pragma once
// The about box: the program's name, logo and version, and a way into the
// help's overview.

#include <QDialog>

#include "core/AppState.h"

class QPushButton;

class frmAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit frmAboutBox(AppState& app, QWidget* parent = nullptr);

 public Q_SLOTS:
  void cmdOverview_Click();
  void cmdOK_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  AppState& app_;
  QPushButton* cmdOK_ = nullptr;
};
