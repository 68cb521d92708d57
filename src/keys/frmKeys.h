#pragma once
// The Keys window: the current Topic's key assignments, each character in
// its side's font, for the side app.PendingKeyCode names (-1 front, -2
// back); the other side's assignments are greyed. Send puts the chosen code
// into app.PendingKeyCode; Cancel leaves it negative.

#include <QDialog>

#include "core/AppState.h"
#include "keys/rules/KeysWindowRules.h"

class AssignmentRows;
class QPushButton;

class frmKeys : public QDialog {
  Q_OBJECT
 public:
  explicit frmKeys(AppState& app, QWidget* parent = nullptr);

  // Each showing starts afresh: position 1, no row chosen.
  void Form_Activate();
  const KeysWindowModel& Model() const { return model_; }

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
  AssignmentRows* rows_ = nullptr;
  QPushButton* cmdSend_ = nullptr;
  QPushButton* cmdMore_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};

// Shows the Keys window modally over `opener`'s window (the active window
// when none). It stays hidden with that window between showings.
void ShowKeysWindow(AppState& app, QWidget* opener = nullptr);
