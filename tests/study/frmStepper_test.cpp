// The study window's run: opening in each mode, the cycle of Next, Redo, the
// restart, the asked side, closing and a stack that changes under the window.
#include <QAccessible>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "StudyTestSupport.h"
#include "study/WrapText.h"
#include "ui/CardTextBox.h"

namespace {

using namespace studytest;

class StudyWindow : public StudyTest {};

TEST_F(StudyWindow, OneCardStackCycle) {
  AddStack(QStringLiteral("Single"), {{QStringLiteral("chat"), QStringLiteral("cat")}});
  frmStepper& w = Open(StudyKind::Stepper);
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/1"));
  EXPECT_EQ(Caption(w, "lblTop"), QString());

  for (int round = 0; round < 2; ++round) {
    Next(w);  // draw
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("1/1"));
    EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("chat"));
    EXPECT_EQ(Caption(w, "lblBottom"), QString());
    EXPECT_FALSE(Enabled(w, "cmdRedo"));
    EXPECT_FALSE(Enabled(w, "ssoFront"));
    EXPECT_FALSE(Enabled(w, "ssoBack"));

    Next(w);  // reveal
    EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("chat"));
    EXPECT_EQ(Caption(w, "lblBottom"), QStringLiteral("cat"));
    EXPECT_TRUE(Enabled(w, "cmdRedo"));
    EXPECT_TRUE(Enabled(w, "ssoBack"));

    ExpectRestart(round == 0 ? MsgResult::Yes : MsgResult::No);
    Next(w);
    EXPECT_EQ(t.prompts.Shown(), round + 1);
  }
  EXPECT_FALSE(w.IsOpen());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(app.StudyWindowFree[static_cast<size_t>(w.State().WindowSlot)]);
}

TEST_F(StudyWindow, RestartClearsTheWindow) {
  const QString picture = Picture(QStringLiteral("p.bmp"), 40, 30);
  AddStack(QStringLiteral("Single"), {{QStringLiteral("chat"), QStringLiteral("cat"),
                                       t.Path("chat.wav"), QString(), picture}});
  frmStepper& w = Open(StudyKind::Flasher);
  Next(w);
  Next(w);
  ExpectRestart(MsgResult::Yes);
  Next(w);
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/1"));
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  EXPECT_EQ(Caption(w, "lblBottom"), QString());
  EXPECT_FALSE(HasPicture(w));
  EXPECT_FALSE(Enabled(w, "ssrSound(0)"));
  EXPECT_FALSE(Enabled(w, "ssrSound(1)"));
  EXPECT_TRUE(Enabled(w, "cmdRedo"));
  // A turn before the next draw brings back nothing of the last card.
  Button(w, "ssoBack")->click();
  EXPECT_FALSE(HasPicture(w));
  EXPECT_FALSE(Enabled(w, "ssrSound(0)"));
}

TEST_F(StudyWindow, EmptyStackAsksAtOnce) {
  AddStack(QStringLiteral("Empty"), {});
  frmStepper& w = Open(StudyKind::Stepper);
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/0"));
  ExpectRestart(MsgResult::Yes);
  Next(w);
  EXPECT_TRUE(w.IsOpen());
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/0"));
  EXPECT_TRUE(w.State().ReadyForNext);
  ExpectRestart(MsgResult::No);
  Redo(w);  // before the first draw Redo acts as Next
  EXPECT_FALSE(w.IsOpen());
}

// Draws through runs with Next and Redo and checks that every card comes up
// once per run, the card put back by Redo included.
TEST_F(StudyWindow, EveryCardOncePerRunAlsoAfterRedoAndRestart) {
  constexpr int kCards = 7;
  AddNumberedStack(QStringLiteral("Seven"), kCards);
  frmStepper& w = Open(StudyKind::Stepper);
  for (int run = 0; run < 2; ++run) {
    std::map<int, int> kept;
    int redos = 0;
    Next(w);
    while (true) {
      ASSERT_FALSE(w.State().ReadyForNext);
      const int card = w.State().Run.CurrentCard();
      const qint16 drawn = w.State().Run.CardsDrawn();
      EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("f%1").arg(card));
      EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("%1/%2").arg(drawn).arg(kCards));
      Next(w);  // reveal
      if (drawn == kCards) {
        ++kept[card];
        break;
      }
      if (drawn % 2 == 0 && redos < 3) {
        ++redos;
        Redo(w);  // the card goes back; the count goes down and up again
        EXPECT_EQ(w.State().Run.CardsDrawn(), drawn);
        EXPECT_TRUE(Button(w, "cmdNext")->hasFocus());
        continue;
      }
      ++kept[card];
      Next(w);
    }
    EXPECT_EQ(redos, 3);
    ASSERT_EQ(kept.size(), static_cast<size_t>(kCards)) << "run " << run;
    for (const auto& [card, times] : kept) EXPECT_EQ(times, 1) << "card " << card;
    ExpectRestart(MsgResult::Yes);
    Next(w);
    ASSERT_TRUE(w.IsOpen());
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/%1").arg(kCards));
  }
}

TEST_F(StudyWindow, OpensEachModeAsItsOwn) {
  struct Mode {
    StudyKind mode;
    const char* word;
    const char* next;
    const char* redo;
    const char* quit;
    int panel;
    bool counters;
    bool answerSound;
    bool keepsHideWord;
    int help;
  };
  const Mode modes[] = {
      {StudyKind::Stepper, "Stepper", "&Next", "&Redo", "&Quit", 0, false, true, false, 268},
      {StudyKind::Flasher, "Flasher", "&Next", "&Redo", "&Quit", 0, false, true, true, 268},
      {StudyKind::Speller, "Speller", "Next", "Redo", "Quit", 2, true, false, false, 263},
      {StudyKind::Chooser, "Chooser", "&Next", "&Redo", "&Quit", 3, true, false, true, 272},
  };
  AddNumberedStack(QStringLiteral("Verbs"), 5);
  app.TopicNames = QStringList{QStringLiteral("General"), QStringLiteral("French")};
  app.TopicCount = 1;
  app.CurrentTopic = 1;
  const QString name = app.Stacks[static_cast<size_t>(app.CurrentStack)].Name;
  ASSERT_EQ(name.size(), 256);
  std::vector<int> helped;
  app.Hooks.ShowHelp = [&helped](int context) { helped.push_back(context); };

  for (const Mode& m : modes) {
    SCOPED_TRACE(m.word);
    app.HideWord = true;
    frmStepper& w = Open(m.mode);
    // The caption drops the Name field's trailing blanks; the tag keeps them.
    EXPECT_EQ(w.windowTitle(), QLatin1String(m.word) + QStringLiteral(" - Verbs (French)"));
    EXPECT_EQ(w.Tag(), name + QStringLiteral("French"));
    EXPECT_EQ(Button(w, "cmdNext")->text(), QLatin1String(m.next));
    EXPECT_EQ(Button(w, "cmdRedo")->text(), QLatin1String(m.redo));
    EXPECT_EQ(Button(w, "cmdQuit")->text(), QLatin1String(m.quit));
    for (int panel : {0, 2, 3}) {
      EXPECT_EQ(Shown(w, QStringLiteral("sspBottom(%1)").arg(panel)), panel == m.panel);
    }
    EXPECT_EQ(Shown(w, "sspRightWrong"), m.counters);
    EXPECT_EQ(Shown(w, "ssrSound(1)"), m.answerSound);
    for (int picture = 0; picture < 6; ++picture) {
      EXPECT_EQ(Shown(w, QStringLiteral("imgPicture(%1)").arg(picture)),
                picture == StudyIndex(m.mode));
    }
    EXPECT_EQ(app.HideWord, m.keepsHideWord);
    EXPECT_EQ(Find<SSPanel>(w, "sspTop")->caption(), QStringLiteral("Front"));
    EXPECT_EQ(Find<SSPanel>(w, QStringLiteral("sspBottom(%1)").arg(m.panel))->caption(),
              QStringLiteral("Back"));
    EXPECT_TRUE(Find<QAbstractButton>(w, "ssoFront")->isChecked());
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/5"));
    EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("0"));
    EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("0"));
    EXPECT_FALSE(Find<QMenu>(w, "mnuFKeysHead")->menuAction()->isEnabled());
    EXPECT_FALSE(Find<QMenu>(w, "mnuBKeysHead")->menuAction()->isEnabled());
    Find<QAction>(w, "mnuHelp")->trigger();
    ASSERT_FALSE(helped.empty());
    EXPECT_EQ(helped.back(), m.help);
    // The same window is opened again in the next mode.
    w.CloseStudyWindow();
  }
  EXPECT_EQ(windows.size(), 1u);
}

TEST_F(StudyWindow, ClosingFreesTheSlotAndReopeningStartsAfresh) {
  AddNumberedStack(QStringLiteral("Five"), 5);
  frmStepper& first = Open(StudyKind::Speller);
  frmStepper& second = Open(StudyKind::Stepper);
  ASSERT_EQ(first.State().WindowSlot, 1);
  ASSERT_EQ(second.State().WindowSlot, 2);
  Next(first);
  first.findChild<QPlainTextEdit*>("txtSpell")->setPlainText("x");
  Next(first);
  ASSERT_EQ(Text(first, "lblWrong"), QStringLiteral("1"));
  ASSERT_TRUE(app.StudyWindows.size() == 3);

  // An answer left in the box at the end goes with the run.
  auto* answer = first.findChild<QPlainTextEdit*>("txtSpell");
  answer->setPlainText("left over");

  // Quit, the close box and the main window's close all free the slot.
  Button(first, "cmdQuit")->click();
  EXPECT_TRUE(app.StudyWindowFree[1]);
  EXPECT_FALSE(app.StudyWindowFree[2]);
  EXPECT_EQ(first.State().Run.CardsDrawn(), 0);
  second.close();
  EXPECT_TRUE(app.StudyWindowFree[2]);
  EXPECT_FALSE(second.isVisible());

  // Slot 1 is reused by the same window, now a Stepper with nothing left over.
  frmStepper& again = Open(StudyKind::Stepper);
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.isVisible());
  EXPECT_FALSE(app.StudyWindowFree[1]);
  EXPECT_EQ(Button(again, "cmdNext")->text(), QStringLiteral("&Next"));
  EXPECT_EQ(Text(again, "lblWrong"), QStringLiteral("0"));
  EXPECT_EQ(Text(again, "lblCardCount"), QStringLiteral("0/5"));
  EXPECT_FALSE(Shown(again, "sspRightWrong"));
  EXPECT_FALSE(Shown(again, "imgPicture(5)"));
  EXPECT_TRUE(answer->toPlainText().isEmpty());
  EXPECT_FALSE(answer->document()->isUndoAvailable()) << "nothing of the last run to undo";
  again.CloseStudyWindow();
  EXPECT_TRUE(app.StudyWindowFree[1]);
  EXPECT_FALSE(again.isVisible());

  // An answer typed and taken back leaves an empty box that still holds the
  // typing to undo: that goes too.
  answer->setPlainText("x");
  answer->selectAll();
  QTest::keyClick(answer, Qt::Key_Delete);
  ASSERT_TRUE(answer->toPlainText().isEmpty());
  ASSERT_TRUE(answer->document()->isUndoAvailable());
  Open(StudyKind::Speller);
  EXPECT_FALSE(answer->document()->isUndoAvailable());
  first.CloseStudyWindow();
}

// However a study window closes, the window that opened it has the keyboard
// again: with no window manager nothing else would give it back.
TEST_F(StudyWindow, ItsOpenerIsActiveAgainAfterItCloses) {
  AddNumberedStack(QStringLiteral("One"), 1);
  QWidget opener;
  opener.setObjectName(QStringLiteral("opener"));
  opener.show();
  opener.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
  const std::vector<std::pair<const char*, std::function<void(frmStepper&)>>> ways = {
      {"Quit", [](frmStepper& w) { Button(w, "cmdQuit")->click(); }},
      {"close box", [](frmStepper& w) { w.close(); }},
      {"No to the restart",
       [this](frmStepper& w) {
         Next(w);
         Next(w);
         ExpectRestart(MsgResult::No);
         Next(w);
       }},
  };
  for (const auto& [way, closeIt] : ways) {
    SCOPED_TRACE(way);
    frmStepper& w = Open(StudyKind::Stepper, &opener);
    ASSERT_TRUE(w.isActiveWindow());
    closeIt(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
    EXPECT_TRUE(t.prompts.Done());
  }
}

TEST_F(StudyWindow, FollowsTheTableWhenAStackIsRemoved) {
  AddNumberedStack(QStringLiteral("First"), 3);
  std::vector<Card> words = {{QStringLiteral("un"), QStringLiteral("one")}};
  AddStack(QStringLiteral("Second"), words);
  frmStepper& w = Open(StudyKind::Stepper);
  ASSERT_EQ(w.State().StackIndex, 1);

  RemoveStackEntry(app, 0);
  StudyWindowsFollowRemoval(app, 0);
  EXPECT_EQ(w.State().StackIndex, 0);
  EXPECT_TRUE(w.IsOpen());
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("un"));
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("1/1"));

  w.StackRemoved(1);  // a later entry: nothing changes
  EXPECT_EQ(w.State().StackIndex, 0);
  w.StackRemoved(0);  // its own entry: the window closes
  EXPECT_FALSE(w.IsOpen());
  EXPECT_TRUE(app.StudyWindowFree[1]);
}

// A save of the edit window took card 2 of five out and moved the rest up.
// In every mode the card on display keeps its own answer under its new
// number; when it is the one taken out, it leaves the window, and the run goes
// on over the cards not asked yet, its counters kept.
TEST_F(StudyWindow, FollowsItsCardsWhenCardsAreTakenOut) {
  const auto takeOut = [this](qint16 index, int card) {
    StackRecord& stack = app.Stacks[static_cast<size_t>(index)];
    CardNumbers numbers{};
    for (int n = 1; n <= stack.CardCount; ++n) {
      if (n == card) continue;
      const int to = n < card ? n : n - 1;
      numbers[static_cast<size_t>(n)] = static_cast<qint16>(to);
      stack.Text[static_cast<size_t>(to)] = stack.Text[static_cast<size_t>(n)];
    }
    stack.Text[static_cast<size_t>(stack.CardCount)] = {QString(), QString()};
    --stack.CardCount;
    StudyWindowsFollowRenumbering(app, index, numbers);
  };
  // Draws until the question of `front` is on display.
  const auto drawUntil = [](frmStepper& w, const QString& front) {
    for (int i = 0; i < 20; ++i) {
      Next(w);
      if (Caption(w, "lblTop") == front) return;
      if (w.State().Mode != StudyKind::Chooser) {
        Next(w);  // the answer
        continue;
      }
      const qint16 current = w.State().Run.CurrentCard();
      for (int c = 0; c < 4; ++c)
        if (w.State().Choices[static_cast<size_t>(c)] == current)
          Button(w, QStringLiteral("optChoice(%1)").arg(c))->click();
    }
    ADD_FAILURE() << "never drawn: " << front.toStdString();
  };
  for (const StudyKind mode : {StudyKind::Stepper, StudyKind::Speller, StudyKind::Chooser}) {
    SCOPED_TRACE(StudyIndex(mode));
    InitStackTable(app);
    const qint16 index = AddNumberedStack(QStringLiteral("Verbs"), 6);
    frmStepper& w = Open(mode);
    drawUntil(w, "f4");
    const int drawn = w.State().Run.CardsDrawn();
    const bool twoWasDrawn = w.State().Run.CardUsed(2);
    takeOut(index, 2);  // card 4 is card 3 now
    EXPECT_EQ(w.State().Run.CurrentCard(), 3);
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("%1/5").arg(drawn - (twoWasDrawn ? 1 : 0)));
    const QString oneMore = QString::number(Text(w, "lblRight").toInt() + 1);
    if (mode == StudyKind::Stepper) {
      Next(w);
      EXPECT_EQ(Caption(w, "lblBottom"), "b4");
    } else if (mode == StudyKind::Speller) {
      Find<CardTextEdit>(w, "txtSpell")->SetCardText("b4");
      Next(w);
      EXPECT_EQ(Text(w, "lblRight"), oneMore);
    } else {
      const auto& choices = w.State().Choices;
      const auto right = std::find(choices.begin(), choices.begin() + 4, 3) - choices.begin();
      ASSERT_LT(right, 4);
      EXPECT_EQ(Caption(w, QStringLiteral("lblChoice(%1)").arg(right)), "b4");
      Button(w, QStringLiteral("optChoice(%1)").arg(right))->click();
      EXPECT_EQ(Text(w, "lblRight"), oneMore);
    }

    // The question on display taken out: the window stands between two cards.
    if (w.State().Run.AllDrawn(5)) {
      ExpectRestart(MsgResult::Yes);
      Next(w);
    }
    Next(w);
    const int shown = w.State().Run.CurrentCard();
    const int drawnBefore = w.State().Run.CardsDrawn();
    const QString rights = Text(w, "lblRight");
    takeOut(index, shown);
    EXPECT_EQ(w.State().Run.CurrentCard(), 0);
    EXPECT_EQ(Caption(w, "lblTop"), "");
    EXPECT_TRUE(w.State().ReadyForNext);
    EXPECT_TRUE(Enabled(w, "cmdNext"));
    EXPECT_TRUE(Enabled(w, "cmdRedo"));
    EXPECT_EQ(Text(w, "lblRight"), rights);
    EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("%1/4").arg(drawnBefore - 1));
    if (mode == StudyKind::Chooser) {
      EXPECT_EQ(Caption(w, "lblChoice(0)"), "");
    }
    if (w.State().Run.CardsDrawn() < 4) {
      Next(w);
      EXPECT_NE(w.State().Run.CurrentCard(), 0);
      EXPECT_FALSE(Caption(w, "lblTop").isEmpty());
    }
    w.CloseStudyWindow();
  }
}

TEST_F(StudyWindow, StackThatChangesUnderTheWindowNeverHangs) {
  const qint16 index = AddNumberedStack(QStringLiteral("Changing"), 6);
  frmStepper& w = Open(StudyKind::Stepper);
  StackRecord& stack = app.Stacks[static_cast<size_t>(index)];
  std::set<int> seen;
  for (int i = 0; i < 4; ++i) {
    Next(w);
    seen.insert(w.State().Run.CurrentCard());
    Next(w);
  }
  // Cards removed: only the undrawn ones still in the stack are left, and the
  // question comes as soon as they have been drawn.
  stack.CardCount = 3;
  std::set<int> left;
  for (int card = 1; card <= 3; ++card) {
    if (!seen.count(card)) left.insert(card);
  }
  for (size_t i = 0; i < left.size(); ++i) {
    Next(w);
    EXPECT_TRUE(left.count(w.State().Run.CurrentCard())) << w.State().Run.CurrentCard();
    EXPECT_TRUE(Text(w, "lblCardCount").endsWith(QStringLiteral("/3")));
    Next(w);
  }
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("3/3"));
  ExpectRestart(MsgResult::Yes);
  Next(w);
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("0/3"));

  // Cards added during a run are drawn too.
  Next(w);
  Next(w);
  stack.CardCount = 5;
  std::set<int> drawn = {w.State().Run.CurrentCard()};
  for (int i = 0; i < 4; ++i) {
    Next(w);
    drawn.insert(w.State().Run.CurrentCard());
    Next(w);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("5/5"));

  // The stack removed from under the window reads as empty: the question again.
  app.Stacks.resize(1);
  ExpectRestart(MsgResult::No);
  Next(w);
  EXPECT_FALSE(w.IsOpen());
}

// Turning the card while its answer shows: texts, sound buttons and pictures
// trade places, and the following draws ask the other side.
TEST_F(StudyWindow, TurningTheCardWhileItsAnswerShows) {
  const QString frontPicture = Picture(QStringLiteral("front.bmp"), 60, 30);
  const QString backPicture = Picture(QStringLiteral("back.gif"), 20, 40, "PNG");
  AddStack(QStringLiteral("Pictures"),
           {{QStringLiteral("le chien"), QStringLiteral("the dog"), t.Path("chien.wav"), QString(),
             frontPicture, backPicture}});
  frmStepper& w = Open(StudyKind::Stepper);
  Next(w);
  ASSERT_TRUE(HasPicture(w));
  EXPECT_EQ(Find<PictureBox>(w, "picTop")->picture().size(), QSize(60, 30));
  EXPECT_TRUE(Enabled(w, "ssrSound(0)"));
  Next(w);
  EXPECT_FALSE(Enabled(w, "ssrSound(1)"));
  const QFont frontFont = Find<QLabel>(w, "lblTop")->font();

  // The side already asked: nothing turns.
  Button(w, "ssoFront")->click();
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("le chien"));

  Button(w, "ssoBack")->click();
  EXPECT_EQ(w.State().AskSide, Side::Back);
  EXPECT_EQ(Find<SSPanel>(w, "sspTop")->caption(), QStringLiteral("Back"));
  EXPECT_EQ(Find<SSPanel>(w, "sspBottom(0)")->caption(), QStringLiteral("Front"));
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("the dog"));
  EXPECT_EQ(Caption(w, "lblBottom"), QStringLiteral("le chien"));
  EXPECT_FALSE(Enabled(w, "ssrSound(0)"));
  EXPECT_TRUE(Enabled(w, "ssrSound(1)"));
  EXPECT_EQ(w.State().QuestionPicture, backPicture);
  EXPECT_EQ(w.State().AnswerPicture, frontPicture);
  EXPECT_EQ(Find<PictureBox>(w, "picTop")->picture().size(), QSize(20, 40));
  EXPECT_TRUE(Button(w, "cmdNext")->hasFocus());

  // The answer's sound button now plays the front's sound.
  sound.played.clear();
  emit Find<SSRibbon>(w, "ssrSound(1)")->Click(true);
  EXPECT_EQ(sound.played, std::vector<QString>{t.Path("chien.wav")});
  EXPECT_FALSE(Find<SSRibbon>(w, "ssrSound(1)")->value());

  // The front's picture file goes missing: a turn back leaves the picture box
  // as it was.
  QFile::remove(frontPicture);
  Button(w, "ssoFront")->click();
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("le chien"));
  EXPECT_EQ(Find<PictureBox>(w, "picTop")->picture().size(), QSize(20, 40));
  EXPECT_EQ(w.State().QuestionPicture, frontPicture);
  EXPECT_EQ(Find<QLabel>(w, "lblTop")->font(), frontFont);

  // Pictures switched off: a turn leaves the box as it was too.
  app.HidePicture = true;
  Button(w, "ssoBack")->click();
  EXPECT_EQ(Find<PictureBox>(w, "picTop")->picture().size(), QSize(20, 40));
  app.HidePicture = false;

  // After the restart the direction is the front again.
  Button(w, "ssoBack")->click();
  ExpectRestart(MsgResult::Yes);
  Next(w);
  EXPECT_EQ(w.State().AskSide, Side::Front);
  EXPECT_TRUE(Find<QAbstractButton>(w, "ssoFront")->isChecked());
  EXPECT_EQ(Find<SSPanel>(w, "sspTop")->caption(), QStringLiteral("Front"));
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("le chien"));
}

TEST_F(StudyWindow, FontsFollowTheAskedSide) {
  AddNumberedStack(QStringLiteral("Fonts"), 2);
  app.FrontFontName = QStringLiteral("No Such Font Family");
  app.FrontFontSize = 8.25f;
  app.BackFontName = QFontInfo(QApplication::font()).family();  // one the system has
  app.BackFontSize = 20.0f;
  frmStepper& w = Open(StudyKind::Speller);
  const qreal scale = std::max<qreal>(1.0, QApplication::font().pointSizeF() / 8.25);
  // Opening takes the fonts: a later change of the Topic does not reach it.
  app.BackFontSize = 30.0f;
  const QFont top = Find<QLabel>(w, "lblTop")->font();
  EXPECT_NEAR(top.pointSizeF(), 13.25 * scale, 0.01);
  EXPECT_DOUBLE_EQ(Find<QLabel>(w, "lblBottom")->font().pointSizeF(), 25.0);
  EXPECT_DOUBLE_EQ(Find<QWidget>(w, "txtSpell")->font().pointSizeF(), 20.0);
  EXPECT_DOUBLE_EQ(Find<QWidget>(w, "lblChoice(2)")->font().pointSizeF(), 20.0);
  Button(w, "ssoBack")->click();
  EXPECT_DOUBLE_EQ(Find<QLabel>(w, "lblTop")->font().pointSizeF(), 25.0);
  EXPECT_NEAR(Find<QWidget>(w, "txtSpell")->font().pointSizeF(), 8.25 * scale, 0.01);

  // The restart asks the front again but keeps the fonts, until a side option
  // is clicked; clicking the side already asked then sets its fonts, turning
  // nothing.
  for (int card = 0; card < 2; ++card) {
    Next(w);
    Next(w);
  }
  ExpectRestart(MsgResult::Yes);
  Next(w);
  ASSERT_TRUE(Find<QAbstractButton>(w, "ssoFront")->isChecked());
  EXPECT_DOUBLE_EQ(Find<QLabel>(w, "lblTop")->font().pointSizeF(), 25.0);
  Button(w, "ssoFront")->click();
  EXPECT_NEAR(Find<QLabel>(w, "lblTop")->font().pointSizeF(), 13.25 * scale, 0.01);
  EXPECT_DOUBLE_EQ(Find<QWidget>(w, "txtSpell")->font().pointSizeF(), 20.0);
  EXPECT_EQ(Find<SSPanel>(w, "sspTop")->caption(), QStringLiteral("Front"));
  EXPECT_EQ(Find<SSPanel>(w, "sspBottom(2)")->caption(), QStringLiteral("Back"));
}

TEST_F(StudyWindow, LongTextsAreWrapped) {
  const QString longFront =
      QStringLiteral("the quick brown fox jumps over the lazy dog and runs away");
  AddStack(QStringLiteral("Long"), {{longFront, QStringLiteral("short")}});
  frmStepper& w = Open(StudyKind::Stepper);
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), WrapText(longFront));
  EXPECT_EQ(Text(w, "lblTop"),
            QStringLiteral("the quick brown fox jumps over the lazy \ndog and runs away"));
}

// What the window shows while a side's sound plays: controls that stick out
// of their panels, and wrapped lines that do not show as one line.
struct Clipping {
  std::vector<std::string> outside;
  std::vector<std::string> brokenLines;
};

Clipping ClippingOf(const frmStepper& w) {
  Clipping found;
  const QWidget* top = w.findChild<QWidget*>(QStringLiteral("sspTop"));
  for (const char* name : {"picTop", "lblTop", "lblBottom"}) {
    const auto* control = w.findChild<QWidget*>(QLatin1String(name));
    if (!control->isVisible()) continue;
    const QWidget* panel = control->parentWidget();
    if (!panel->contentsRect().contains(control->geometry()) || panel->width() != top->width() ||
        !w.rect().contains(panel->geometry().translated(panel->parentWidget()->pos()))) {
      found.outside.push_back(name);
    }
  }
  for (const char* name : {"lblTop", "lblBottom"}) {
    const auto* label = w.findChild<QLabel*>(QLatin1String(name));
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      if (label->fontMetrics().horizontalAdvance(line.trimmed()) > label->contentsRect().width())
        found.brokenLines.push_back(line.toStdString());
    }
  }
  return found;
}

TEST_F(StudyWindow, WrappedLinesShowWholeBesideAPicture) {
  struct Case {
    const char* front;
    const char* back;
    float points;
    bool linesWhole;  // false: too wide for the screen, the label breaks them again
  };
  const Case cases[] = {
      {"The little house at the end of the long road by the river",
       "La casita al final del largo camino junto al rio, cerca del puente viejo", 6.0f, true},
      {"wwwwwwwww mmmmmmmmm ddddddddd ooooooooo eeeeeeeee fffffffff ggggggggg hhhhhhhhh iiiiiiiii",
       "WWWWWWWWW MMMMMMMMM DDDDDDDDD OOOOOOOOO", 14.0f, false},
  };
  const QString picture = Picture(QStringLiteral("wide.bmp"), 400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front);
    app.FrontFontSize = app.BackFontSize = c.points;
    AddStack(QStringLiteral("Wide"), {{QLatin1String(c.front), QLatin1String(c.back),
                                       t.Path("front.wav"), t.Path("back.wav"), picture}});
    frmStepper* window = nullptr;
    std::vector<Clipping> seen;
    sound.onPlay = [&](const QString&) { seen.push_back(ClippingOf(*window)); };
    window = &Open(StudyKind::Stepper);
    Next(*window);
    Next(*window);
    ASSERT_EQ(seen.size(), 2u);
    for (const Clipping& clipping : seen) {
      EXPECT_EQ(clipping.outside, std::vector<std::string>{});
      if (c.linesWhole) {
        EXPECT_EQ(clipping.brokenLines, std::vector<std::string>{});
      }
    }
    EXPECT_EQ(Text(*window, "lblTop").count(QLatin1Char('\n')), c.linesWhole ? 1 : 2);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->width();
    window->CloseStudyWindow();
  }
}

TEST_F(StudyWindow, NextIsDrawnAsTheDefaultButton) {
  AddNumberedStack(QStringLiteral("Keys"), 3);
  frmStepper& w = Open(StudyKind::Stepper);
  auto* next = Find<QPushButton>(w, "cmdNext");
  EXPECT_TRUE(next->isDefault());
  // Enter on Next itself goes the window's way: once per press, never by a held key.
  QTest::keyClick(next, Qt::Key_Return);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
  EXPECT_FALSE(w.State().ReadyForNext);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(next, &repeat);
  EXPECT_FALSE(w.State().ReadyForNext);
  QTest::keyClick(next, Qt::Key_Enter);
  EXPECT_TRUE(w.State().ReadyForNext);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
}

TEST_F(StudyWindow, EnterPressesNext) {
  AddNumberedStack(QStringLiteral("Keys"), 3);
  frmStepper& w = Open(StudyKind::Stepper);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
  // Also while another button has the focus; a held key repeats nothing.
  QWidget* quit = Find<QWidget>(w, "cmdQuit");
  QTest::keyClick(quit, Qt::Key_Enter);
  EXPECT_FALSE(Caption(w, "lblBottom").isEmpty());
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&w, &repeat);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
  EXPECT_TRUE(w.State().ReadyForNext);
  QTest::keyClick(quit, Qt::Key_Return);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 2);
  EXPECT_TRUE(w.IsOpen());

  // Alt+R is Redo, Alt+Q is Quit.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Return);
  QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!w.State().ReadyForNext, 2000);
  EXPECT_EQ(w.State().Run.CardsDrawn(), 2);
  QTest::keyClick(&w, Qt::Key_Return);
  QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!w.IsOpen(), 2000);
}

TEST_F(StudyWindow, ArrowKeysOnTheSideOptionsTurnTheCardAndGiveNextTheKeyboard) {
  AddStack(QStringLiteral("Arrows"), {{QStringLiteral("le chien"), QStringLiteral("the dog")}});
  frmStepper& w = Open(StudyKind::Stepper);
  Next(w);
  Next(w);
  QWidget* front = Find<QWidget>(w, "ssoFront");
  QWidget* back = Find<QWidget>(w, "ssoBack");
  struct Step {
    QWidget* option;
    Qt::Key key;
    Side askSide;
    const char* top;
  };
  const Step steps[] = {{front, Qt::Key_Down, Side::Back, "the dog"},
                        {back, Qt::Key_Up, Side::Front, "le chien"},
                        {front, Qt::Key_Right, Side::Back, "the dog"},
                        {back, Qt::Key_Left, Side::Front, "le chien"}};
  for (const Step& step : steps) {
    step.option->setFocus();
    QTest::keyClick(step.option, step.key);
    EXPECT_EQ(w.State().AskSide, step.askSide) << step.top;
    EXPECT_EQ(Caption(w, "lblTop"), QString::fromUtf8(step.top));
    EXPECT_TRUE(Button(w, "cmdNext")->hasFocus()) << step.top;
  }
}

// Tab goes into the side options at the one that is on, however it came on.
TEST_F(StudyWindow, TabReachesTheSideOptionThatIsOn) {
  AddNumberedStack(QStringLiteral("Tab"), 1);
  frmStepper& w = Open(StudyKind::Stepper);
  QWidget* quit = Find<QWidget>(w, "cmdQuit");
  const auto tabFromQuit = [&] {
    quit->setFocus();
    QTest::keyClick(quit, Qt::Key_Tab);
    return w.focusWidget();
  };
  EXPECT_EQ(tabFromQuit(), Find<QWidget>(w, "ssoFront"));
  Next(w);
  Next(w);
  // Chosen by the mouse, which gives the option the focus on its way.
  QTest::mouseClick(Find<QWidget>(w, "ssoBack"), Qt::LeftButton);
  ASSERT_EQ(w.State().AskSide, Side::Back);
  EXPECT_EQ(tabFromQuit(), Find<QWidget>(w, "ssoBack"));
  // The restart asks the front again without the options being touched.
  ExpectRestart(MsgResult::Yes);
  Next(w);
  ASSERT_EQ(w.State().AskSide, Side::Front);
  EXPECT_EQ(tabFromQuit(), Find<QWidget>(w, "ssoFront"));
  // Chosen by an arrow key.
  Find<QWidget>(w, "ssoFront")->setFocus();
  QTest::keyClick(Find<QWidget>(w, "ssoFront"), Qt::Key_Down);
  ASSERT_EQ(w.State().AskSide, Side::Back);
  EXPECT_EQ(tabFromQuit(), Find<QWidget>(w, "ssoBack"));
}

TEST_F(StudyWindow, ModePicturesAndMarksAreSpokenByTheirMeaning) {
  AddNumberedStack(QStringLiteral("Marks"), 1);
  frmStepper& w = Open(StudyKind::Speller);
  const char* spoken[] = {"Stepper", "Flasher", "Speller", "Chooser", "Right", "Wrong"};
  for (int i = 0; i < 6; ++i) {
    QWidget* picture = Find<QWidget>(w, QStringLiteral("imgPicture(%1)").arg(i));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name),
              QLatin1String(spoken[i]));
  }
}

TEST_F(StudyWindow, FitsOnTheScreen) {
  AddNumberedStack(QStringLiteral("Size"), 3);
  frmStepper& w = Open(StudyKind::Chooser);
  const QRect area = w.screen()->availableGeometry();
  EXPECT_LE(w.width(), area.width());
  EXPECT_LE(w.height(), area.height());
  EXPECT_GE(w.width(), w.minimumSizeHint().width());
  EXPECT_GE(w.height(), w.minimumSizeHint().height());
}

}  // namespace
