#include "study/frmStepper.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "study/WrapText.h"
#include "ui/EnterKey.h"
#include "ui/HelpContexts.h"
#include "ui/Window.h"

namespace {

const QString kRestartQuestion = QStringLiteral("No more cards - Restart?");

const char* const kModeWords[] = {"Stepper", "Flasher", "Speller", "Chooser"};

constexpr int kLeastLineRoom = 120;  // pixels a card label may always ask for

}  // namespace

frmStepper::frmStepper(AppState& app, QWidget* parent)
    : QMainWindow(parent), app_(app), session_(app.Stacks, app.Rng), state_(session_.State()) {
  setObjectName(QStringLiteral("frmStepper"));
  BuildStudyControls(app_, *this, c_);

  keyMenus_ = CreateKeyMenus(app_, *this, *menuBar());
  // The headings and "More Keys..." open the key windows in this window's
  // fonts, not the current Topic's.
  for (QMenu* heading : {keyMenus_.front, keyMenus_.back}) {
    QObject::disconnect(heading, &QMenu::aboutToShow, nullptr, nullptr);
    QObject::disconnect(heading->actions().first(), &QAction::triggered, nullptr, nullptr);
  }
  connect(keyMenus_.front, &QMenu::aboutToShow, this, &frmStepper::mnuFKeysHead_Click);
  connect(keyMenus_.back, &QMenu::aboutToShow, this, &frmStepper::mnuBKeysHead_Click);
  connect(keyMenus_.front->actions().first(), &QAction::triggered, this,
          [this] { MoreKeysClick(Side::Front); });
  connect(keyMenus_.back->actions().first(), &QAction::triggered, this,
          [this] { MoreKeysClick(Side::Back); });
  mnuHelp_ = menuBar()->addAction(QStringLiteral("&Help"));
  mnuHelp_->setObjectName(QStringLiteral("mnuHelp"));
  connect(mnuHelp_, &QAction::triggered, this, &frmStepper::mnuHelp_Click);

  connect(c_.cmdNext, &QPushButton::clicked, this, &frmStepper::cmdNext_Click);
  // Next is the default button and drawn so; Enter on it goes the window's
  // way, which lets a held key repeat nothing.
  c_.cmdNext->setDefault(true);
  c_.cmdNext->installEventFilter(this);
  connect(c_.cmdRedo, &QPushButton::clicked, this, &frmStepper::cmdRedo_Click);
  connect(c_.cmdQuit, &QPushButton::clicked, this, &frmStepper::cmdQuit_Click);
  connect(c_.ssoFront, &QAbstractButton::clicked, this, &frmStepper::ssoFront_Click);
  connect(c_.ssoBack, &QAbstractButton::clicked, this, &frmStepper::ssoBack_Click);
  c_.ssoFront->installEventFilter(this);
  c_.ssoBack->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    connect(c_.optChoice[i], &QAbstractButton::clicked, this, [this, i] { optChoice_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    connect(c_.ssrSound[i], &SSRibbon::Click, this,
            [this, i](bool value) { ssrSound_Click(i, value); });
  }
  connect(c_.tmrTimer, &QTimer::timeout, this, &frmStepper::tmrTimer_Timer);
  connect(c_.txtSpell, &SpellBox::GotFocus, this, &frmStepper::txtSpell_GotFocus);
  connect(c_.txtSpell, &SpellBox::LostFocus, this, &frmStepper::txtSpell_LostFocus);

  ResetControls();
}

frmStepper::~frmStepper() {
  // The answer box loses its focus while the window's children are destroyed.
  c_.txtSpell->disconnect(this);
}

QString frmStepper::Tag() const { return tag_; }

void frmStepper::ShowStudyWindow(qint16 slot, QObject* opener) {
  auto* window = qobject_cast<QWidget*>(opener);
  opener_ = window != nullptr && window->window() != this ? window->window() : nullptr;
  Form_Load(slot);
  show();
  raise();
  activateWindow();
  c_.cmdNext->setFocus();
}

void frmStepper::CloseStudyWindow() {
  if (!open_) return;
  close();
  if (open_) {  // a window never shown gets no close event
    Form_Unload();
    hide();
  }
}

void frmStepper::StackRemoved(qint16 index) {
  if (open_ && session_.StackRemoved(index)) CloseStudyWindow();
}

void frmStepper::CardsRenumbered(qint16 index, const CardNumbers& numbers) {
  if (!open_ || index != state_.StackIndex) return;
  if (session_.CardsRenumbered(index, numbers)) TakeOutCardOnDisplay();
  ShowCardCount();
}

// Opening -------------------------------------------------------------------

void frmStepper::ResetControls(std::optional<StudyKind> kind) {
  // The panels and the picture of the mode are set as the mode shows them
  // rather than hidden and shown again, which would lay the window out anew
  // each time it opens.
  const int shown = kind ? StudyIndex(*kind) : -1;
  const int answerPanel = kind == StudyKind::Flasher ? StudyIndex(StudyKind::Stepper) : shown;
  for (size_t i = 0; i < c_.sspBottom.size(); ++i) {
    if (c_.sspBottom[i]) c_.sspBottom[i]->setVisible(static_cast<int>(i) == answerPanel);
  }
  c_.sspRightWrong->setVisible(kind == StudyKind::Speller || kind == StudyKind::Chooser);
  for (size_t i = 0; i < c_.imgPicture.size(); ++i)
    c_.imgPicture[i]->setVisible(static_cast<int>(i) == shown);
  for (CardLabel* label : {c_.lblTop, c_.lblBottom, c_.lblSpellAnswer})
    label->setCaption(QString());
  c_.picTop->clearPicture();
  c_.txtSpell->Empty();
  for (int i = 0; i < 4; ++i) {
    c_.optChoice[i]->setChecked(false);
    c_.optChoice[i]->setEnabled(true);
    c_.lblChoice[i]->setEnabled(true);
    ShowChoiceText(c_, i, QString());
  }
  c_.lblRight->setText(QStringLiteral("0"));
  c_.lblWrong->setText(QStringLiteral("0"));
  c_.cmdNext->setEnabled(true);
  c_.cmdNext->setText(QStringLiteral("&Next"));
  c_.cmdRedo->setText(QStringLiteral("&Redo"));
  c_.cmdQuit->setText(QStringLiteral("&Quit"));
  for (SSRibbon* sound : c_.ssrSound) {
    sound->show();
    sound->setEnabled(false);
    sound->setValue(false);
  }
  EnableKeyHeadings(keyMenus_, false, false);
  c_.tmrTimer->stop();
}

void frmStepper::Form_Load(qint16 slot) {
  const int requested = StudyIndex(app_.StudyMode);
  const StudyKind kind =
      requested >= 0 && requested < kStudyKinds ? app_.StudyMode : StudyKind::Stepper;
  ResetControls(kind);
  session_.Start(kind, app_.CurrentStack, slot);
  open_ = true;
  fonts_ = {app_.FrontFontName, app_.BackFontName, app_.FrontFontSize, app_.BackFontSize};

  c_.imgPicture[static_cast<size_t>(StudyIndex(state_.StudyMode))]->show();
  SwapSides(Side::Front, true);

  switch (state_.StudyMode) {
    case StudyKind::Stepper: app_.HideWord = false; break;
    case StudyKind::Flasher: break;
    case StudyKind::Speller:
      c_.sspRightWrong->show();
      // No access keys here: letters typed in the answer box must stay letters.
      c_.cmdNext->setText(QStringLiteral("Next"));
      c_.cmdRedo->setText(QStringLiteral("Redo"));
      c_.cmdQuit->setText(QStringLiteral("Quit"));
      BuildKeyMenus();
      c_.ssrSound[1]->hide();
      app_.HideWord = false;
      break;
    case StudyKind::Chooser:
      c_.sspRightWrong->show();
      for (ChoiceOption* option : c_.optChoice) option->setEnabled(false);
      c_.ssrSound[1]->hide();
      break;
  }

  ShowCaptionAndTag();
  c_.tmrTimer->setInterval(std::max<int>(app_.FlashTime, 0));

  ShowDirection();
  AnswerPanel()->show();
  SizeAndCentre();
  RestoreNormalCursor();
}

// The mode word, the stack's name and the current Topic's caption. The tag
// keeps the whole blank-padded Name field; the caption shows the name without
// its trailing blanks, which would push the Topic out of sight.
void frmStepper::ShowCaptionAndTag() {
  const bool known =
      state_.StackIndex >= 0 && static_cast<size_t>(state_.StackIndex) < app_.Stacks.size();
  const StackRecord* record =
      known ? &app_.Stacks[static_cast<size_t>(state_.StackIndex)] : nullptr;
  const QString name = record ? record->Name : QString();
  const bool topicKnown =
      app_.CurrentTopic >= 0 && app_.CurrentTopic < static_cast<qint16>(app_.TopicNames.size());
  const QString topic = topicKnown ? app_.TopicNames.at(app_.CurrentTopic) : QString();
  setWindowTitle(QLatin1String(kModeWords[StudyIndex(state_.StudyMode)]) + QStringLiteral(" - ") +
                 (record ? record->TrimmedName() : QString()) + QStringLiteral(" (") + topic +
                 QStringLiteral(")"));
  tag_ = name + topic;
}

void frmStepper::SizeAndCentre() {
  const QScreen* screen = this->screen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  // The card labels may widen the window for their lines up to the screen. The
  // labels are empty now and the picture box hidden: the rest of the window
  // asks for what it needs, and a picture beside the asked text for its own.
  LayOutNow(*this);
  const int picture = c_.picTop->minimumWidth() + c_.sspTop->layout()->spacing();
  const int rest = minimumSizeHint().width() - c_.lblTop->minimumWidth() + picture;
  const int lineRoom = std::max(kLeastLineRoom, room.width() - rest);
  for (CardLabel* label : {c_.lblTop, c_.lblBottom}) label->setLineRoom(lineRoom);
  if (!testAttribute(Qt::WA_Resized)) {
    // Wide enough for a wrapped line of the asked font beside a picture.
    const int line = QFontMetrics(c_.lblTop->font()).averageCharWidth() * kWrapWidth;
    const QSize size = sizeHint().expandedTo(QSize(std::max(760, line + 420), 540));
    resize(size.boundedTo(room * 9 / 10).expandedTo(minimumSizeHint()));
  }
  PlaceOnScreen(*this);
}

void frmStepper::KeepOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen || !isVisible()) return;
  // A window that grew for a long card stays whole on the screen.
  const QRect area = screen->availableGeometry();
  const QRect frame = frameGeometry();
  const int dx = std::min(0, area.right() - frame.right());
  const int dy = std::min(0, area.bottom() - frame.bottom());
  if (dx != 0 || dy != 0) {
    move(std::max(area.left(), x() + dx), std::max(area.top(), y() + dy));
  }
}

// Closing -------------------------------------------------------------------

void frmStepper::cmdQuit_Click() { close(); }

void frmStepper::closeEvent(QCloseEvent* event) {
  // Without a window manager no window would have the keyboard afterwards.
  const bool hadKeyboard = isActiveWindow() || QApplication::activeWindow() == nullptr;
  if (open_) Form_Unload();
  event->accept();
  if (hadKeyboard) GiveActivationBack(opener_.data());
}

void frmStepper::Form_Unload() {
  open_ = false;
  session_.Stop();
  c_.picTop->clearPicture();
  c_.tmrTimer->stop();
  const auto slot = static_cast<size_t>(state_.WindowSlot);
  if (state_.WindowSlot > 0 && slot < app_.StudyWindowFree.size()) {
    app_.StudyWindowFree[slot] = true;
  }
}

// Next, Redo and the restart ------------------------------------------------

void frmStepper::cmdNext_Click() { NextStep(session_.Next(c_.txtSpell->CardText())); }

void frmStepper::cmdRedo_Click() {
  NextStep(session_.Redo(c_.txtSpell->CardText()));
  if (!open_) return;
  (state_.Mode == StudyKind::Chooser ? c_.cmdQuit : c_.cmdNext)->setFocus();
}

void frmStepper::NextStep(StudyOutcome outcome) {
  switch (outcome.Step) {
    case StudyStep::NoneLeft: AskRestart(); return;
    case StudyStep::Drew: ShowDrawn(); return;
    case StudyStep::Checked:
      ShowAnswerChecked(outcome.Right);
      c_.cmdNext->setFocus();
      break;
    case StudyStep::Revealed:
      c_.tmrTimer->stop();
      ShowSide(2);
      break;
    case StudyStep::Waited: break;
  }
  EnableSideChoice(true);
}

void frmStepper::ShowDrawn() {
  c_.lblBottom->setCaption(QString());
  c_.lblTop->setCaption(QString());
  c_.picTop->clearPicture();
  RepaintNow();
  ShowSide(1);

  if (state_.Mode == StudyKind::Chooser) {
    ShowChoices();
    c_.cmdNext->setEnabled(false);
    c_.cmdRedo->setEnabled(false);
    // The keyboard goes to the choices, not to whatever the disabled buttons
    // pass it on to, which after an answer is Quit.
    c_.optChoice[0]->setFocus();
  }
  c_.ssrSound[1]->setEnabled(false);
  ShowCardCount();
  EnableSideChoice(false);
  if (c_.tmrTimer->interval() > 0) c_.tmrTimer->start();
  if (app_.HideWord) c_.lblTop->setCaption(QString());
  if (state_.Mode == StudyKind::Speller) {
    c_.txtSpell->clear();
    c_.lblSpellAnswer->setCaption(QString());
    c_.txtSpell->setFocus();
  }
}

void frmStepper::AskRestart() {
  if (MsgBox(app_, kRestartQuestion, MsgButtons::YesNo, MsgIcon::Information) != MsgResult::Yes) {
    close();
    return;
  }
  session_.Restart();
  ShowDirection();
  EnableSideChoice(true);
  ClearCardOnDisplay();
  ShowScore();
}

void frmStepper::ClearCardOnDisplay() {
  c_.lblTop->setCaption(QString());
  c_.lblBottom->setCaption(QString());
  c_.picTop->clearPicture();
  c_.ssrSound[0]->setEnabled(false);
  c_.ssrSound[1]->setEnabled(false);
  if (state_.Mode == StudyKind::Speller || state_.Mode == StudyKind::Chooser) {
    c_.txtSpell->clear();
    c_.lblSpellAnswer->setCaption(QString());
  }
}

// The card on display left the stack: the window stands as between two
// cards, its counters kept, and Next draws one of the cards not asked yet.
void frmStepper::TakeOutCardOnDisplay() {
  c_.tmrTimer->stop();
  session_.TakeOutCard();
  ClearCardOnDisplay();
  c_.Mark(true)->hide();
  c_.Mark(false)->hide();
  if (state_.Mode == StudyKind::Chooser) {
    for (int i = 0; i < 4; ++i) {
      c_.optChoice[i]->setChecked(false);
      c_.optChoice[i]->setEnabled(false);
      c_.lblChoice[i]->setEnabled(true);
      ShowChoiceText(c_, i, QString());
    }
    c_.cmdNext->setEnabled(true);
  }
  EnableSideChoice(true);
}

// Help and the keyboard ------------------------------------------------------

void frmStepper::mnuHelp_Click() {
  ShowHelp(app_, state_.Mode == StudyKind::Speller   ? HelpContext::Speller
                 : state_.Mode == StudyKind::Chooser ? HelpContext::Chooser
                                                     : HelpContext::Stepper);
}

void frmStepper::keyPressEvent(QKeyEvent* event) {
  const bool enter = IsEnterKey(*event);
  if (!enter) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  // Next is the default button. A held key does not race through the cards.
  event->accept();
  if (event->isAutoRepeat()) return;
  if (c_.cmdNext->isEnabled() && c_.cmdNext->isVisible()) c_.cmdNext->click();
}

bool frmStepper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == c_.cmdNext && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(*key)) {
      keyPressEvent(key);
      return true;
    }
  }
  if ((watched == c_.ssoFront || watched == c_.ssoBack) && event->type() == QEvent::KeyPress) {
    // An arrow key picks the other side as a click does. Left to Qt, the
    // option moved to would take the keyboard back from Next after the click.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (forward || key == Qt::Key_Up || key == Qt::Key_Left) {
      QAbstractButton* other = watched == c_.ssoFront ? c_.ssoBack : c_.ssoFront;
      if (forward == (watched == c_.ssoFront) && other->isEnabled()) other->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

SSPanel* frmStepper::AnswerPanel() const {
  SSPanel* panel = c_.sspBottom[static_cast<size_t>(StudyIndex(state_.Mode))];
  return panel ? panel : c_.sspBottom[0];
}
