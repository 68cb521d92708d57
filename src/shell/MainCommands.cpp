// The main window's commands: each runs under the busy pointer unless it only
// opens help, and ends with the activation rule, since a closed dialog may
// not give the main window an activation event.

#include <QComboBox>

#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "filedialog/frmLoad.h"
#include "keys/frmAddKey.h"
#include "print/frmPrint.h"
#include "settings/Topics.h"
#include "shell/frmAboutBox.h"
#include "shell/frmMain.h"
#include "study/StudyWindow.h"
#include "study/frmTime.h"
#include "topics/TopicRules.h"
#include "topics/frmConfig.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

void OpenStackFileDialog(AppState& app, FileDialogRole role, QWidget* parent) {
  frmLoad dialog(app, role, parent);
  ShowModal(app, dialog);
}

// The timer dialog of a Run command: true when OK stored its settings. What
// becomes active afterwards is the command's to say.
bool OpenTimerDialog(AppState& app, QWidget* parent) {
  frmTime dialog(app, parent);
  ShowModal(app, dialog, AfterDialog::CallerActivates);
  return dialog.TimerDialogOK();
}

void OpenFontDialog(AppState& app, PrintRole role, QWidget* parent) {
  frmPrint dialog(app, role, parent);
  ShowModal(app, dialog);
}

void OpenAboutBox(AppState& app, QWidget* parent) {
  frmAboutBox dialog(app, parent);
  ShowModal(app, dialog);
}

// Opens a study window in the first free slot over the current stack; false
// when none could be made.
bool OpenStudyWindow(AppState& app, QWidget* opener) {
  const qint16 slot = FindFreeStudySlot(app);
  StudyWindowHandle*& window = app.StudyWindows[slot];
  if (window == nullptr)
    window = app.Hooks.CreateStudyWindow ? app.Hooks.CreateStudyWindow() : CreateStudyWindow(app);
  if (window == nullptr) {
    app.StudyWindowFree[slot] = true;  // nothing opened: the slot stays free
    return false;
  }
  window->ShowStudyWindow(slot, opener);
  return true;
}

}  // namespace

void frmMain::mnuCreate_Click() {
  BusyCursor busy;
  const qint16 old = app_.LastStack;
  {
    frmCreate create(app_, false, this);
    ShowModal(app_, create);
  }
  if (app_.LastStack > old)
    ListNewStack(false);
  else
    KeepCurrentStackInTable();
  Form_Activate();
}

void frmMain::mnuDel_Click() {
  BusyCursor busy;
  OpenStackFileDialog(app_, FileDialogRole::Delete, this);
  Form_Activate();
}

void frmMain::mnuLoad_Click() {
  BusyCursor busy;
  const qint16 old = app_.LastStack;
  OpenStackFileDialog(app_, FileDialogRole::Load, this);
  if (app_.LastStack > old)
    ListNewStack(true);
  else
    KeepCurrentStackInTable();  // a failed load leaves the table as it was
  Form_Activate();
}

void frmMain::mnuRemove_Click() {
  if (app_.LastStack < 0) return;  // only the placeholder: nothing to remove
  const qint16 i = app_.CurrentStack;
  CloseStudyWindowsOf(app_, app_.Stacks[i].Name);
  RemoveStackEntry(app_, i);
  StudyWindowsFollowRemoval(app_, i);
  app_.CurrentStack = MaxOf(static_cast<qint16>(i - 1), 0);
  if (app_.LastStack < 0) {
    cboStacks_->setItemText(0, app_.Stacks[0].TrimmedName());
  } else {
    cboStacks_->removeItem(i);
    listIndex_ = -1;  // the selected entry is gone
  }
  SelectListEntry(app_.CurrentStack);
  Form_Activate();
}

void frmMain::mnuEdit_Click() {
  BusyCursor busy;
  const qint16 topic = app_.CurrentTopic;
  {
    frmEdit edit(app_, finder_, this);
    ShowModal(app_, edit);
  }
  // A save there may rename the stack: the list shows the table as the window left it.
  ShowStackNames();
  if (app_.CurrentTopic != topic) mnuTopicName_Click(app_, app_.CurrentTopic);
  Form_Activate();
}

void frmMain::mnuPrint_Click() {
  BusyCursor busy;
  OpenFontDialog(app_, PrintRole::Print, this);
  Form_Activate();
}

void frmMain::mnuQuit_Click() { close(); }

void frmMain::mnuRunItem_Click(int index) {
  BusyCursor busy;
  // The menu's items follow the modes: Stepper (the toolbar's -1), Flasher, Speller, Chooser.
  app_.StudyMode = static_cast<StudyKind>(index + 1);
  if (app_.StudyMode == StudyKind::Chooser && CurrentRecord(app_).CardCount < 4) {
    MsgBox(app_, QStringLiteral("Not enough cards to run Chooser"), MsgButtons::OK,
           MsgIcon::Information);
    Form_Activate();
    return;
  }
  // The study window that OK opens makes itself active; without one this
  // window is active again.
  if (!OpenTimerDialog(app_, this) || !OpenStudyWindow(app_, this)) GiveActivationBack(this);
  Form_Activate();
}

void frmMain::mnuAddTopic_Click() {
  BusyCursor busy;
  if (TopicListFull(app_)) {
    MsgBox(app_, TopicLimitMessage(), MsgButtons::OK, MsgIcon::Exclamation);
    Form_Activate();
    return;
  }
  OpenTopicDialog(app_, TopicDialogRole::Add, this);
  LoadTopicMenu(app_);
  // The Topic added is the current one now: its check mark, fonts and keys
  // with it, so that no window goes on with the previous Topic's keys.
  if (app_.CurrentTopic != app_.CheckedTopic) mnuTopicName_Click(app_, app_.CurrentTopic);
  Form_Activate();
}

void frmMain::mnuDeleteTopic_Click() {
  BusyCursor busy;
  if (app_.TopicCount == 0) {
    MsgBox(app_, QStringLiteral("Nothing to Delete."), MsgButtons::OK, MsgIcon::Question);
    Form_Activate();
    return;
  }
  OpenTopicDialog(app_, TopicDialogRole::Delete, this);
  LoadTopicMenu(app_);
  // General again when the current Topic went; a current Topic after a
  // deleted one moved down an index, and its check mark moves with it.
  if (app_.CurrentTopic == 0 || app_.CurrentTopic != app_.CheckedTopic)
    mnuTopicName_Click(app_, app_.CurrentTopic);
  Form_Activate();
}

void frmMain::mnuChangeTopic_Click() {
  BusyCursor busy;
  RunKeyAssignmentDialog(app_, this);
  Form_Activate();
}

void frmMain::mnuChangeFont_Click() {
  BusyCursor busy;
  OpenFontDialog(app_, PrintRole::ChangeFonts, this);
  ShowFonts();
  Form_Activate();
}

void frmMain::mnuUsing_Click() { ShowHelp(app_, HelpContext::UsingHelp); }
void frmMain::mnuHlp_Index_Click() { ShowHelp(app_, HelpContext::Contents); }
void frmMain::mnuMMHelp_Click() { ShowHelp(app_, HelpContext::ToolBar); }

void frmMain::mnuAbout_Click() {
  BusyCursor busy;
  OpenAboutBox(app_, this);
  Form_Activate();
}
