#pragma once
// The main window: menus, the toolbar of ribbon buttons, the Cards Loaded List
// and the current Topic with its fonts. It owns the study windows.

#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "core/AppState.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class SSFrame;
class SSPanel;
class SSRibbon;
class frmFind;

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window; Form_Load then loads it (OpenMainWindow does both, with
  // the hooks installed between).
  explicit frmMain(AppState& app, QWidget* parent = nullptr);
  ~frmMain() override;

  // The window's load: the table, the Topics, and the stack named by
  // `commandLine` when it is not empty.
  void Form_Load(const QString& commandLine);

  // A stack handed over by a later start of the program: loaded as the
  // command-line stack is, listed and made current.
  void OpenHandedStack(const QString& path);

  // The window's part of rebuilding the Topics menu and of choosing a Topic,
  // run through app.Hooks by the Topic procedures.
  void RebuildTopicMenu();
  void ShowTopic(int index);

 public Q_SLOTS:
  // The user picked a stack, or the program selected one.
  void cboStacks_Click();
  // Enables the commands that need a stack; runs on every activation.
  void Form_Activate();

  void mnuCreate_Click();
  void mnuDel_Click();
  void mnuLoad_Click();
  void mnuRemove_Click();
  void mnuEdit_Click();
  void mnuPrint_Click();
  void mnuQuit_Click();
  // 0 Flasher, 1 Speller, 2 Chooser; the toolbar's Stepper passes -1.
  void mnuRunItem_Click(int index);
  void mnuAddTopic_Click();
  void mnuDeleteTopic_Click();
  void mnuChangeTopic_Click();
  void mnuChangeFont_Click();
  void mnuUsing_Click();
  void mnuHlp_Index_Click();
  void mnuMMHelp_Click();
  void mnuAbout_Click();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  QHBoxLayout* BuildToolRow();
  QHBoxLayout* BuildTopicRow();
  SSFrame* BuildCardsLoaded();
  SSFrame* BuildFontsFrame();
  QWidget* BuildToolButton(SSRibbon*& button, const QString& name, const QString& picture,
                           int labelIndex, const QString& caption);
  void ConnectRibbon(SSRibbon* button, void (frmMain::*command)());

  void ShowFonts();

  bool StackIsCurrent() const;
  // Print, Edit, Remove and the study commands need a stack.
  void EnableStackCommands();
  // Sets the list's selection; runs cboStacks_Click when it changed.
  void SelectListEntry(int index);
  // After a dialog that may have dropped an entry it added.
  void KeepCurrentStackInTable();
  // A new entry was kept by the create window or the file dialog.
  void ListNewStack(bool reloadTopic);
  // Every list entry shows the Name of its table entry again.
  void ShowStackNames();

  AppState& app_;

  QMenu* mnuTopics_ = nullptr;
  std::vector<QAction*> mnuTopicName_;
  QAction* mnuCreate_ = nullptr;
  QAction* mnuDel_ = nullptr;
  QAction* mnuLoad_ = nullptr;
  QAction* mnuRemove_ = nullptr;
  QAction* mnuEdit_ = nullptr;
  QAction* mnuPrint_ = nullptr;
  QAction* mnuQuit_ = nullptr;
  QAction* mnuRunItem_[3] = {};
  QAction* mnuAddTopic_ = nullptr;
  QAction* mnuDeleteTopic_ = nullptr;
  QAction* mnuChangeTopic_ = nullptr;
  QAction* mnuChangeFont_ = nullptr;

  SSFrame* ssfStatus_ = nullptr;
  SSRibbon* ssrAction_[4] = {};
  SSRibbon* ssrNew_ = nullptr;
  SSRibbon* ssrEdit_ = nullptr;
  SSRibbon* ssrPrint_ = nullptr;
  SSFrame* ssfCardsLoaded_ = nullptr;
  QComboBox* cboStacks_ = nullptr;
  SSRibbon* ssrLoad_ = nullptr;
  SSRibbon* ssrUnLoad_ = nullptr;
  SSFrame* ssfFonts_ = nullptr;
  SSPanel* sspFrontFont_ = nullptr;
  SSPanel* sspBackFont_ = nullptr;
  QLabel* Label1_[9] = {};

  // The edit window's find window lives as long as the main window.
  std::unique_ptr<frmFind> finder_;
  int listIndex_ = -1;  // the selection cboStacks_Click last acted on
  bool closing_ = false;
};
