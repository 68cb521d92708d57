#pragma once
// The create window: cards typed one after another, into a new stack that
// Save/End saves to a file, or (AppendMode) at the end of the current stack
// for the edit window.

#include <QDialog>

#include "authoring/CardPanels.h"
#include "core/AppState.h"
#include "keys/KeyProcedures.h"

class QLabel;
class QPushButton;

class frmCreate : public QDialog {
  Q_OBJECT
 public:
  // `AppendMode`: the cards go to the end of the current stack (Add Cards in
  // the edit window) instead of into a new stack.
  frmCreate(AppState& app, bool AppendMode, QWidget* parent = nullptr);

  bool Appending() const { return appending_; }

 public Q_SLOTS:
  void cmdCont_Click();
  void cmdCanc_Click();
  void cmdEnd_Click();
  void cmdCancAll_Click();
  void mnuHelp_Click();
  void txtText_Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void Form_Load();
  // Whether the window may close; a new stack is saved or taken out of the table here.
  bool Form_Unload();
  // False when the card limit refused the entry.
  bool StoreEntry();
  void ClearEntry();
  void ShowCardCount();
  bool BothTextsFilled() const;

  AppState& app_;
  bool appending_ = false;
  bool saveRequested_ = false;
  bool closing_ = false;

  CardPanels panels_;
  KeyMenus keyMenus_;
  EditMenu editMenu_;
  QLabel* lblCardCount_ = nullptr;
  QPushButton* cmdCont_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
  QPushButton* cmdEnd_ = nullptr;
  QPushButton* cmdCancAll_ = nullptr;
};
