#pragma once
// The description dialog: enters (NewDescription true) or changes a stack's
// 64-character description, and gives the one it closed with.

#include <QDialog>
#include <QString>

#include "core/AppState.h"

class CardLineEdit;
class QPushButton;

class frmDesc : public QDialog {
  Q_OBJECT
 public:
  // `description` is the one to change; a new one starts blank.
  frmDesc(AppState& app, bool NewDescription, const QString& description,
          QWidget* parent = nullptr);

  // Blank-padded to 64: what OK took, or what the dialog opened with.
  QString Description() const { return description_; }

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
  QString description_;
  bool closedByButton_ = false;
  CardLineEdit* txtDesc_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};
