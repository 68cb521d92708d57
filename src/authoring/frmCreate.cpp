#include "authoring/frmCreate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "authoring/CreateRules.h"
#include "core/StackTable.h"
#include "filedialog/frmLoad.h"
#include "ui/CardFont.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

constexpr int kTextLines = 4;
constexpr int kFontIncrease = 2;  // the create window shows card texts 2 points larger

}  // namespace

frmCreate::frmCreate(AppState& app, bool AppendMode, QWidget* parent)
    : QDialog(parent), app_(app), appending_(AppendMode) {
  setObjectName(QStringLiteral("frmCreate"));
  BuildControls();
  Form_Load();
}

void frmCreate::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  keyMenus_ = CreateKeyMenus(app_, *this, *menuBar);
  editMenu_ = AddEditMenu(*menuBar, *this);
  QAction* help = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, &frmCreate::mnuHelp_Click);

  panels_ = BuildCardPanels(app_, *this, CardSideText::EnterKey::PressesDefault);
  for (Side side : kSides) {
    CardSideText* text = panels_[side].text;
    connect(text, &QPlainTextEdit::textChanged, this, &frmCreate::txtText_Change);
    connect(text, &CardSideText::GotFocus, this, [this, side] {
      EnableKeyHeadings(keyMenus_, side == Side::Front, side == Side::Back);
    });
    connect(text, &CardSideText::LostFocus, this,
            [this] { EnableKeyHeadings(keyMenus_, false, false); });
  }

  SSPanel* sspCardCount = NewPanel(this, QStringLiteral("sspCardCount"), SSPanel::Bevel::Inset,
                                   QStringLiteral("Card Count:"));
  sspCardCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblCardCount_ = NewLabel(sspCardCount, QStringLiteral("lblCardCount"));
  auto* countLayout = new QHBoxLayout(sspCardCount);
  const int captionWidth = sspCardCount->fontMetrics().horizontalAdvance(sspCardCount->caption());
  countLayout->setContentsMargins(captionWidth + 12, 4, 8, 4);
  countLayout->addWidget(lblCardCount_);
  lblCardCount_->setMinimumWidth(
      sspCardCount->fontMetrics().horizontalAdvance(QStringLiteral("000")));

  cmdCont_ = NewButton(this, QStringLiteral("cmdCont"), QStringLiteral("Continue"), true);
  connect(cmdCont_, &QPushButton::clicked, this, &frmCreate::cmdCont_Click);
  cmdCanc_ = NewButton(this, QStringLiteral("cmdCanc"), QStringLiteral("Cancel Entry"));
  connect(cmdCanc_, &QPushButton::clicked, this, &frmCreate::cmdCanc_Click);
  cmdEnd_ = NewButton(this, QStringLiteral("cmdEnd"), QStringLiteral("Save/End"));
  connect(cmdEnd_, &QPushButton::clicked, this, &frmCreate::cmdEnd_Click);
  cmdCancAll_ = NewButton(this, QStringLiteral("cmdCancAll"), QStringLiteral("Cancel All"));
  connect(cmdCancAll_, &QPushButton::clicked, this, &frmCreate::cmdCancAll_Click);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(sspCardCount);
  bottom->addStretch(1);
  for (QPushButton* button : {cmdCont_, cmdCanc_, cmdEnd_, cmdCancAll_}) bottom->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(CardPanelsRow(panels_, *this));
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  QWidget* previous = panels_[Side::Back].picture;
  for (QPushButton* button : {cmdCont_, cmdCanc_, cmdEnd_, cmdCancAll_}) {
    setTabOrder(previous, button);
    previous = button;
  }
}

void frmCreate::Form_Load() {
  saveRequested_ = false;
  EnableKeyHeadings(keyMenus_, false, false);
  panels_[Side::Front].text->setFont(
      CardFont(app_, app_.FrontFontName, app_.FrontFontSize + kFontIncrease));
  panels_[Side::Back].text->setFont(
      CardFont(app_, app_.BackFontName, app_.BackFontSize + kFontIncrease));
  FitCardTexts(panels_, kTextLines);

  const QString topic = app_.TopicNames.value(app_.CurrentTopic);
  if (!appending_) {
    authoring::BeginNewStack(app_);
    setWindowTitle(QStringLiteral("Create Cards - ") + topic);
    cmdEnd_->setText(QStringLiteral("Save/End"));
  } else {
    setWindowTitle(QStringLiteral("Add Cards to ") + CurrentRecord(app_).TrimmedName() +
                   QStringLiteral(" (") + topic + QLatin1Char(')'));
    cmdEnd_->setText(QStringLiteral("Done"));
    cmdCancAll_->setEnabled(false);
  }
  LoadKeyMenus(app_, keyMenus_);
  ShowCardCount();
  panels_[Side::Front].text->setFocus(Qt::OtherFocusReason);
  KeepCardWindowOnScreen(*this, panels_);
  adjustSize();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

bool frmCreate::BothTextsFilled() const {
  return !panels_[Side::Front].text->CardText().isEmpty() &&
         !panels_[Side::Back].text->CardText().isEmpty();
}

void frmCreate::ShowCardCount() {
  lblCardCount_->setText(QString::number(CurrentRecord(app_).CardCount));
  // A screen reader says the count itself.
  lblCardCount_->setAccessibleName(lblCardCount_->text());
}

bool frmCreate::StoreEntry() {
  if (authoring::StoreEntry(CurrentRecord(app_), EntryInPanels(panels_))) return true;
  MsgBox(app_, authoring::CardLimitMessage(), MsgButtons::OK, MsgIcon::Exclamation);
  return false;
}

void frmCreate::ClearEntry() {
  panels_[Side::Front].text->clear();
  panels_[Side::Back].text->clear();
  cmdCont_->setEnabled(false);
  ShowCardCount();
  panels_[Side::Front].text->setFocus(Qt::OtherFocusReason);
}

void frmCreate::cmdCont_Click() {
  if (!MediaNamesFit(app_, panels_)) return;  // the entry stays for correction
  StoreEntry();
  if (BothTextsFilled()) ClearEntry();
}

void frmCreate::cmdCanc_Click() { ClearEntry(); }

void frmCreate::cmdEnd_Click() {
  // The names are checked only where the entry becomes a card here or at the closing.
  const bool storing = BothTextsFilled() || (!appending_ && CurrentRecord(app_).CardCount >= 1 &&
                                             !panels_[Side::Back].text->CardText().isEmpty());
  if (storing && !MediaNamesFit(app_, panels_)) return;
  if (BothTextsFilled()) cmdCont_Click();
  if (!appending_) saveRequested_ = true;
  done(QDialog::Accepted);
}

void frmCreate::cmdCancAll_Click() { done(QDialog::Rejected); }

void frmCreate::mnuHelp_Click() { ShowHelp(app_, HelpContext::Create); }

void frmCreate::txtText_Change() { cmdCont_->setEnabled(true); }

void frmCreate::keyPressEvent(QKeyEvent* event) {
  // Esc is Cancel Entry; only the close box closes the window without a button.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdCanc_Click();
    return;
  }
  // Enter from a card text arrives here because CardSideText ignored it; QDialog then presses the
  // default button.
  QDialog::keyPressEvent(event);
}

void frmCreate::done(int result) {
  // Form_Unload may run a modal dialog, and a second request to close during that time must not
  // start another unload.
  if (closing_) return;
  closing_ = true;
  const bool closes = Form_Unload();
  closing_ = false;
  if (closes) QDialog::done(result);
}

bool frmCreate::Form_Unload() {
  ShowBusyCursor();
  StackRecord& stack = CurrentRecord(app_);
  if (stack.CardCount >= 1 && saveRequested_) {
    // An entry with a back text but no front text is stored now.
    const bool stored = !panels_[Side::Back].text->CardText().isEmpty() && StoreEntry();
    int saved = QDialog::Rejected;
    {
      frmLoad dialog(app_, FileDialogRole::SaveNew, this);
      saved = ShowModal(app_, dialog);
    }
    // The dialog closes itself only once the stack is in its file.
    if (saved != QDialog::Accepted) {
      // The entry stays in the boxes; the card it made goes, so that the
      // next Save/End stores it once, not twice.
      if (stored) authoring::TakeBackLastCard(CurrentRecord(app_));
      RestoreNormalCursor();
      saveRequested_ = false;
      activateWindow();
      return false;
    }
    // The names typed are files beside the saved stack, for the study windows too.
    authoring::PlaceMediaInDirectory(CurrentRecord(app_));
    CopyMediaBesideSavedStack(app_);
    return true;
  }
  if (!appending_) authoring::AbandonNewStack(app_);
  return true;
}
