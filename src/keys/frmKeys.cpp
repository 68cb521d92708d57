/*
 * Shows the current Topic's key assignments and hands back the code of the one chosen.
 * ShowKeyWindow calls Form_Activate before each showing, which loads `model_` and resets
 * `pendingKeyCode_` to a negative value. Clicks, arrows and scrolling go to the model, and the
 * rows are then redrawn from it. A choice made here or in the character chart is stored in
 * `pendingKeyCode_` before the window closes, and ShowKeyWindow reads it afterwards.
 */
#include "keys/frmKeys.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "keys/KeyRows.h"
#include "keys/KeyWindows.h"
#include "keys/frmMoreKeys.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/Window.h"

frmKeys::frmKeys(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  // ShowKeyWindow looks for the kept window by this name; it must match the one ShowKeysWindow
  // passes, or each showing would create another window.
  setObjectName(QStringLiteral("frmKeys"));
  setWindowTitle(QStringLiteral("Keys Menu"));
  BuildControls();
}

void frmKeys::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), "menuBar");
  QAction* mnuHelp = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(mnuHelp, &QAction::triggered, this, &frmKeys::mnuHelp_Click);

  rows_ = new AssignmentRows(app_, KeysWindowModel::kRows, this);
  connect(rows_, &AssignmentRows::RowClicked, this, &frmKeys::lblCol_Click);
  connect(rows_, &AssignmentRows::RowDoubleClicked, this, &frmKeys::lblCol_DblClick);
  connect(rows_, &AssignmentRows::Scrolled, this, &frmKeys::vsbBar_Change);
  connect(rows_, &AssignmentRows::BarEnter, this, &frmKeys::vsbBar_Enter);
  connect(rows_, &FocusPanel::Arrow, this, [this](int, int dy) { ArrowKey(dy); });

  cmdSend_ = NewButton(this, QStringLiteral("cmdSend"), QStringLiteral("Send"), true);
  cmdMore_ = NewButton(this, QStringLiteral("cmdMore"), QStringLiteral("More..."));
  cmdCanc_ = NewButton(this, QStringLiteral("cmdCanc"), QStringLiteral("Cancel"));
  connect(cmdSend_, &QPushButton::clicked, this, &frmKeys::cmdSend_Click);
  connect(cmdMore_, &QPushButton::clicked, this, &frmKeys::cmdMore_Click);
  connect(cmdCanc_, &QPushButton::clicked, this, &frmKeys::cmdCanc_Click);

  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar);
  page->addWidget(rows_);
  page->addWidget(ButtonPanel(this, {cmdSend_, cmdMore_, cmdCanc_}));
  page->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(rows_, rows_->Bar());
  setTabOrder(rows_->Bar(), cmdSend_);
  setTabOrder(cmdSend_, cmdMore_);
  setTabOrder(cmdMore_, cmdCanc_);
}

void frmKeys::Form_Activate(Side side) {
  // The model comes first, since the side and the rows below are read from it.
  model_.Show(app_, side);
  // Front gives -1 and back -2, so a negative value means that nothing was picked. This also wipes
  // the code of the showing before.
  pendingKeyCode_ = static_cast<qint16>(-SideNumber(model_.AskingSide()));
  rows_->FitRows(FontsOf(app_));
  ShowAssignments();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
  rows_->setFocus();
}

void frmKeys::ShowAssignments() {
  rows_->SetScroll(model_.Scroll());
  for (int r = 0; r < KeysWindowModel::kRows; ++r) {
    const KeysRow& row = model_.Rows()[static_cast<size_t>(r)];
    rows_->ShowRow(r, row.character, row.combination, row.font, row.enabled);
  }
  ShowSelection();
}

// Apart from ShowAssignments because a click changes the highlight but not the rows' contents.
void frmKeys::ShowSelection() {
  rows_->SetHighlight(model_.HighlightedRow());
  cmdSend_->setEnabled(model_.SendEnabled());
}

void frmKeys::lblCol_Click(int row) {
  if (model_.RowClicked(row)) ShowSelection();
}

void frmKeys::lblCol_DblClick(int row) {
  lblCol_Click(row);
  // A click the model refuses, as on a greyed row, can leave another row highlighted; without this
  // test the double click would send that one.
  if (model_.HighlightedRow() == row) cmdSend_Click();
}

void frmKeys::vsbBar_Change(int position) {
  model_.ScrollTo(position);
  ShowAssignments();
}

void frmKeys::vsbBar_Enter() {
  model_.ScrollBarEnter();
  ShowSelection();
}

void frmKeys::ArrowKey(int dy) {
  if (dy == 0 || !model_.Step(dy)) return;
  // A step can scroll the list, so the contents are redrawn and not just the highlight.
  ShowAssignments();
}

void frmKeys::cmdSend_Click() {
  const int code = model_.SendCode();
  // With nothing to send the window stays open.
  if (code < 0) return;
  pendingKeyCode_ = static_cast<qint16>(code);
  accept();
}

// The chart asks for the same side; a character sent there is this window's choice too.
void frmKeys::cmdMore_Click() {
  // Cancelled there, the keyboard is back on More...
  const qint16 code = ShowCharacterChart(app_, model_.AskingSide(), cmdMore_);
  if (code < 0) return;
  pendingKeyCode_ = code;
  accept();
}

// The code stays at the negative value Form_Activate gave it.
void frmKeys::cmdCanc_Click() { reject(); }

void frmKeys::mnuHelp_Click() { ShowHelp(app_, HelpContext::KeysMenu); }

void frmKeys::done(int result) {
  // ShowKeyWindow restores the normal pointer once the window is closed.
  ShowBusyCursor();
  QDialog::done(result);
}

qint16 ShowKeysWindow(AppState& app, Side side, QWidget* opener) {
  return ShowKeyWindow<frmKeys>(app, side, opener, QStringLiteral("frmKeys"));
}
