/*
 * Runs the key assignment dialog as a layer over `editor_`, which holds the working list and
 * decides what an input does. Handlers pass an input to the editor and then call ShowState, which
 * copies the editor's state back to the controls. Form_Load, called by the constructor, opens the
 * editor on `app_.KeyList`. Accepting and rejecting both end in `done`, where SaveOnClosing may
 * write the list; `app_.KeyList` is replaced there and nowhere else in this dialog.
 */
#include "keys/frmAddKey.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "core/StackRecord.h"
#include "core/StudySlots.h"
#include "keys/CandidateList.h"
#include "keys/KeyRows.h"
#include "keys/frmMoreKeys.h"
#include "platform/FileErrors.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "ui/CardFont.h"
#include "ui/HelpContexts.h"
#include "ui/KeyTyping.h"
#include "ui/Window.h"

namespace {

// Pressing Ctrl+E first sends a key press for Ctrl itself. That press must not be taken as a
// combination, or the capture would end before E arrives.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}

}  // namespace

// The controls must exist before Form_Load, which writes to them, and `newTopicName_` must be set
// by then because the title and the editor depend on it.
frmAddKey::frmAddKey(AppState& app, QWidget* parent, const QString& NewTopicName)
    : QDialog(parent), app_(app), newTopicName_(NewTopicName) {
  setObjectName(QStringLiteral("frmAddKey"));
  BuildControls();
  Form_Load();
}

// The name being added wins over the current Topic; an index outside TopicNames gives an empty
// name.
QString frmAddKey::TopicName() const {
  if (AddingTopic()) return newTopicName_;
  const int index = app_.CurrentTopic;
  return index >= 0 && index < app_.TopicNames.size() ? app_.TopicNames.at(index) : QString();
}

void frmAddKey::Form_Load() {
  setWindowTitle(QStringLiteral("Key Assignments - ") + TopicName());
  // Opened first, because SetCandidateFont and ShowState below read the editor.
  editor_.Open(app_.KeyList, app_.KeyCount, AddingTopic(), FontsOf(app_));
  rows_->FitRows(FontsOf(app_));
  SetCandidateFont();
  ShowState();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmAddKey::ShowState() {
  rows_->SetScroll(editor_.Scroll());
  for (int r = 0; r < KeyAssignmentEditor::kRows; ++r) {
    const WorkRow& row = editor_.Rows()[static_cast<size_t>(r)];
    rows_->ShowRow(r, row.character, row.combination, row.font, true);
  }
  rows_->SetHighlight(editor_.HighlightedRow());

  sscFront_->setChecked(editor_.Front());
  sscBack_->setChecked(editor_.Back());
  if (editor_.Candidate() < 0 && !lstAddKey_->selectedItems().isEmpty()) {
    // clearSelection would otherwise raise itemSelectionChanged and call lstAddKey_Click in the
    // middle of this redraw.
    const QSignalBlocker quiet(lstAddKey_);
    lstAddKey_->clearSelection();
  }
  sspAscCode_->setCaption(editor_.CodeText());

  {
    const QSignalBlocker quiet(cboControlKey_);
    // The index goes first: on an editable box setCurrentIndex also replaces the text, so the
    // editor's own text, perhaps of a combination that is not in the list, has to be set after it.
    cboControlKey_->setCurrentIndex(editor_.CombinationIndex());
    cboControlKey_->setEditText(editor_.Combination());
  }
  sspControlKey_->setEnabled(editor_.CombinationEnabled());
  cboControlKey_->setEnabled(editor_.CombinationEnabled());

  cmdAction_->setText(editor_.ActionCaption());
  cmdAction_->setEnabled(editor_.ActionEnabled());
}

void frmAddKey::SetCandidateFont() {
  lstAddKey_->setFont(CardFont(app_, editor_.CandidateFont(), kKeyCharacterPoints));
}

// Focus coming back with the window (after a message or the chart) is no
// new visit to the list.
void frmAddKey::lstAddKey_GotFocus() {
  editor_.CandidateListFocused();
  ShowState();
}

void frmAddKey::lstAddKey_Click() {
  const QList<QListWidgetItem*> selected = lstAddKey_->selectedItems();
  // The signal also comes when a selection is removed; the editor then keeps its candidate.
  if (selected.isEmpty()) return;
  editor_.CandidateChosen(selected.first()->data(Qt::UserRole).toInt());
  ShowState();
}

void frmAddKey::lstAddKey_DblClick() { cboControlKey_->setFocus(); }

void frmAddKey::SelectCandidate(int code) {
  for (int i = 0; i < lstAddKey_->count(); ++i) {
    QListWidgetItem* item = lstAddKey_->item(i);
    if (item->data(Qt::UserRole).toInt() != code) continue;
    lstAddKey_->setCurrentItem(item);
    lstAddKey_->scrollToItem(item);
    // Called directly because setCurrentItem raises no selection change when the item is already
    // the selected one. A code that is not in the list leaves everything as it was.
    lstAddKey_Click();
    return;
  }
}

// The chart asks for the side whose font the candidates are shown in. Its
// character is chosen in the list exactly, not by the list's case-blind search.
void frmAddKey::cmdMore_Click() {
  // If both sides use the same font name, this gives Back.
  const Side side = editor_.CandidateFont() == app_.BackFontName ? Side::Back : Side::Front;
  // Cancelled there, the keyboard is back on More...
  const int code = ShowCharacterChart(app_, side, cmdMore_);
  if (code < 0) return;
  lstAddKey_->setFocus();
  // Called directly as well: if the window is not active again yet, the focus event comes later as
  // ActiveWindowFocusReason, which eventFilter passes over.
  lstAddKey_GotFocus();
  if (!IsStorableCharacter(code)) {
    MsgBox(app_, UnstorableMessage(code), MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  SelectCandidate(code);
}

void frmAddKey::cboControlKey_Click(int index) {
  editor_.CombinationChosen(index);
  ShowState();
}

void frmAddKey::cboControlKey_DblClick() { cmdAction_->setFocus(); }

// A combination pressed in the box is taken as it is; plain keys work the
// list. Returns true when the key was used up.
bool frmAddKey::cboControlKey_KeyDown(const QKeyEvent& event) {
  if (IsModifierKey(event.key())) return false;
  const int shift = ShiftState(event);
  // Returning false lets the key go on to the box, where it works the list.
  if (shift < 2) return false;
  const Capture capture = editor_.CombinationKeyDown(VirtualKeyCode(event), shift);
  if (capture.kind == CaptureKind::Reserved)
    MsgBox(app_, ReservedMessage(capture.text), MsgButtons::OK, MsgIcon::Exclamation);
  else if (capture.kind == CaptureKind::Unstorable)
    MsgBox(app_, kUnstorableKeyMessage, MsgButtons::OK, MsgIcon::Exclamation);
  // A reserved or unstorable combination also ends here: the box is redrawn from the editor and
  // the key counts as used up.
  ShowState();
  return true;
}

void frmAddKey::lblCol_Click(int row) {
  if (!editor_.RowClicked(row)) return;
  ShowState();
  // The row's action can now be carried out from the keyboard. ArrowKey leaves the focus on the
  // rows instead, so that the arrows can be repeated.
  cmdAction_->setFocus();
}

void frmAddKey::ArrowKey(int dy) {
  if (dy != 0 && editor_.StepRow(dy)) ShowState();
}

void frmAddKey::sscFront_Click(bool ticked) {
  editor_.SideClicked(true, ticked);
  ShowState();
  // The ticked sides can change which font the editor names for the candidates, so the list's font
  // is set again after each tick.
  SetCandidateFont();
}

void frmAddKey::sscBack_Click(bool ticked) {
  editor_.SideClicked(false, ticked);
  ShowState();
  SetCandidateFont();
}

void frmAddKey::vsbBar_Change(int position) {
  editor_.ScrollTo(position);
  // ShowState sets the bar again, but SetScroll reports no change, so this does not call itself.
  ShowState();
}

void frmAddKey::vsbBar_GotFocus() {
  editor_.ScrollBarFocused();
  ShowState();
}

void frmAddKey::vsbBar_Enter() {
  editor_.ScrollBarEnter();
  ShowState();
  if (editor_.ActionEnabled()) cmdAction_->setFocus();
}

void frmAddKey::cmdAction_Click() {
  const ActionResult result = editor_.Act();
  // Redrawn before the message, so that the window behind it already shows the outcome.
  ShowState();
  if (result.kind == ActionResult::Refused)
    MsgBox(app_, result.message, MsgButtons::OK, MsgIcon::Exclamation);
}

void frmAddKey::cmdCancel_Click() {
  // Drops the pending action only; the dialog stays open.
  editor_.ResetAction();
  ShowState();
}

// Nothing is saved by this choice itself: `done` asks the same question however the dialog is
// closed.
void frmAddKey::cmdDone_Click() { accept(); }

void frmAddKey::mnuHelp_Click() { ShowHelp(app_, HelpContext::KeyAssignments); }

bool frmAddKey::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstAddKey_ && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      lstAddKey_GotFocus();
  }
  if (watched == cboControlKey_ || watched == cboControlKey_->lineEdit()) {
    const auto type = event->type();
    if (type == QEvent::ShortcutOverride) {
      // A combination held in the box is for the box, not for a menu access key.
      auto* key = static_cast<QKeyEvent*>(event);
      if (!IsModifierKey(key->key()) && ShiftState(*key) >= 2) {
        // Accepting the override makes Qt deliver the press as an ordinary KeyPress, which the
        // test below then takes.
        event->accept();
        return true;
      }
    }
    if (type == QEvent::KeyPress && cboControlKey_KeyDown(*static_cast<QKeyEvent*>(event)))
      return true;
    if (type == QEvent::MouseButtonDblClick) {
      cboControlKey_DblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmAddKey::done(int result) {
  if (!closing_) {
    // Set before the question is asked, so that a second request to close while it is open neither
    // asks nor saves again.
    closing_ = true;
    SaveOnClosing();
  }
  ShowBusyCursor();
  QDialog::done(result);
}

// The question that closing asks; on Yes the list is written, and only a list
// that reached the file becomes the current Topic's.
void frmAddKey::SaveOnClosing() {
  const QString name = TrimRight(TopicName());
  const QString question = CloseQuestion(AddingTopic(), name, editor_.Changed());
  if (!question.isEmpty() && MsgBox(app_, question, MsgButtons::YesNo) == MsgResult::Yes) {
    const WorkingKeyList& list = editor_.List();
    const qint16 error = SaveTopicKeys(app_, name, list.Entries(), list.Count());
    if (error != 0) {
      MsgBox(app_,
             QStringLiteral("The key assignments could not be saved: %1.")
                 .arg(fileerr::StandardText(error)),
             MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
    } else if (!AddingTopic()) {
      // Entries count from 1. Clearing first removes the old tail: when 5 entries shrink to 3,
      // numbers 4 and 5 would otherwise keep their old keys.
      app_.KeyList = {};
      for (int i = 1; i <= list.Count(); ++i) app_.KeyList[static_cast<size_t>(i)] = list.Entry(i);
      app_.KeyCount = static_cast<qint16>(list.Count());
      StudyWindowsFollowKeys(app_);
    }
    if (AddingTopic()) LoadTopicMenu(app_);
  }
}

void RunKeyAssignmentDialog(AppState& app, QWidget* parent, const QString& NewTopicName) {
  // A new dialog for each run, so the editor starts afresh; a character chart opened from it is
  // its child and goes with it.
  frmAddKey dialog(app, parent, NewTopicName);
  ShowModal(app, dialog);
}
