#include "study/StudySession.h"

#include <utility>

#include "study/SpellerRules.h"

StudySession::StudySession(const std::vector<StackRecord>& stacks, std::mt19937& rng)
    : stacks_(stacks), rng_(rng) {}

void StudySession::Start(StudyKind kind, qint16 stack, qint16 slot) {
  state_ = StepperState();
  state_.WindowSlot = slot;
  state_.StackIndex = stack;
  state_.StudyMode = kind;
  state_.Mode = kind == StudyKind::Flasher ? StudyKind::Stepper : kind;
  state_.ChoicePending = kind == StudyKind::Chooser;
}

void StudySession::Stop() {
  state_.Run.Restart();
  state_.QuestionPicture.clear();
  state_.AnswerPicture.clear();
}

StudyOutcome StudySession::Next(const QString& typed) {
  state_.ReadyForNext = !state_.ReadyForNext;
  if (!state_.ReadyForNext) return Draw();
  const int card = state_.Run.CurrentCard();
  switch (state_.Mode) {
    case StudyKind::Speller: {
      const bool right = CheckAnswer(typed, TrimRight(AnswerText()));
      Mark(right);
      return {StudyStep::Checked, right};
    }
    case StudyKind::Chooser: return {StudyStep::Waited};
    default:
      state_.AnswerPicture = CardPicture(card, OtherSide(state_.AskSide));
      state_.AnswerSound = CardSound(card, OtherSide(state_.AskSide));
      return {StudyStep::Revealed};
  }
}

StudyOutcome StudySession::Redo(const QString& typed) {
  state_.RedoPending = true;
  return Next(typed);
}

StudyOutcome StudySession::Draw() {
  if (state_.RedoPending) {
    state_.Run.PutBack();
    state_.RedoPending = false;
  }
  // The stack may have changed under the run: the count is read afresh and a
  // run with nothing left to draw asks to start again.
  const int count = CardCount();
  state_.Run.FitToCount(count);
  if (state_.Run.AllDrawn(count) || !state_.Run.Draw(count, rng_)) return {StudyStep::NoneLeft};
  const int card = state_.Run.CurrentCard();
  // Until the answer is shown, a turn of the card must not bring back the
  // answer references of an earlier card.
  state_.AnswerSound.clear();
  state_.AnswerPicture.clear();
  state_.QuestionPicture = CardPicture(card, state_.AskSide);
  state_.QuestionSound = CardSound(card, state_.AskSide);
  if (state_.Mode == StudyKind::Chooser) {
    state_.ChoicePending = true;
    state_.Choices = PickChoices(state_.Run.CurrentCard(), count, rng_);
    state_.ReadyForNext = true;  // a Chooser card has no reveal: the next Next draws
  }
  return {StudyStep::Drew};
}

void StudySession::Restart() {
  state_.Run.Restart();
  state_.AskSide = Side::Front;
  ForgetSides();
  if (state_.Mode == StudyKind::Speller || state_.Mode == StudyKind::Chooser) {
    state_.Right = 0;
    state_.Wrong = 0;
  }
}

std::optional<bool> StudySession::Choose(int index) {
  if (index < 0 || index > 3 || !state_.ChoicePending) return std::nullopt;
  const qint16 picked = state_.Choices[static_cast<size_t>(index)];
  if (picked == 0) return std::nullopt;
  state_.ChoicePending = false;
  const bool right = picked == state_.Run.CurrentCard();
  Mark(right);
  return right;
}

bool StudySession::AskSideChosen(Side side) {
  // Choosing the side already asked must not turn the card.
  const bool turn = state_.AskSide != side;
  state_.AskSide = side;
  if (turn) {
    std::swap(state_.QuestionSound, state_.AnswerSound);
    std::swap(state_.QuestionPicture, state_.AnswerPicture);
  }
  return turn;
}

bool StudySession::StackRemoved(qint16 index) {
  if (state_.StackIndex == index) return true;
  if (state_.StackIndex > index) --state_.StackIndex;
  return false;
}

bool StudySession::CardsRenumbered(qint16 index, const CardNumbers& numbers) {
  if (index != state_.StackIndex) return false;
  const bool drawn = state_.Run.CurrentCard() != 0;
  state_.Run.Renumber(numbers);
  for (qint16& choice : state_.Choices)
    choice = choice >= 1 && choice <= kMaxCards ? numbers[static_cast<size_t>(choice)] : 0;
  // A card taken out would be answered by whatever card took its number.
  if (!drawn || state_.Run.CurrentCard() != 0) return false;
  TakeOutCard();
  return true;
}

void StudySession::TakeOutCard() {
  ForgetSides();
  if (state_.Mode == StudyKind::Chooser) state_.ChoicePending = true;
}

void StudySession::ForgetSides() {
  // No card is on display any more, so no side of one may come back by a turn.
  state_.QuestionSound.clear();
  state_.AnswerSound.clear();
  state_.QuestionPicture.clear();
  state_.AnswerPicture.clear();
  state_.ReadyForNext = true;
}

void StudySession::Mark(bool right) { ++(right ? state_.Right : state_.Wrong); }

int StudySession::CardCount() const {
  const auto index = static_cast<size_t>(state_.StackIndex);
  if (state_.StackIndex < 0 || index >= stacks_.size()) return 0;
  return UsableCardCount(stacks_[index].CardCount);
}

namespace {

QString CardField(const std::vector<StackRecord>& stacks, qint16 stack, int card, Side side,
                  CardSides StackRecord::*field) {
  const auto index = static_cast<size_t>(stack);
  if (stack < 0 || index >= stacks.size() || card < 1 || card > kMaxCards) return QString();
  return (stacks[index].*field)[static_cast<size_t>(card)][side];
}

}  // namespace

QString StudySession::CardText(int card, Side side) const {
  return CardField(stacks_, state_.StackIndex, card, side, &StackRecord::Text);
}
QString StudySession::CardSound(int card, Side side) const {
  return CardField(stacks_, state_.StackIndex, card, side, &StackRecord::Sound);
}
QString StudySession::CardPicture(int card, Side side) const {
  return CardField(stacks_, state_.StackIndex, card, side, &StackRecord::Picture);
}
