#pragma once
// The Topic dialog in its three roles, chosen by the opener's flags:
// AddingTopic (Add: a name box, then the font and key dialogs), else
// TopicFromEdit (Change: pick the stack's Topic), else Delete (pick Topics to
// delete, one after the other).

#include <QDialog>

#include "core/AppState.h"
#include "topics/TopicRules.h"

class CardLineEdit;
class QListWidget;
class QPushButton;
class SSPanel;

class frmConfig : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfig(AppState& app, QWidget* parent = nullptr);

  TopicDialogRole Role() const { return role_; }

  // Closing by any way leaves the busy pointer for the opener to restore.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public Q_SLOTS:
  void cmdAction_Click();
  void cmdCancel_Click();
  void mnuHelp_Click();

 private:
  void BuildControls();
  void Form_Load();
  void FillTopicList();
  void lstTopic_Click();
  void txtTopic_Change();
  void AddTopic();
  void DeleteTopicAt(int row);
  void RunFontAndKeyDialogs();

  AppState& app_;
  TopicDialogRole role_;
  SSPanel* sspTopic_ = nullptr;
  CardLineEdit* txtTopic_ = nullptr;
  QListWidget* lstTopic_ = nullptr;
  QPushButton* cmdAction_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Opens the dialog modally, in the role the flags give; returns its result.
int OpenTopicDialog(AppState& app, QWidget* parent = nullptr);

// What loading a stack of an unknown Topic opens when the user answers Yes
// (the flags set for the Add role): the dialog under the wait pointer, over
// the active window; with the list full, only the message that says so.
void AddTopicOfStack(AppState& app, QWidget* parent);
