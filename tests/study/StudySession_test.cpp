// A study run without its window: each mode's steps as a table of actions and
// what they give, and the session following a stack that changes under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "study/StudySession.h"

namespace {

// Cards "f1"/"b1" .. "fN"/"bN", each side with a sound and a picture named
// after its text.
std::vector<StackRecord> Stack(int cards) {
  std::vector<StackRecord> stacks(1);
  StackRecord& stack = stacks[0];
  stack.CardCount = static_cast<qint16>(cards);
  for (int n = 1; n <= cards; ++n) {
    const auto card = static_cast<size_t>(n);
    for (Side side : kSides) {
      const QString text = QStringLiteral("%1%2").arg(side == Side::Front ? 'f' : 'b').arg(n);
      stack.Text[card][side] = text;
      stack.Sound[card][side] = text + QStringLiteral(".wav");
      stack.Picture[card][side] = text + QStringLiteral(".gif");
    }
  }
  return stacks;
}

struct Session {
  explicit Session(int cards, StudyKind kind) : stacks(Stack(cards)) { s.Start(kind, 0, 1); }
  std::vector<StackRecord> stacks;
  std::mt19937 rng{7};
  StudySession s{stacks, rng};

  int RightChoice() const {
    for (int i = 0; i < 4; ++i)
      if (s.State().Choices[static_cast<size_t>(i)] == s.State().Run.CurrentCard()) return i;
    return -1;
  }
  int WrongChoice() const {
    for (int i = 0; i < 4; ++i) {
      const qint16 card = s.State().Choices[static_cast<size_t>(i)];
      if (card != 0 && card != s.State().Run.CurrentCard()) return i;
    }
    return -1;
  }
  int EmptyChoice() const {
    for (int i = 0; i < 4; ++i)
      if (s.State().Choices[static_cast<size_t>(i)] == 0) return i;
    return -1;
  }
  // The answer typed right ("B1 " for "b1": case and trailing blanks do not
  // count) or wrong.
  QString Typed(bool right) const {
    return right ? s.AnswerText().toUpper() + QStringLiteral(" ") : QStringLiteral("nope");
  }
};

char Letter(StudyOutcome outcome) {
  switch (outcome.Step) {
    case StudyStep::Drew: return 'D';
    case StudyStep::Revealed: return 'V';
    case StudyStep::Checked: return outcome.Right ? 'K' : 'k';
    case StudyStep::Waited: return 'w';
    case StudyStep::NoneLeft: return 'X';
  }
  return '?';
}

// Actions: N Next (the Speller types a right answer), n Next with a wrong
// answer, R Redo, S Restart, C the right choice, c a wrong one, E an empty
// position, F the front asked, B the back.
// Results: D drew, V revealed, K/k checked right/wrong, w waited, X none left;
// a choice gives R/r (right/wrong) or - (not taken); sides and restarts give
// T (the card turned) or . (nothing to give).
std::string Act(Session& t, const std::string& actions) {
  std::string got;
  for (const char a : actions) {
    switch (a) {
      case 'N': got += Letter(t.s.Next(t.Typed(true))); break;
      case 'n': got += Letter(t.s.Next(t.Typed(false))); break;
      case 'R': got += Letter(t.s.Redo(t.Typed(true))); break;
      case 'S':
        t.s.Restart();
        got += '.';
        break;
      case 'C':
      case 'c':
      case 'E': {
        const int index = a == 'C' ? t.RightChoice() : a == 'c' ? t.WrongChoice() : t.EmptyChoice();
        const std::optional<bool> right = t.s.Choose(index);
        got += !right ? '-' : *right ? 'R' : 'r';
        break;
      }
      case 'F':
      case 'B': got += t.s.AskSideChosen(a == 'F' ? Side::Front : Side::Back) ? 'T' : '.'; break;
      default: ADD_FAILURE() << "no action " << a;
    }
  }
  return got;
}

struct StepRow {
  const char* what;
  StudyKind kind;
  int cards;
  const char* actions;
  const char* results;
  int drawn, right, wrong;  // afterwards
  bool readyForNext;
};

const StepRow kSteps[] = {
    {"stepper: question, answer, until none is left", StudyKind::Stepper, 2, "NNNNN", "DVDVX", 2, 0,
     0, false},
    {"stepper: restart after none left", StudyKind::Stepper, 2, "NNNNNSN", "DVDVX.D", 1, 0, 0,
     false},
    {"stepper: redo puts the card back", StudyKind::Stepper, 2, "NNRNNNN", "DVDVDVX", 2, 0, 0,
     false},
    {"flasher runs as the stepper", StudyKind::Flasher, 1, "NNN", "DVX", 1, 0, 0, false},
    {"stepper: a turn before the answer", StudyKind::Stepper, 2, "NBFN", "DTTV", 1, 0, 0, true},
    {"stepper: the asked side again turns nothing", StudyKind::Stepper, 2, "NFN", "D.V", 1, 0, 0,
     true},
    {"speller: right, wrong, none left", StudyKind::Speller, 2, "NNNnN", "DKDkX", 2, 1, 1, false},
    {"speller: restart starts the score again", StudyKind::Speller, 1, "NNNSNn", "DKX.Dk", 1, 0, 1,
     true},
    {"speller: redo after a wrong answer", StudyKind::Speller, 1, "NnRN", "DkDK", 1, 1, 1, true},
    {"chooser: a choice, then the next card", StudyKind::Chooser, 4, "NCNcN", "DRDrD", 3, 1, 1,
     true},
    {"chooser: one choice a card", StudyKind::Chooser, 4, "NCCc", "DR--", 1, 1, 0, true},
    {"chooser: no choice before a draw", StudyKind::Chooser, 4, "CN", "-D", 1, 0, 0, true},
    {"chooser: an empty position of a small stack", StudyKind::Chooser, 2, "NEC", "D-R", 1, 1, 0,
     true},
    {"chooser: none left, restart", StudyKind::Chooser, 1, "NCNSNC", "DRX.DR", 1, 1, 0, true},
    {"empty stack: none left at once", StudyKind::Stepper, 0, "N", "X", 0, 0, 0, false},
};

TEST(StudySession, EachModesSteps) {
  for (const StepRow& row : kSteps) {
    SCOPED_TRACE(row.what);
    Session t(row.cards, row.kind);
    EXPECT_EQ(Act(t, row.actions), row.results);
    EXPECT_EQ(t.s.State().Run.CardsDrawn(), row.drawn);
    EXPECT_EQ(t.s.State().Right, row.right);
    EXPECT_EQ(t.s.State().Wrong, row.wrong);
    EXPECT_EQ(t.s.State().ReadyForNext, row.readyForNext);
  }
}

TEST(StudySession, StartsAsTheModeAsks) {
  for (const StudyKind kind :
       {StudyKind::Stepper, StudyKind::Flasher, StudyKind::Speller, StudyKind::Chooser}) {
    SCOPED_TRACE(StudyIndex(kind));
    Session t(3, kind);
    const StepperState& state = t.s.State();
    EXPECT_EQ(state.StudyMode, kind);
    EXPECT_EQ(state.Mode, kind == StudyKind::Flasher ? StudyKind::Stepper : kind);
    EXPECT_EQ(state.ChoicePending, kind == StudyKind::Chooser);
    EXPECT_EQ(state.AskSide, Side::Front);
    EXPECT_TRUE(state.ReadyForNext);
    EXPECT_EQ(state.Run.CurrentCard(), 0);
    EXPECT_EQ(state.WindowSlot, 1);
  }
}

// The sides' references follow the card and the asked side: the answer's are
// known only once it is revealed, and a turn swaps them.
TEST(StudySession, SoundsAndPicturesOfTheSidesOnDisplay) {
  Session t(2, StudyKind::Stepper);
  ASSERT_EQ(Act(t, "N"), "D");
  const QString card = QString::number(t.s.State().Run.CurrentCard());
  EXPECT_EQ(t.s.QuestionText(), "f" + card);
  EXPECT_EQ(t.s.State().QuestionSound, "f" + card + ".wav");
  EXPECT_EQ(t.s.State().QuestionPicture, "f" + card + ".gif");
  EXPECT_TRUE(t.s.State().AnswerSound.isEmpty());
  EXPECT_TRUE(t.s.State().AnswerPicture.isEmpty());

  ASSERT_EQ(Act(t, "N"), "V");
  EXPECT_EQ(t.s.State().AnswerSound, "b" + card + ".wav");
  EXPECT_EQ(t.s.State().AnswerPicture, "b" + card + ".gif");

  ASSERT_EQ(Act(t, "B"), "T");
  EXPECT_EQ(t.s.QuestionText(), "b" + card);
  EXPECT_EQ(t.s.State().QuestionSound, "b" + card + ".wav");
  EXPECT_EQ(t.s.State().AnswerPicture, "f" + card + ".gif");

  // The next card is asked by its back, and nothing of this one comes back.
  ASSERT_EQ(Act(t, "N"), "D");
  const QString next = QString::number(t.s.State().Run.CurrentCard());
  EXPECT_EQ(t.s.State().QuestionSound, "b" + next + ".wav");
  EXPECT_TRUE(t.s.State().AnswerSound.isEmpty());
  ASSERT_EQ(Act(t, "S"), ".");
  EXPECT_EQ(t.s.State().AskSide, Side::Front);
  EXPECT_TRUE(t.s.State().QuestionSound.isEmpty());
}

TEST(StudySession, ChoicesHoldTheCardOnceAndOthersOfTheStack) {
  Session t(6, StudyKind::Chooser);
  for (int draw = 0; draw < 6; ++draw) {
    ASSERT_EQ(Act(t, "N"), "D");
    const ChoiceList& choices = t.s.State().Choices;
    EXPECT_EQ(std::count(choices.begin(), choices.begin() + 4, t.s.State().Run.CurrentCard()), 1);
    for (int i = 0; i < 4; ++i) EXPECT_GE(choices[static_cast<size_t>(i)], 1);
    ASSERT_EQ(Act(t, "C"), "R");
  }
  EXPECT_EQ(Act(t, "N"), "X");
}

struct RemovedRow {
  qint16 own, removed;
  bool closes;
  qint16 after;
};

TEST(StudySession, FollowsTheStackTable) {
  const RemovedRow rows[] = {
      {2, 3, false, 2}, {2, 2, true, 2}, {2, 1, false, 1}, {2, 0, false, 1}, {0, 0, true, 0}};
  for (const RemovedRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.own << " " << row.removed);
    std::vector<StackRecord> stacks(4);
    std::mt19937 rng;
    StudySession s(stacks, rng);
    s.Start(StudyKind::Stepper, row.own, 1);
    EXPECT_EQ(s.StackRemoved(row.removed), row.closes);
    EXPECT_EQ(s.State().StackIndex, row.after);
  }
}

// Card 2 of four leaves the stack and the others move up.
TEST(StudySession, FollowsItsCardsWhenCardsAreTakenOut) {
  for (const StudyKind kind : {StudyKind::Stepper, StudyKind::Speller, StudyKind::Chooser}) {
    for (const bool displayedGoes : {false, true}) {
      SCOPED_TRACE(testing::Message() << StudyIndex(kind) << " " << displayedGoes);
      Session t(4, kind);
      // Draw until card 2 is (or is not) on display.
      for (int i = 0; i < 40 && (t.s.State().Run.CurrentCard() == 2) != displayedGoes; ++i) {
        t.s.Start(kind, 0, 1);
        ASSERT_EQ(Act(t, "N"), "D");
      }
      ASSERT_EQ(t.s.State().Run.CurrentCard() == 2, displayedGoes);
      const qint16 before = t.s.State().Run.CurrentCard();
      CardNumbers numbers{};
      for (qint16 n = 1; n <= 4; ++n) numbers[static_cast<size_t>(n)] = n < 2 ? n : n - 1;
      numbers[2] = 0;
      EXPECT_FALSE(t.s.CardsRenumbered(1, numbers));  // another stack's
      EXPECT_EQ(t.s.CardsRenumbered(0, numbers), displayedGoes);
      if (displayedGoes) {
        EXPECT_EQ(t.s.State().Run.CurrentCard(), 0);
        EXPECT_TRUE(t.s.State().QuestionSound.isEmpty());
        EXPECT_TRUE(t.s.State().ReadyForNext);
        EXPECT_EQ(t.s.State().ChoicePending, kind == StudyKind::Chooser);
        EXPECT_EQ(t.s.State().Run.CardsDrawn(), 0);
      } else {
        EXPECT_EQ(t.s.State().Run.CurrentCard(), numbers[static_cast<size_t>(before)]);
        for (const qint16 choice : t.s.State().Choices) EXPECT_NE(choice, 4);
      }
    }
  }
}

// Cards taken out between two draws: the run goes on over what is left.
TEST(StudySession, AStackThatShrinksUnderTheRun) {
  Session t(3, StudyKind::Stepper);
  ASSERT_EQ(Act(t, "NNNN"), "DVDV");
  t.stacks[0].CardCount = 1;
  // Card 1 was drawn already, or it is drawn now.
  const std::string rest = Act(t, "N");
  if (rest == "D") {
    EXPECT_EQ(t.s.State().Run.CurrentCard(), 1);
  } else {
    EXPECT_EQ(rest, "X");
  }
}

}  // namespace
