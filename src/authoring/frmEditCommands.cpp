// The edit window's commands: Edit, Add Cards, Delete Card, Save/End, Cancel
// and closing, Topic..., Description..., Find... and Find Next.

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "authoring/CardListWidgets.h"
#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "filedialog/FileErrorReport.h"
#include "filedialog/frmDesc.h"
#include "filedialog/frmLoad.h"
#include "settings/TopicSettings.h"
#include "topics/frmConfig.h"
#include "ui/HelpContexts.h"
#include "ui/Window.h"

namespace {

const QString kNotSaved = QStringLiteral("Changes will not be saved to disk.\n");
const QString kNoCardLeft = QStringLiteral("A stack needs at least one card.\nNothing was saved.");

}  // namespace

void frmEdit::cmdEdit_Click() {
  if (!panels_[Side::Front].text->CardText().isEmpty())
    panels_[Side::Front].text->setFocus(Qt::OtherFocusReason);
}

void frmEdit::cmdAppend_Click() {
  if (!LeaveCard()) return;
  {
    BusyCursor busy;
    frmCreate create(app_, true, this);
    ShowModal(app_, create);
    if (list_.CardsAdded()) {
      ShowListChange();  // back at card 1, the highlight on its row
    } else {
      ShowScrollBar();
      FillRows();
    }
    ShowCardCount();
  }
  activateWindow();
}

void frmEdit::cmdDel_Click() {
  if (!list_.ToggleMark()) return;
  FillRows();
}

void frmEdit::cmdEnd_Click() {
  if (SaveEdits() == SaveOutcome::Saved) done(QDialog::Accepted);
}

void frmEdit::cmdCancAll_Click() {
  const MsgResult answer =
      MsgBox(app_, kNotSaved + QStringLiteral("Are you sure you want to cancel?"),
             MsgButtons::YesNo, MsgIcon::Exclamation);
  if (answer != MsgResult::Yes) return;
  finished_ = true;
  done(QDialog::Rejected);
}

void frmEdit::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Esc closes nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmEdit::done(int result) {
  if (closing_) return;
  closing_ = true;
  bool closes = true;
  if (!finished_) {
    if (!LeaveCard()) {  // the name refused stays in its box, the window open
      closing_ = false;
      return;
    }
    const MsgResult answer =
        MsgBox(app_, kNotSaved + QStringLiteral("Do you wish to save changes?"), MsgButtons::YesNo,
               MsgIcon::Exclamation);
    // A save that could not be written keeps the window and its edits.
    if (answer == MsgResult::Yes) closes = SaveEdits() != SaveOutcome::Failed;
  }
  closing_ = false;
  if (!closes) return;
  finished_ = true;
  ShowBusyCursor();
  QDialog::done(result);
}

frmEdit::SaveOutcome frmEdit::SaveEdits() {
  if (!LeaveCard()) return SaveOutcome::Failed;
  // A file of header lines alone would not load again.
  if (list_.UnmarkedCount() == 0) {
    MsgBox(app_, kNoCardLeft, MsgButtons::OK, MsgIcon::Exclamation);
    activateWindow();
    return SaveOutcome::Failed;
  }
  BusyCursor busy;
  const StackRecord& stack = CurrentRecord(app_);
  const QString oldName = stack.Name;
  std::unique_ptr<StackFileWriter> writer;
  const QString oldDirectory = stack.Directory;
  const QString oldFileName = stack.FileName;
  {
    frmLoad dialog(app_, FileDialogRole::SaveEdited, this);
    ShowModal(app_, dialog);
    // The dialog leaves the file open, its header written, only when the user
    // confirmed the name (and the overwrite).
    writer = dialog.TakeFileNumber();
  }
  activateWindow();
  if (writer == nullptr || !writer->IsOpen()) return SaveOutcome::NotSaved;
  const qint16 error = list_.SaveTo(*writer);
  if (error != 0) {
    // Nothing reached the file: the stack keeps its name, its file, cards and marks.
    StackRecord& failed = CurrentRecord(app_);
    failed.Name = oldName;
    failed.Directory = oldDirectory;
    failed.FileName = oldFileName;
    RestoreNormalCursor();
    ReportFileError(app_, error);
    activateWindow();
    return SaveOutcome::Failed;
  }
  finished_ = true;
  CopyMediaBesideSavedStack(app_);
  return SaveOutcome::Saved;
}

void frmEdit::mnuTopic_Click() {
  BusyCursor busy;
  CommitTexts();
  const qint16 topic = app_.CurrentTopic;
  {
    // The Topic dialog in its Change role sets CurrentTopic to the Topic chosen.
    frmConfig dialog(app_, TopicDialogRole::Change, this);
    ShowModal(app_, dialog);
  }
  if (app_.CurrentTopic != topic && app_.CurrentTopic >= 0 &&
      app_.CurrentTopic < app_.TopicNames.size()) {
    CurrentRecord(app_).Topic = app_.CurrentTopic;
    SetTitle();
    LoadTopicSettings(app_, app_.TopicNames.at(app_.CurrentTopic));
    LoadKeyMenus(app_, keyMenus_);  // the old Topic's items go, "More Keys..." stays
    ApplyFonts();
    // Larger fonts grow the window: one that now crosses the screen's edge is centred again.
    adjustSize();
    if (screen() != nullptr && !screen()->availableGeometry().contains(frameGeometry()))
      PlaceOnScreen(*this);
  }
  activateWindow();
}

void frmEdit::mnuDesc_Click() {
  BusyCursor busy;
  {
    frmDesc description(app_, false, CurrentRecord(app_).Description, this);
    ShowModal(app_, description);
    CurrentRecord(app_).Description = description.Description();
  }
  RestoreNormalCursor();
  activateWindow();
}

void frmEdit::mnuFind_Click() {
  if (!LeaveCard()) return;
  BusyCursor busy;
  if (finder_ == nullptr) finder_ = std::make_unique<frmFind>(app_);
  finder_->ShowOver(*this);  // a new search starts at card 1
  foundCard_ = finder_->FoundCard();
  if (foundCard_ < 1) {
    mnuReFind_->setEnabled(false);
  } else {
    ShowFoundCard();
    mnuReFind_->setEnabled(true);
  }
  activateWindow();
}

void frmEdit::mnuReFind_Click() {
  if (finder_ == nullptr || !mnuReFind_->isEnabled() || !LeaveCard()) return;
  foundCard_ = finder_->FindText(foundCard_);
  ShowFoundCard();
  activateWindow();
}

void frmEdit::ShowFoundCard() {
  if (foundCard_ < 1) return;
  list_.ShowFound(foundCard_);
  ShowListChange();
}

void frmEdit::mnuHelp_Click() { ShowHelp(app_, HelpContext::Edit); }
