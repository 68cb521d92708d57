// How the study window puts a card on screen: its sides, pictures and sounds,
// the flash timer, and the Speller's and Chooser's answers.
#include <QFileInfo>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include "platform/Picture.h"
#include "platform/Sound.h"
#include "study/SpellerRules.h"
#include "study/WrapText.h"
#include "study/frmStepper.h"

namespace {

// The label itself holds the count, so setting its text to "0" is all a reset takes.
void AddOne(QLabel* counter) { counter->setText(QString::number(counter->text().toInt() + 1)); }

}  // namespace

// Showing a card ------------------------------------------------------------

void frmStepper::ShowSide(int which) {
  // Side 1 is the question, any other value the answer. Sides are stored as 0 and 1, so 1 -
  // AskSide is the one not asked.
  const int card = state_.Run.CurrentCard();
  const int asked = state_.AskSide;
  const int answer = 1 - state_.AskSide;
  if (which == 1) {
    c_.imgPicture[4]->hide();
    c_.imgPicture[5]->hide();
    state_.QuestionPicture = CardPicture(card, asked);
    // With no file to show, the box is left alone; Draw has emptied it before a new card gets
    // here.
    if (FileExists(state_.QuestionPicture) && !app_.HidePicture) {
      c_.picTop->setPicture(LoadPicture(state_.QuestionPicture));
    }
    if (!app_.HideWord) c_.lblTop->setCaption(WrapText(CardText(card, asked)));
    RepaintNow();
    state_.QuestionSound = CardSound(card, asked);
    c_.ssrSound[0]->setEnabled(!state_.QuestionSound.isEmpty());
    if (!state_.QuestionSound.isEmpty()) PlaySound(state_.QuestionSound);
    return;
  }
  // Only remembered here, not shown: SwapSides puts it in the box if the card is turned.
  state_.AnswerPicture = CardPicture(card, answer);
  // The question comes back with the answer, whatever hid it.
  c_.lblTop->setCaption(WrapText(CardText(card, asked)));
  c_.lblBottom->setCaption(WrapText(CardText(card, answer)));
  RepaintNow();
  state_.AnswerSound = CardSound(card, answer);
  c_.ssrSound[1]->setEnabled(!state_.AnswerSound.isEmpty());
  if (!state_.AnswerSound.isEmpty()) PlaySound(state_.AnswerSound);
}

// Ends the flash by blanking the question. ShowSide brings it back, called from NextStep or
// optChoice_Click, which stop the timer first.
void frmStepper::tmrTimer_Timer() {
  c_.lblTop->setCaption(QString());
  c_.picTop->clearPicture();
}

void frmStepper::ssrSound_Click(int index, bool value) {
  if (!value || index < 0 || index > 1) return;
  const QString& sound = index == 0 ? state_.QuestionSound : state_.AnswerSound;
  if (!sound.isEmpty()) PlaySound(sound);
  // Pops the button up again; a Click with value false is dropped by the first test, so this
  // cannot replay the sound.
  c_.ssrSound[index]->setValue(false);
}

// Speller -------------------------------------------------------------------

void frmStepper::CheckAnswer() {
  const int card = state_.Run.CurrentCard();
  const QString typed = c_.txtSpell->CardText();
  const QString answer = TrimRight(CardText(card, 1 - state_.AskSide));
  c_.lblSpellAnswer->setCaption(answer);
  // The :: picks the free function; without it the name would find this method.
  ShowMark(::CheckAnswer(typed, answer));
  // The Speller never calls ShowSide(2), so the answer is put here for SwapSides to exchange with
  // the question.
  c_.lblBottom->setCaption(answer);
}

// Chooser -------------------------------------------------------------------

void frmStepper::ShowChoices() {
  for (int i = 0; i < 4; ++i) {
    const qint16 card = state_.Choices[i];
    c_.optChoice[i]->setChecked(false);
    c_.optChoice[i]->setEnabled(card != 0);  // 0: a stack too small to fill it
    c_.lblChoice[i]->setEnabled(true);
    ShowChoiceText(c_, i, card != 0 ? CardText(card, 1 - state_.AskSide) : QString());
  }
}

void frmStepper::optChoice_Click(int index) {
  if (index < 0 || index > 3) return;
  if (!state_.ChoicePending || !c_.optChoice[index]->isEnabled()) return;
  // Cleared before anything else, so that a second click on the same card is not counted.
  state_.ChoicePending = false;
  c_.tmrTimer->stop();
  // The question may have been blanked by HideWord or the timer. ShowSide(1) also hides both
  // marks, so it must come before ShowMark.
  if (app_.HideWord || c_.tmrTimer->interval() > 0) ShowSide(1);
  EnableSideChoice(true);
  c_.cmdNext->setEnabled(true);
  const qint16 current = state_.Run.CurrentCard();
  for (int i = 0; i < 4; ++i) {
    // Leaves just the right choice enabled: with choices 7, 3, 9, 5 and card 3 asked, only index 1
    // stays lit, whichever was clicked.
    if (state_.Choices[i] != current) {
      c_.optChoice[i]->setEnabled(false);
      c_.lblChoice[i]->setEnabled(false);
    }
  }
  ShowMark(state_.Choices[index] == current);
}

// Helpers -------------------------------------------------------------------

int frmStepper::CardCount() const {
  const auto index = static_cast<size_t>(state_.StackIndex);
  // A negative index has wrapped to a huge number in the cast; either test refuses it.
  if (state_.StackIndex < 0 || index >= app_.Stacks.size()) return 0;
  return UsableCardCount(app_.Stacks[index].CardCount);
}

namespace {

// Reads one field of a card side, the member pointer choosing between text, sound and picture.
// Cards count from 1, so card 0, meaning none, gives an empty string like any other index out of
// range.
const QString& CardField(const AppState& app, qint16 stack, int card, int side,
                         CardSides StackRecord::*field) {
  // Static, because the function returns a reference that must outlive the call.
  static const QString kNone;
  const auto index = static_cast<size_t>(stack);
  if (stack < 0 || index >= app.Stacks.size() || card < 1 || card > kMaxCards || side < 0 ||
      side > 1) {
    return kNone;
  }
  return (app.Stacks[index].*field)[static_cast<size_t>(card)][static_cast<size_t>(side)];
}

}  // namespace

QString frmStepper::CardText(int card, int side) const {
  return CardField(app_, state_.StackIndex, card, side, &StackRecord::Text);
}
QString frmStepper::CardSound(int card, int side) const {
  return CardField(app_, state_.StackIndex, card, side, &StackRecord::Sound);
}
QString frmStepper::CardPicture(int card, int side) const {
  return CardField(app_, state_.StackIndex, card, side, &StackRecord::Picture);
}

bool frmStepper::FileExists(const QString& path) {
  // A folder does not count as a picture file.
  return !path.isEmpty() && QFileInfo(path).isFile();
}

void frmStepper::ShowCardCount() {
  c_.lblCardCount->setText(QStringLiteral("%1/%2").arg(state_.Run.CardsDrawn()).arg(CardCount()));
}

void frmStepper::ShowMark(bool right) {
  // Picture 4 marks a right answer and 5 a wrong one; ShowSide(1) hides both for the next card.
  c_.imgPicture[right ? 4 : 5]->show();
  AddOne(right ? c_.lblRight : c_.lblWrong);
}

void frmStepper::RepaintNow() {
  // The side must be on screen, laid out, before its sound holds the window.
  LayOutNow(*this);
  // Comes after the layout, which may have widened the window, and before repaint(), which paints
  // at once rather than on the next turn of the event loop.
  KeepOnScreen();
  if (isVisible()) repaint();
}

void frmStepper::PlaySound(const QString& reference) {
  // Muting is tested only here, so the sound buttons stay enabled while muted.
  if (!app_.MuteSound) PlayCardSound(app_.Sound, reference);
}
