#pragma once
// One study run over one loaded stack, without a window: the draw and reveal
// cycle, Redo, the restart, the Chooser's four choices, the Speller's check
// and the score. The study window shows what the session holds and passes it
// the user's clicks and keys.

#include <QString>
#include <optional>
#include <random>
#include <vector>

#include "core/Roles.h"
#include "core/StackRecord.h"
#include "study/CardOrder.h"
#include "study/ChooserRules.h"

// The session's state, under the names the rest of the program uses.
struct StepperState {
  qint16 WindowSlot = 0;
  qint16 StackIndex = 0;
  StudyKind StudyMode = StudyKind::Stepper;  // as requested
  StudyKind Mode = StudyKind::Stepper;       // Flasher runs as the Stepper does
  Side AskSide = Side::Front;                // the side asked
  StudyRun Run;                              // CardUsed, CardsDrawn, CurrentCard
  bool ReadyForNext = true;
  bool RedoPending = false;
  bool ChoicePending = false;
  ChoiceList Choices{};
  // The references of the sides on display; the answer's are known only once
  // the answer side is shown.
  QString QuestionSound;
  QString AnswerSound;
  QString QuestionPicture;
  QString AnswerPicture;
  // Right and wrong answers of the Speller and the Chooser since the start.
  int Right = 0;
  int Wrong = 0;
};

// What a Next did, for the window to show.
enum class StudyStep {
  Drew,      // a new card's question is on display (the Chooser's with its choices)
  Revealed,  // Stepper and Flasher: the answer side is on display
  Checked,   // Speller: the typed answer was checked, the answer is on display
  Waited,    // Chooser: nothing to reveal, the next Next draws
  NoneLeft,  // every card was drawn: the window asks whether to start again
};

struct StudyOutcome {
  StudyStep Step = StudyStep::Waited;
  bool Right = false;  // Checked: whether the typed answer was right
};

class StudySession {
 public:
  // The cards are read afresh at each step from `stacks`, which may change
  // under the session; `rng` draws the cards and the choices.
  StudySession(const std::vector<StackRecord>& stacks, std::mt19937& rng);

  // A new run of `kind` over stack `stack`, in study window slot `slot`, the
  // front asked, no card drawn.
  void Start(StudyKind kind, qint16 stack, qint16 slot);
  // The run ends: every card undrawn again, no picture held.
  void Stop();

  // Next: draws a card, or reveals (checks `typed` against) the one drawn.
  StudyOutcome Next(const QString& typed = QString());
  // Redo: the card on display goes back among the undrawn ones; then Next.
  StudyOutcome Redo(const QString& typed = QString());
  // After NoneLeft, answered Yes: every card undrawn, the front asked, no card
  // on display; the Speller's and Chooser's score starts again.
  void Restart();
  // The Chooser's choice `index` (0..3) was picked. Empty when no choice is
  // pending or the position holds no card; otherwise whether it was right.
  std::optional<bool> Choose(int index);
  // The side to ask is `side` (0 front, 1 back). True when that turns the card
  // on display (its sides' references swap).
  bool AskSideChosen(Side side);

  // The loaded stack `index` went: true when it was this session's stack.
  bool StackRemoved(qint16 index);
  // The stack's cards were renumbered: true when the card on display left
  // the stack (it is then taken out, see TakeOutCard).
  bool CardsRenumbered(qint16 index, const CardNumbers& numbers);
  // No card is on display any more; the counters stay and Next draws.
  void TakeOutCard();

  const StepperState& State() const { return state_; }
  // The studied stack's usable card count, 0..300.
  int CardCount() const;
  // A side's text of a card of the studied stack; empty where there is none.
  QString CardText(int card, Side side) const;
  QString CardSound(int card, Side side) const;
  QString CardPicture(int card, Side side) const;
  // The current card's texts, the asked side's and the answer's.
  QString QuestionText() const { return CardText(state_.Run.CurrentCard(), state_.AskSide); }
  QString AnswerText() const {
    return CardText(state_.Run.CurrentCard(), OtherSide(state_.AskSide));
  }

 private:
  StudyOutcome Draw();
  void ForgetSides();
  void Mark(bool right);

  const std::vector<StackRecord>& stacks_;
  std::mt19937& rng_;
  StepperState state_;
};
