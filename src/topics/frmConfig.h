#pragma once
// The Topic dialog in its three roles, given by its opener: Add (a name box,
// then the font and key dialogs), Change (pick the stack's Topic, from the
// edit window) or Delete (pick Topics to delete, one after the other).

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
  // `NewTopicName` is the name the Add role proposes.
  frmConfig(AppState& app, TopicDialogRole role, QWidget* parent = nullptr,
            const QString& NewTopicName = QString());

  TopicDialogRole Role() const { return role_; }
  // Add: the Topic added, empty when none was; Change and Delete: the
  // Topic last picked.
  QString NewTopicName() const { return newTopicName_; }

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
  const TopicDialogRole role_;
  QString newTopicName_;
  SSPanel* sspTopic_ = nullptr;
  CardLineEdit* txtTopic_ = nullptr;
  QListWidget* lstTopic_ = nullptr;
  QPushButton* cmdAction_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Opens the dialog modally in `role`; returns its result.
int OpenTopicDialog(AppState& app, TopicDialogRole role, QWidget* parent = nullptr,
                    const QString& NewTopicName = QString());

// What loading a stack of an unknown Topic opens when the user answers Yes:
// the dialog in its Add role proposing `NewTopicName`, under the wait
// pointer, over the active window; with the list full, only the message
// that says so.
void AddTopicOfStack(AppState& app, const QString& NewTopicName, QWidget* parent);
