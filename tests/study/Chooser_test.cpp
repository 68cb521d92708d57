// The Chooser: four answers offered, one clicked, marked and counted.
#include <QAccessible>
#include <QTimer>
#include <set>

#include "StudyTestSupport.h"

namespace {

using namespace studytest;

// Drives the study window in its Chooser kind with simulated clicks and keys, and checks what it
// offers, marks, speaks and counts. The tests repeat one cycle: add a stack, open the window, let
// Next draw a card with four choices, then settle the draw by picking one. Choices holds card
// numbers, so the right option is found by comparing them with the card on display, not by its
// text. No test assumes which card comes first or where its answer sits; expectations are worked
// out from the window's state after each draw. Settings on app are made before the window is
// opened.
class Chooser : public StudyTest {
 protected:
  // The index becomes part of the object name: i = 2 looks up "optChoice(2)", the button whose
  // text is "&3".
  static QAbstractButton* Option(frmStepper& w, int i) {
    return Button(w, QStringLiteral("optChoice(%1)").arg(i));
  }
  // The position of the card on display among the choices.
  static int RightPosition(const frmStepper& w) {
    // Choices has a fifth entry, so the loop stops at the four that have an option button.
    for (int i = 0; i < 4; ++i) {
      if (w.State().Choices[i] == w.State().Run.CurrentCard()) return i;
    }
    // -1 cannot serve as an index, so the first test asserts on the result before it works with
    // it.
    return -1;
  }
};

// Six cards for four places, so each offer is a selection. The test walks one window through its
// states: before a draw, choice pending, answered wrong, answered right, and after Redo.
TEST_F(Chooser, NextWaitsForAChoiceAndOnlyTheRightOneStays) {
  AddNumberedStack(QStringLiteral("Six"), 6);
  frmStepper& w = Open(StudyKind::Chooser);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Option(w, i)->isEnabled());
  Next(w);
  // As long as the choice is pending, the ways to leave the card are locked: no next card, no
  // Redo, no turning of the stack.
  EXPECT_FALSE(Enabled(w, "cmdNext"));
  EXPECT_FALSE(Enabled(w, "cmdRedo"));
  EXPECT_FALSE(Enabled(w, "ssoBack"));
  // Enter stands for Next elsewhere in the window, so it is tried here too: the count of drawn
  // cards must stay at 1.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
  // The focus left the disabled Next for the first choice, not for Quit.
  EXPECT_TRUE(Option(w, 0)->hasFocus());

  const int right = RightPosition(w);
  ASSERT_GE(right, 0);
  // A set drops duplicates, so its size shows whether the four places hold four different cards.
  std::set<qint16> offered;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Option(w, i)->isEnabled());
    EXPECT_FALSE(Option(w, i)->isChecked());
    offered.insert(w.State().Choices[i]);
    // In a numbered stack card n has the answer "bn": a place holding card 5 must be captioned
    // "b5".
    EXPECT_EQ(Caption(w, QStringLiteral("lblChoice(%1)").arg(i)),
              QStringLiteral("b%1").arg(w.State().Choices[i]));
  }
  EXPECT_EQ(offered.size(), 4u);
  EXPECT_EQ(w.State().Choices[4], 0);

  // The place after the right one, wrapping round: right = 3 gives 0. The four cards differ, so
  // this one is wrong.
  const int wrong = (right + 1) % 4;
  // Without a position mouseClick aims at the centre of the widget; this click lands 8 pixels from
  // the left edge, at half height.
  QTest::mouseClick(Option(w, wrong), Qt::LeftButton, {},
                    QPoint(8, Option(w, wrong)->height() / 2));
  EXPECT_TRUE(Option(w, wrong)->isChecked());
  // Picture 5 is the mark for a wrong answer and picture 4 the mark for a right one; the two must
  // not show together.
  EXPECT_TRUE(Shown(w, "imgPicture(5)"));
  EXPECT_FALSE(Shown(w, "imgPicture(4)"));
  EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("1"));
  // The wrong pick stays checked but is disabled like the other two, so the right answer stands
  // out by being the one left enabled, button and label alike.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Option(w, i)->isEnabled(), i == right);
    EXPECT_EQ(Enabled(w, QStringLiteral("lblChoice(%1)").arg(i)), i == right);
  }
  EXPECT_TRUE(Enabled(w, "cmdNext"));
  EXPECT_TRUE(Enabled(w, "cmdRedo"));
  EXPECT_TRUE(Enabled(w, "ssoBack"));

  // A second click scores nothing.
  Option(w, right)->click();
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("0"));
  EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("1"));

  Next(w);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 2);
  // The second draw is answered right, so the marks change places and the right count goes from 0
  // to 1.
  Option(w, RightPosition(w))->click();
  EXPECT_TRUE(Shown(w, "imgPicture(4)"));
  EXPECT_FALSE(Shown(w, "imgPicture(5)"));
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));

  // Redo puts the card back and leaves the counts; the focus goes to Quit.
  Redo(w);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 2);
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));
  EXPECT_TRUE(Button(w, "cmdQuit")->hasFocus());
}

TEST_F(Chooser, FourCardsAreAllOfferedAndAnswersStayWhole) {
  // A caption cut to a fixed length would fail the comparison with the full text further down.
  const QString longAnswer =
      QStringLiteral("a rather long answer text that goes well past forty characters");
  AddStack(QStringLiteral("Four"), {{QStringLiteral("q1"), longAnswer},
                                    {QStringLiteral("q2"), QStringLiteral("two")},
                                    {QStringLiteral("q3"), QStringLiteral("three")},
                                    {QStringLiteral("q4"), QStringLiteral("four")}});
  frmStepper& w = Open(StudyKind::Chooser);
  // Counts for each place how often it held the right card; three rounds of four draws add up to
  // twelve.
  std::array<int, 4> rightAt{};
  for (int round = 0; round < 3; ++round) {
    for (int draw = 0; draw < 4; ++draw) {
      Next(w);
      // With four cards in the stack there is nothing to select, so each draw must offer the whole
      // set, in whatever order. The fifth entry is left out.
      std::set<qint16> offered(w.State().Choices.begin(), w.State().Choices.begin() + 4);
      EXPECT_EQ(offered, (std::set<qint16>{1, 2, 3, 4}));
      for (int i = 0; i < 4; ++i) {
        // Card 1 carries the long answer; its place changes, so it is looked up by number.
        if (w.State().Choices[i] == 1) {
          EXPECT_EQ(Caption(w, QStringLiteral("lblChoice(%1)").arg(i)), longAnswer);
        }
      }
      ++rightAt[RightPosition(w)];
      Option(w, RightPosition(w))->click();
    }
    // The reply has to be lined up before Next, because after four draws the stack is used up and
    // Next asks whether to start again.
    ExpectRestart(MsgResult::Yes);
    Next(w);
    EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("0"));
  }
  // Twelve draws: the right answer does not always sit in one place.
  EXPECT_LT(*std::max_element(rightAt.begin(), rightAt.end()), 12);
}

// Cards 1 and 2 share the answer "cat". Picking the other card's "cat" must count as wrong, which
// a comparison of texts would miss.
TEST_F(Chooser, SameAnswerTextOnlyTheCardOnDisplayCounts) {
  AddStack(QStringLiteral("Twins"), {{QStringLiteral("le chat"), QStringLiteral("cat")},
                                     {QStringLiteral("la chatte"), QStringLiteral("cat")},
                                     {QStringLiteral("le chien"), QStringLiteral("dog")},
                                     {QStringLiteral("le loup"), QStringLiteral("wolf")}});
  frmStepper& w = Open(StudyKind::Chooser);
  bool tested = false;
  // Two of the four cards are twins, so one of them turns up by the third draw at the latest; the
  // dog and the wolf before it are answered right to move on.
  for (int draw = 0; draw < 4; ++draw) {
    Next(w);
    const int right = RightPosition(w);
    const qint16 current = w.State().Run.CurrentCard();
    if (current == 1 || current == 2) {
      const qint16 twin = current == 1 ? 2 : 1;
      // The search below has no bound. It ends because a stack of four offers all its cards, the
      // twin included.
      int twinAt = 0;
      while (w.State().Choices[twinAt] != twin) ++twinAt;
      Option(w, twinAt)->click();
      EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("1"));
      EXPECT_FALSE(Option(w, twinAt)->isEnabled());
      EXPECT_TRUE(Option(w, right)->isEnabled());
      tested = true;
      break;
    }
    Option(w, right)->click();
  }
  // Keeps the test from passing without having met a twin.
  EXPECT_TRUE(tested);
}

TEST_F(Chooser, AltDigitPicksAChoice) {
  AddNumberedStack(QStringLiteral("Keys"), 5);
  frmStepper& w = Open(StudyKind::Chooser);
  Next(w);
  // The ampersand makes the digit the button's mnemonic in Qt, so index 2 answers to Alt+3.
  EXPECT_EQ(Option(w, 2)->text(), QStringLiteral("&3"));
  QTest::keyClick(&w, Qt::Key_3, Qt::AltModifier);
  // Qt turns a mnemonic into an animated click that ends a little after the key, so the result is
  // waited for.
  QTRY_VERIFY_WITH_TIMEOUT(!w.State().ChoicePending, 2000);
  EXPECT_TRUE(Option(w, 2)->isChecked());
  // Which card sits third changes from run to run, so the counter expected to show 1 is chosen
  // from the state.
  const bool right = w.State().Choices[2] == w.State().Run.CurrentCard();
  EXPECT_EQ(Text(w, right ? "lblRight" : "lblWrong"), QStringLiteral("1"));
}

// Every draw hands the keyboard to the first choice, wherever the answer
// before left it; Space on Quit would end the run.
TEST_F(Chooser, EachDrawGivesTheKeyboardToTheFirstChoice) {
  AddNumberedStack(QStringLiteral("Keys"), 5);
  frmStepper& w = Open(StudyKind::Chooser);
  // Wrong, right, wrong: the second draw follows a wrong answer and the third a right one, so the
  // focus is checked after both outcomes.
  const bool answerRight[] = {false, true, false};
  for (const bool right : answerRight) {
    // The key goes to the widget that has the focus, as a real one would; if the answer had left
    // it on a button other than Next, no choice would be pending below.
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(w.State().ChoicePending);
    EXPECT_EQ(w.focusWidget(), Option(w, 0)) << right;
    const int correct = RightPosition(w);
    const int pick = right ? correct : (correct + 1) % 4;
    // The key codes of the digits follow each other, so pick = 2 gives Key_3.
    QTest::keyClick(&w, static_cast<Qt::Key>(Qt::Key_1 + pick), Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!w.State().ChoicePending, 2000);
  }
}

// A screen reader on a choice says its answer, not only its number.
TEST_F(Chooser, EachChoiceIsSpokenWithItsAnswer) {
  AddNumberedStack(QStringLiteral("Spoken"), 4);
  frmStepper& w = Open(StudyKind::Chooser);
  Next(w);
  for (int i = 0; i < 4; ++i) {
    const QString answer = QStringLiteral("b%1").arg(w.State().Choices[static_cast<size_t>(i)]);
    EXPECT_EQ(Caption(w, QStringLiteral("lblChoice(%1)").arg(i)), answer);
    // Number, blank, answer: card 3 in the first place is spoken as "1 b3".
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Option(w, i))->text(QAccessible::Name),
              QStringLiteral("%1 ").arg(i + 1) + answer);
  }
  // Opened again, no answer is on show: the number alone.
  Button(w, QStringLiteral("cmdQuit"))->click();
  frmStepper& again = Open(StudyKind::Chooser);
  // Opening again must give the same window object, so names set by the earlier run would still be
  // there if nothing cleared them.
  ASSERT_EQ(&again, &w);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Option(w, i))->text(QAccessible::Name),
              QString::number(i + 1));
  }
}

TEST_F(Chooser, ChoiceBringsBackWhatTheFlashTookAway) {
  // All four cards get this picture and a sound, so it does not matter which one is drawn.
  const QString picture = Picture(QStringLiteral("wolf.bmp"), 30, 20);
  std::vector<Card> cards;
  for (int i = 1; i <= 4; ++i) {
    cards.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("b%1").arg(i),
                     t.Path(QStringLiteral("s%1.wav").arg(i)), QString(), picture});
  }
  AddStack(QStringLiteral("Flash"), cards);
  app.FlashTime = 500;
  frmStepper& w = Open(StudyKind::Chooser);
  Next(w);
  const QString asked = QStringLiteral("f%1").arg(w.State().Run.CurrentCard());
  EXPECT_EQ(Caption(w, "lblTop"), asked);
  QTRY_VERIFY_WITH_TIMEOUT(Caption(w, "lblTop").isEmpty() && !HasPicture(w), 3000);
  // Forgets the play that came with the question, so the single entry expected below is the replay
  // caused by the choice.
  sound.played.clear();
  Option(w, RightPosition(w))->click();
  EXPECT_EQ(Caption(w, "lblTop"), asked);
  EXPECT_TRUE(HasPicture(w));
  EXPECT_EQ(sound.played.size(), 1u);
  // A timer still running would take the restored word and picture away again.
  EXPECT_FALSE(Find<QTimer>(w, "tmrTimer")->isActive());
  EXPECT_TRUE(Shown(w, "imgPicture(4)"));
}

TEST_F(Chooser, HiddenWordIsNeverShown) {
  std::vector<Card> cards;
  for (int i = 1; i <= 4; ++i) {
    cards.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("b%1").arg(i),
                     t.Path(QStringLiteral("s%1.wav").arg(i))});
  }
  AddStack(QStringLiteral("Hidden"), cards);
  app.HideWord = true;
  frmStepper& w = Open(StudyKind::Chooser);
  // Opening the Chooser leaves the setting on, whereas opening the Stepper switches it off.
  EXPECT_TRUE(app.HideWord);
  Next(w);
  // The sound is the question here: it plays although the word stays blank.
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  EXPECT_EQ(sound.played.size(), 1u);
  Option(w, RightPosition(w))->click();
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  EXPECT_EQ(sound.played.size(), 2u);  // the question's sound again

  // Turned around, the Chooser has no answer text on show to bring up.
  Button(w, "ssoBack")->click();
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  // After turning, the answers come from the front side, so the answer panel is headed "Front" and
  // card n is offered as "fn".
  EXPECT_EQ(Find<SSPanel>(w, "sspBottom(3)")->caption(), QStringLiteral("Front"));
  Next(w);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Caption(w, QStringLiteral("lblChoice(%1)").arg(i)),
              QStringLiteral("f%1").arg(w.State().Choices[i]));
  }
}

}  // namespace
