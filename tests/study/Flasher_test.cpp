// How a card is put on screen: the flash timer, hidden words and pictures,
// sounds and their buttons, pictures that are missing, broken or large.
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include "StudyTestSupport.h"

namespace {

using namespace studytest;

// Checks when the word, picture and sound of a card appear and when they go, with the window
// opened as Flasher or Stepper. Next works in pairs here: one press puts up the question, the
// following one reveals the answer. The tests steer the window through the shared settings on app
// and observe sounds through sound.played and the sound.onPlay callback, which runs while the
// sound is being played. What must happen is polled for with a time limit; what must not happen is
// checked after a wait longer than the flash time.
class Flasher : public StudyTest {};

TEST_F(Flasher, HiddenWordComesOnlyWithTheAnswer) {
  AddStack(QStringLiteral("Plain"), {{QStringLiteral("la maison"), QStringLiteral("the house")}});
  // Set before opening, so that the check after Open shows the Flasher keeps it.
  app.HideWord = true;
  app.FlashTime = 250;
  frmStepper& w = Open(StudyKind::Flasher);
  EXPECT_TRUE(app.HideWord);
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  QTest::qWait(400);  // the timer has fired at least once
  // The firing timer clears the word in other tests; here it must not bring the hidden one up
  // either.
  EXPECT_EQ(Caption(w, "lblTop"), QString());
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("la maison"));
  EXPECT_EQ(Caption(w, "lblBottom"), QStringLiteral("the house"));
}

TEST_F(Flasher, StepperAlwaysShowsTheWord) {
  AddStack(QStringLiteral("Plain"), {{QStringLiteral("la maison"), QStringLiteral("the house")}});
  app.HideWord = true;
  frmStepper& w = Open(StudyKind::Stepper);
  // Opening as Stepper switches the shared setting itself off, rather than just ignoring it for
  // this window.
  EXPECT_FALSE(app.HideWord);
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("la maison"));
}

TEST_F(Flasher, FlashTimeTakesWordAndPictureAway) {
  const QString picture = Picture(QStringLiteral("house.jpg"), 64, 48, "JPG");
  AddStack(QStringLiteral("Pictures"), {{QStringLiteral("la maison"), QStringLiteral("the house"),
                                         t.Path("maison.wav"), QString(), picture}});
  app.FlashTime = 250;
  frmStepper& w = Open(StudyKind::Flasher);
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("la maison"));
  EXPECT_TRUE(HasPicture(w));
  QTRY_VERIFY_WITH_TIMEOUT(Caption(w, "lblTop").isEmpty() && !HasPicture(w), 3000);
  // The flash takes the word and the picture, but the question can still be heard again.
  EXPECT_TRUE(Enabled(w, "ssrSound(0)"));

  // The reveal stops the timer and brings the word back, not the picture.
  Next(w);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("la maison"));
  EXPECT_EQ(Caption(w, "lblBottom"), QStringLiteral("the house"));
  // Longer than the flash time of 250 ms: a timer left running by the reveal would have blanked
  // the word by now.
  QTest::qWait(400);
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("la maison"));
  EXPECT_FALSE(HasPicture(w));

  // Closing stops it too.
  w.close();
  EXPECT_FALSE(Find<QTimer>(w, "tmrTimer")->isActive());
}

TEST_F(Flasher, FlashTimeCountsFromTheEndOfTheSound) {
  AddStack(QStringLiteral("Sound"),
           {{QStringLiteral("le chat"), QStringLiteral("the cat"), t.Path("chat.wav")}});
  app.FlashTime = 250;
  QElapsedTimer clock;
  // Blocks for longer than the 250 ms flash time and starts the clock as the sound ends.
  sound.onPlay = [&clock](const QString&) {
    QThread::msleep(300);  // a sound of 0.3 s, played to its end
    clock.start();
  };
  frmStepper& w = Open(StudyKind::Flasher);
  Next(w);
  ASSERT_EQ(sound.played.size(), 1u);
  QTRY_VERIFY_WITH_TIMEOUT(Caption(w, "lblTop").isEmpty(), 3000);
  // Counted from the start of the sound, the time would be up when the sound ends and the clock
  // would read close to 0. Counted from its end it reads about 250; the bound of 200 leaves room
  // for an imprecise timer.
  EXPECT_GE(clock.elapsed(), 200);
}

TEST_F(Flasher, SoundsOfBothSides) {
  AddStack(QStringLiteral("Sound"), {{QStringLiteral("le chat"), QStringLiteral("the cat"),
                                      t.Path("chat.wav"), t.Path("cat.wav")},
                                     {QStringLiteral("le chien"), QStringLiteral("the dog")}});
  std::vector<QString> onScreen;
  // The callback needs the window but is installed before Open returns it. The pointer stays null
  // until then, so no sound may play during opening.
  frmStepper* window = nullptr;
  sound.onPlay = [&](const QString&) {
    // Notes both captions at the moment of playing, to show that the text was up before its sound.
    onScreen.push_back(Caption(*window, "lblTop") + QStringLiteral("|") +
                       Caption(*window, "lblBottom"));
  };
  window = &Open(StudyKind::Stepper);
  frmStepper& w = *window;
  for (int i = 0; i < 2; ++i) {
    Next(w);
    // The cat is card 1 and the one with sounds; the order of the draw is open, so the expected
    // state of the buttons depends on the card.
    const bool chat = w.State().Run.CurrentCard() == 1;
    EXPECT_EQ(Enabled(w, "ssrSound(0)"), chat);
    Next(w);
    EXPECT_EQ(Enabled(w, "ssrSound(1)"), chat);
  }
  // Each sound played once, with its side already on screen.
  EXPECT_EQ(sound.played, (std::vector<QString>{t.Path("chat.wav"), t.Path("cat.wav")}));
  // "le chat|" has nothing after the bar: the answer was still covered when the question's sound
  // played.
  EXPECT_EQ(onScreen,
            (std::vector<QString>{QStringLiteral("le chat|"), QStringLiteral("le chat|the cat")}));

  // The buttons play again; only a press acts.
  sound.onPlay = nullptr;
  ExpectRestart(MsgResult::Yes);
  Next(w);
  Next(w);
  // If the dog came up first, two more presses lead to the cat, the other card of the two.
  if (w.State().Run.CurrentCard() != 1) {
    Next(w);
    Next(w);
  }
  ASSERT_EQ(w.State().Run.CurrentCard(), 1);
  auto* asked = Find<SSRibbon>(w, "ssrSound(0)");
  sound.played.clear();
  // Sends the ribbon's signal for a button going up, which must not play anything.
  emit asked->Click(false);
  EXPECT_TRUE(sound.played.empty());
  QTest::mouseClick(asked, Qt::LeftButton);
  EXPECT_EQ(sound.played, std::vector<QString>{t.Path("chat.wav")});
  // The button acts as a push button: after the click it is up again, ready for the next press.
  EXPECT_FALSE(asked->value());
}

TEST_F(Flasher, MutedSoundKeepsTheButtons) {
  AddStack(QStringLiteral("Sound"), {{QStringLiteral("le chat"), QStringLiteral("the cat"),
                                      t.Path("chat.wav"), t.Path("cat.wav")}});
  app.MuteSound = true;
  frmStepper& w = Open(StudyKind::Flasher);
  Next(w);
  Next(w);
  // The buttons depend on whether the card has sounds, not on whether they can be heard at the
  // moment.
  EXPECT_TRUE(Enabled(w, "ssrSound(0)"));
  EXPECT_TRUE(Enabled(w, "ssrSound(1)"));
  QTest::mouseClick(Find<SSRibbon>(w, "ssrSound(1)"), Qt::LeftButton);
  EXPECT_TRUE(sound.played.empty());
  // Read when used: unmuting takes effect at once.
  app.MuteSound = false;
  QTest::mouseClick(Find<SSRibbon>(w, "ssrSound(1)"), Qt::LeftButton);
  EXPECT_EQ(sound.played, std::vector<QString>{t.Path("cat.wav")});
}

TEST_F(Flasher, PicturesThatCannotBeShown) {
  // Begins with the letters of a bitmap file but holds no picture, so loading fails on the content
  // and not on a missing file.
  const QString broken = t.WriteFile(QStringLiteral("broken.bmp"), QByteArray("BM not a picture"));
  // PNG data under a .gif name: it must still be shown, so the name's ending cannot decide how the
  // file is read.
  const QString good = Picture(QStringLiteral("good.gif"), 30, 30, "PNG");
  AddStack(QStringLiteral("Broken"),
           {{QStringLiteral("broken"), QStringLiteral("b"), QString(), QString(), broken},
            {QStringLiteral("missing"), QStringLiteral("m"), QString(), QString(),
             t.Path("missing.bmp")},
            {QStringLiteral("good"), QStringLiteral("g"), QString(), QString(), good}});
  frmStepper& w = Open(StudyKind::Stepper);
  for (int i = 0; i < 3; ++i) {
    Next(w);
    const QString asked = Caption(w, "lblTop");
    // The cards come in any order; the word on display tells which one this is and whether a
    // picture is due.
    EXPECT_EQ(HasPicture(w), asked == QStringLiteral("good")) << asked.toStdString();
    Next(w);
  }
  // The unreadable pictures did not stop the run: all three cards were drawn.
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("3/3"));

  // Pictures switched off: none is shown, even one that exists.
  ExpectRestart(MsgResult::Yes);
  Next(w);
  // Changed with the window already open, so the setting has to be read for each card and not once
  // at opening.
  app.HidePicture = true;
  for (int i = 0; i < 3; ++i) {
    Next(w);
    EXPECT_FALSE(HasPicture(w));
    Next(w);
  }
}

TEST_F(Flasher, LargePictureFitsTheBoxKeepingItsShape) {
  // Four times as wide as high, the ratio checked below.
  const QString wide = Picture(QStringLiteral("wide.bmp"), 1600, 400);
  AddStack(QStringLiteral("Wide"),
           {{QStringLiteral("wide"), QStringLiteral("w"), QString(), QString(), wide}});
  frmStepper& w = Open(StudyKind::Stepper);
  Next(w);
  auto* box = Find<PictureBox>(w, "picTop");
  ASSERT_TRUE(HasPicture(w));
  auto check = [box] {
    const QPixmap pixmap = box->pixmap();
    // The size in device independent pixels has the same unit as the box; on a scaled screen the
    // raw pixel size would be larger.
    const QSizeF shown = pixmap.deviceIndependentSize();
    const QSize room = box->contentsRect().size();
    // Half a pixel is allowed for rounding when the screen scale is not a whole number.
    EXPECT_LE(shown.width(), room.width() + 0.5);
    EXPECT_LE(shown.height(), room.height() + 0.5);
    // Rounding to whole pixels shifts the ratio a little: 400 by 98 gives 4.08 and passes, 400 by
    // 90 gives 4.44 and fails.
    EXPECT_NEAR(shown.width() / shown.height(), 4.0, 0.1);
    return shown;
  };
  const QSizeF before = check();
  w.resize(w.width() + 300, w.height() + 200);
  // The new layout may arrive after resize returns, so the wider picture is waited for. It has to
  // be scaled up again, not just kept at its old size.
  QTRY_VERIFY_WITH_TIMEOUT(box->pixmap().deviceIndependentSize().width() > before.width(), 2000);
  check();
}

}  // namespace
