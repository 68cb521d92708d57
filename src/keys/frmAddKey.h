#pragma once
// The key assignment dialog: edits a copy of a Topic's key list and, when it
// closes, asks whether to save it. For the current Topic saving writes its
// KEYS and installs the list as app.KeyList; for a Topic being added (its
// name given as NewTopicName) saving writes the Topic with its fonts and
// keys and rebuilds the Topic menu.

#include <QDialog>

#include "core/AppState.h"
#include "keys/rules/AssignmentEditor.h"

class AssignmentRows;
class CandidateList;
class QComboBox;
class QListWidget;
class QPushButton;
class SSCheck;
class SSPanel;

class frmAddKey : public QDialog {
  Q_OBJECT
 public:
  // `NewTopicName`: the Topic the Topic dialog is adding; empty for the
  // current Topic.
  explicit frmAddKey(AppState& app, QWidget* parent = nullptr,
                     const QString& NewTopicName = QString());

  const KeyAssignmentEditor& Editor() const { return editor_; }

 public Q_SLOTS:
  void lstAddKey_GotFocus();
  void lstAddKey_Click();
  void lstAddKey_DblClick();
  void cmdMore_Click();
  void cboControlKey_Click(int index);
  void cboControlKey_DblClick();
  void lblCol_Click(int row);
  void sscFront_Click(bool ticked);
  void sscBack_Click(bool ticked);
  void vsbBar_Change(int position);
  void vsbBar_GotFocus();
  void vsbBar_Enter();
  void cmdAction_Click();
  void cmdCancel_Click();
  void cmdDone_Click();
  void mnuHelp_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  SSPanel* BuildAddKeyPanel();
  SSPanel* BuildControlKeyPanel();
  void Form_Load();
  QString TopicName() const;
  bool AddingTopic() const { return !newTopicName_.isEmpty(); }
  // Shows what the editor holds.
  void ShowState();
  void SetCandidateFont();
  void SelectCandidate(int code);
  bool cboControlKey_KeyDown(const QKeyEvent& event);
  void ArrowKey(int dy);
  void SaveOnClosing();

  AppState& app_;
  const QString newTopicName_;
  KeyAssignmentEditor editor_;
  bool closing_ = false;

  AssignmentRows* rows_ = nullptr;
  SSCheck* sscFront_ = nullptr;
  SSCheck* sscBack_ = nullptr;
  SSPanel* sspAddKey_ = nullptr;
  CandidateList* lstAddKey_ = nullptr;
  SSPanel* sspAscCode_ = nullptr;
  QPushButton* cmdMore_ = nullptr;
  SSPanel* sspControlKey_ = nullptr;
  QComboBox* cboControlKey_ = nullptr;
  QPushButton* cmdAction_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdDone_ = nullptr;
};

// Opens the dialog modally over `parent`, for the current Topic or the one
// being added, `NewTopicName`.
void RunKeyAssignmentDialog(AppState& app, QWidget* parent = nullptr,
                            const QString& NewTopicName = QString());
