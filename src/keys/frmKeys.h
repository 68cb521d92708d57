#pragma once
// The Keys window: the current Topic's key assignments, each character in
// its side's font, for the side that asks (1 front, 2 back); the other
// side's assignments are greyed. Send gives back the chosen code as
// PendingKeyCode(); Cancel leaves it negative.

#include <QDialog>

#include "core/AppState.h"
#include "keys/rules/KeysWindowRules.h"

class AssignmentRows;
class QPushButton;

class frmKeys : public QDialog {
  Q_OBJECT
 public:
  explicit frmKeys(AppState& app, QWidget* parent = nullptr);

  // Each showing starts afresh for the side that asks: position 1, no row
  // chosen, no code picked.
  void Form_Activate(Side side);
  const KeysWindowModel& Model() const { return model_; }
  // The code picked in this showing; -side while none is.
  qint16 PendingKeyCode() const { return pendingKeyCode_; }

 public Q_SLOTS:
  void lblCol_Click(int row);
  void lblCol_DblClick(int row);
  void vsbBar_Change(int position);
  void vsbBar_Enter();
  void cmdSend_Click();
  void cmdMore_Click();
  void cmdCanc_Click();
  void mnuHelp_Click();

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void ShowAssignments();
  void ShowSelection();
  void ArrowKey(int dy);

  AppState& app_;
  KeysWindowModel model_;
  qint16 pendingKeyCode_ = -1;
  AssignmentRows* rows_ = nullptr;
  QPushButton* cmdSend_ = nullptr;
  QPushButton* cmdMore_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};

// Shows the Keys window modally over `opener`'s window (the active window
// when none), for `side`; returns the code picked, negative when none. It
// stays hidden with that window between showings.
qint16 ShowKeysWindow(AppState& app, Side side, QWidget* opener = nullptr);
