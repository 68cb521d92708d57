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

// Showing a card ------------------------------------------------------------

void frmStepper::ShowSide(int which) {
  // 1 shows the question alone; any other value shows the answer together with the question.
  if (which == 1) {
    c_.Mark(true)->hide();
    c_.Mark(false)->hide();
    if (FileExists(state_.QuestionPicture) && !app_.HidePicture) {
      c_.picTop->setPicture(LoadPicture(state_.QuestionPicture));
    }
    if (!app_.HideWord) c_.lblTop->setCaption(WrapText(session_.QuestionText()));
    RepaintNow();
    c_.ssrSound[0]->setEnabled(!state_.QuestionSound.isEmpty());
    if (!state_.QuestionSound.isEmpty()) PlaySound(state_.QuestionSound);
    return;
  }
  // The question comes back with the answer, whatever hid it.
  c_.lblTop->setCaption(WrapText(session_.QuestionText()));
  c_.lblBottom->setCaption(WrapText(session_.AnswerText()));
  RepaintNow();
  c_.ssrSound[1]->setEnabled(!state_.AnswerSound.isEmpty());
  if (!state_.AnswerSound.isEmpty()) PlaySound(state_.AnswerSound);
}

// The flash is over: only the question is blanked, while the session keeps its card.
void frmStepper::tmrTimer_Timer() {
  c_.lblTop->setCaption(QString());
  c_.picTop->clearPicture();
}

void frmStepper::ssrSound_Click(int index, bool value) {
  // A release comes with value false and is ignored, so popping the button up below cannot play
  // the sound twice.
  if (!value || index < 0 || index > 1) return;
  const QString& sound = index == 0 ? state_.QuestionSound : state_.AnswerSound;
  if (!sound.isEmpty()) PlaySound(sound);
  c_.ssrSound[index]->setValue(false);
}

// Speller -------------------------------------------------------------------

void frmStepper::ShowAnswerChecked(bool right) {
  const QString answer = TrimRight(session_.AnswerText());
  c_.lblSpellAnswer->setCaption(answer);
  ShowMark(right);
  // SwapSides takes the answer from this label when the card is turned, so it needs the text in
  // the Speller too.
  c_.lblBottom->setCaption(answer);
}

// Chooser -------------------------------------------------------------------

void frmStepper::ShowChoices() {
  for (int i = 0; i < 4; ++i) {
    const qint16 card = state_.Choices[i];
    c_.optChoice[i]->setChecked(false);
    c_.optChoice[i]->setEnabled(card != 0);  // 0: a stack too small to fill it
    c_.lblChoice[i]->setEnabled(true);
    ShowChoiceText(c_, i,
                   card != 0 ? session_.CardText(card, OtherSide(state_.AskSide)) : QString());
  }
}

void frmStepper::optChoice_Click(int index) {
  if (index < 0 || index > 3) return;
  if (!c_.optChoice[index]->isEnabled()) return;
  // Choose counts the score and accepts one pick per card; a second click gets nothing back and
  // changes nothing.
  const std::optional<bool> right = session_.Choose(index);
  if (!right) return;
  // Stopped first, or a running flash could still blank the question after the pick.
  c_.tmrTimer->stop();
  // ShowSide(1) hides both marks, so it has to come before ShowMark below.
  if (app_.HideWord || c_.tmrTimer->interval() > 0) ShowSide(1);
  EnableSideChoice(true);
  c_.cmdNext->setEnabled(true);
  const qint16 current = state_.Run.CurrentCard();
  for (int i = 0; i < 4; ++i) {
    // Leaves just the right choice enabled: with choices 7, 3, 12, 5 and card 12 on display, only
    // index 2 stays.
    if (state_.Choices[i] != current) {
      c_.optChoice[i]->setEnabled(false);
      c_.lblChoice[i]->setEnabled(false);
    }
  }
  ShowMark(*right);
}

// Helpers -------------------------------------------------------------------

bool frmStepper::FileExists(const QString& path) {
  // A folder at that path does not count as a file.
  return !path.isEmpty() && QFileInfo(path).isFile();
}

void frmStepper::ShowCardCount() {
  c_.lblCardCount->setText(
      QStringLiteral("%1/%2").arg(state_.Run.CardsDrawn()).arg(session_.CardCount()));
}

void frmStepper::ShowMark(bool right) {
  // Shows one mark without hiding the other; ShowSide(1) clears both for the next question.
  c_.Mark(right)->show();
  ShowScore();
}

void frmStepper::ShowScore() {
  c_.lblRight->setText(QString::number(state_.Right));
  c_.lblWrong->setText(QString::number(state_.Wrong));
}

void frmStepper::RepaintNow() {
  // The side must be on screen, laid out, before its sound holds the window.
  LayOutNow(*this);
  KeepOnScreen();
  // repaint draws at once, whereas update would wait for an event loop that a playing sound may
  // hold up.
  if (isVisible()) repaint();
}

void frmStepper::PlaySound(const QString& reference) {
  // Both ShowSide and the sound buttons come through here, so MuteSound silences them alike.
  if (!app_.MuteSound) PlayCardSound(app_.Sound, reference);
}
