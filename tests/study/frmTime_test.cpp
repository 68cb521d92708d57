// The timer settings dialog: what it shows, what OK and Cancel store.
#include "study/frmTime.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "support/Controls.h"
#include "support/TestApp.h"
#include "ui/Window.h"

namespace {

// The tests share one way of showing the dialog: Run builds it over t.app, plays a script of
// clicks and keys while it is open, then keeps its answer for the assertions that follow. Each
// script ends by closing the dialog itself. Settings live in t.app, so a second Run in the same
// test opens with what the first one stored, while googletest's new fixture per test starts them
// afresh.
class TimerDialog : public ::testing::Test {
 protected:
  // The override cursor belongs to the application, not the fixture, and closing the dialog leaves
  // a busy one set, so it is cleared before the next test.
  void TearDown() override { RestoreNormalCursor(); }

  // Opens the dialog as the main window does and lets `act` work it.
  int Run(const std::function<void(QDialog&)>& act) {
    frmTime dialog(t.app);
    // The script is registered before ShowModal, because that call returns only once the dialog
    // has closed.
    t.modal.Expect(QStringLiteral("frmTime"), act);
    const int result = ShowModal(t.app, dialog);
    // Copied while the dialog still exists; it is destroyed when Run returns.
    TimerDialogOK = dialog.TimerDialogOK();
    return result;
  }
  // The dialog's own answer while it is open.
  static bool OkWhileOpen(QDialog& d) { return static_cast<frmTime&>(d).TimerDialogOK(); }

  // Near the left edge: an option or box is hit on its mark and caption only.
  static void Click(QDialog& d, const char* name) {
    QWidget* control = Find<QWidget>(d, name);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  }
  static QLineEdit* Other(QDialog& d) { return Find<QLineEdit>(d, "txtOther"); }
  static bool Checked(QDialog& d, const char* name) {
    return Find<QAbstractButton>(d, name)->isChecked();
  }
  // Other is chosen first because its box may still be disabled and would ignore the keys.
  // Selecting the whole text makes the typing replace what is there: "0" becomes "1.5", not
  // "01.5".
  static void TypeOther(QDialog& d, const QString& text) {
    Click(d, "oOther");
    Other(d)->selectAll();
    QTest::keyClicks(Other(d), text);
  }

  TestApp t;
  // It starts true, so expecting false after a cancelled first showing passes only if Run has
  // copied the dialog's answer.
  bool TimerDialogOK = true;  // the last showing's answer
};

TEST_F(TimerDialog, CaptionsAndFirstOpening) {
  Run([&](QDialog& d) {
    EXPECT_FALSE(OkWhileOpen(d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Timer"));
    // The ampersand marks the access key and the leading blanks are part of the caption, so both
    // are compared as written.
    const std::pair<const char*, const char*> captions[] = {{"oNone", " &None"},
                                                            {"o250msecs", " 0.&25 Seconds"},
                                                            {"o500msecs", " 0.&50 Seconds"},
                                                            {"o1000msecs", " &1 Second"},
                                                            {"oOther", " &Other ->"},
                                                            {"DisplayWord", " &Display Word"},
                                                            {"PlaySound", " &Play Sound"},
                                                            {"ShowPicture", " &Show Picture"},
                                                            {"cmdOK", "O&K"},
                                                            {"cmdCanc", "&Cancel"}};
    for (const auto& [name, caption] : captions)
      EXPECT_EQ(Find<QAbstractButton>(d, name)->text(), QString(caption)) << name;
    EXPECT_EQ(Find<QLabel>(d, "Label1")->text(), QStringLiteral("Flash Time"));
    EXPECT_EQ(Find<QLabel>(d, "Label2")->text(), QStringLiteral("s"));
    EXPECT_EQ(Find<QAction>(d, "mnuHelp")->text(), QStringLiteral("&Help"));
    EXPECT_NE(Find<QWidget>(d, "Picture1"), nullptr);
    EXPECT_NE(Find<QWidget>(d, "sspButtons"), nullptr);
    EXPECT_TRUE(Find<QPushButton>(d, "cmdOK")->isDefault());

    // A fresh t.app has a flash time of 0 and no hide or mute flag set. The boxes show the
    // opposite of those flags, hence all three are ticked.
    EXPECT_TRUE(Checked(d, "oNone"));
    EXPECT_TRUE(Checked(d, "DisplayWord"));
    EXPECT_TRUE(Checked(d, "PlaySound"));
    EXPECT_TRUE(Checked(d, "ShowPicture"));
    EXPECT_EQ(Other(d)->text(), QStringLiteral("0"));
    EXPECT_FALSE(Other(d)->isEnabled());
    Click(d, "cmdCanc");
  });
}

TEST_F(TimerDialog, OpensWithTheCurrentSettings) {
  struct Case {
    qint16 flashTime;
    const char* option;
    const char* otherText;
  };
  // Four exact values have an option of their own and leave "0" in the box. Other values choose
  // Other and appear in seconds: 750 becomes 0.75, and 32767, the largest qint16, becomes 32.767.
  const Case cases[] = {{0, "oNone", "0"},       {250, "o250msecs", "0"},
                        {500, "o500msecs", "0"}, {1000, "o1000msecs", "0"},
                        {750, "oOther", "0.75"}, {32767, "oOther", "32.767"}};
  for (const Case& c : cases) {
    t.app.FlashTime = c.flashTime;
    // Set for the 750 case only, so the word box is seen both ticked and unticked.
    t.app.HideWord = c.flashTime == 750;
    t.app.HidePicture = true;
    Run([&](QDialog& d) {
      EXPECT_TRUE(Checked(d, c.option)) << c.flashTime;
      EXPECT_EQ(Other(d)->text(), QString(c.otherText));
      EXPECT_EQ(Other(d)->isEnabled(), QString(c.option) == QStringLiteral("oOther"));
      EXPECT_EQ(Checked(d, "DisplayWord"), c.flashTime != 750);
      EXPECT_TRUE(Checked(d, "PlaySound"));
      EXPECT_FALSE(Checked(d, "ShowPicture"));
      Click(d, "cmdOK");
    });
    // For the Other cases this is a full round trip through text, 750 to "0.75" and back, so a
    // conversion that lost a millisecond would show here.
    EXPECT_EQ(t.app.FlashTime, c.flashTime) << "OK keeps the time it opened with";
  }
}

TEST_F(TimerDialog, OkStoresTheBoxesAndTheOtherTime) {
  EXPECT_EQ(Run([&](QDialog& d) {
              // The boxes open ticked, so these clicks untick them and OK sets the matching hide
              // flags. PlaySound is left alone and MuteSound stays false.
              Click(d, "DisplayWord");
              Click(d, "ShowPicture");
              TypeOther(d, QStringLiteral("1.5"));
              Click(d, "cmdOK");
            }),
            QDialog::Accepted);
  EXPECT_TRUE(TimerDialogOK);
  EXPECT_EQ(t.app.FlashTime, 1500);
  EXPECT_TRUE(t.app.HideWord);
  EXPECT_FALSE(t.app.MuteSound);
  EXPECT_TRUE(t.app.HidePicture);

  // Ticking them again clears the flags.
  Run([&](QDialog& d) {
    EXPECT_FALSE(Checked(d, "DisplayWord"));
    Click(d, "DisplayWord");
    // Unlike its two neighbours this box is still ticked from the first showing, so the click
    // clears it and turns MuteSound on.
    Click(d, "PlaySound");
    Click(d, "ShowPicture");
    Click(d, "cmdOK");
  });
  EXPECT_FALSE(t.app.HideWord);
  EXPECT_TRUE(t.app.MuteSound);
  EXPECT_FALSE(t.app.HidePicture);
}

TEST_F(TimerDialog, OtherTextsThroughTheDialog) {
  // Text after the number is ignored and a blank between digits is skipped, so "1 5" is 15
  // seconds. A negative time becomes 0, and part milliseconds are not rounded up: 2.0005 seconds
  // is 2000.5 ms and stores 2000.
  const std::pair<const char*, int> cases[] = {{"1.5", 1500}, {"0.0004", 0},  {"-3", 0},
                                               {"2 s", 2000}, {"1 5", 15000}, {"2.0005", 2000}};
  for (const auto& [text, milliseconds] : cases) {
    // A nonzero start proves that the cases expecting 0 were really stored by OK.
    t.app.FlashTime = 250;
    const QString typed = QString::fromUtf8(text);
    Run([&](QDialog& d) {
      TypeOther(d, typed);
      Click(d, "cmdOK");
    });
    EXPECT_EQ(t.app.FlashTime, milliseconds) << text;
  }
}

TEST_F(TimerDialog, TooLongATimeIsRefusedAndTheDialogStays) {
  t.app.FlashTime = 500;
  // Announced beforehand, since the message appears in the middle of the script, during the first
  // click on OK.
  t.prompts.Expect(QStringLiteral("The Flash Time cannot be longer than 32.767 Seconds."),
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Run([&](QDialog& d) {
    Click(d, "DisplayWord");
    TypeOther(d, QStringLiteral("40"));
    Click(d, "cmdOK");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(OkWhileOpen(d));
    // The word box was unticked before the refused OK, yet its flag is unchanged: a refusal must
    // store nothing, not even the valid part.
    EXPECT_FALSE(t.app.HideWord);
    EXPECT_EQ(QApplication::focusWidget(), Other(d));
    EXPECT_EQ(Other(d)->selectedText(), QStringLiteral("40"));
    // No selectAll is needed, as the refused text was left selected and typing replaces it. 32.767
    // is the limit itself and is accepted.
    QTest::keyClicks(Other(d), QStringLiteral("32.767"));
    Click(d, "cmdOK");
  });
  EXPECT_TRUE(TimerDialogOK);
  EXPECT_EQ(t.app.FlashTime, 32767);
  EXPECT_TRUE(t.app.HideWord);
}

TEST_F(TimerDialog, CancelKeepsAFixedOptionButNotTheBoxes) {
  EXPECT_EQ(Run([&](QDialog& d) {
              Click(d, "o1000msecs");
              Click(d, "DisplayWord");
              Click(d, "PlaySound");
              Click(d, "cmdCanc");
            }),
            QDialog::Rejected);
  EXPECT_FALSE(TimerDialogOK);
  // A fixed option writes its time as soon as it is clicked, so Cancel does not take it back. The
  // boxes are written by OK alone.
  EXPECT_EQ(t.app.FlashTime, 1000);
  EXPECT_FALSE(t.app.HideWord);
  EXPECT_FALSE(t.app.MuteSound);

  // A typed Other time is only read by OK.
  Run([&](QDialog& d) {
    EXPECT_TRUE(Checked(d, "o1000msecs"));
    EXPECT_TRUE(Checked(d, "DisplayWord"));
    TypeOther(d, QStringLiteral("3"));
    Click(d, "cmdCanc");
  });
  // Choosing Other writes nothing by itself either, so the 1000 from the first showing survives.
  EXPECT_EQ(t.app.FlashTime, 1000);
}

TEST_F(TimerDialog, OnlyASelectedOtherReadsItsBox) {
  Run([&](QDialog& d) {
    TypeOther(d, QStringLiteral("2"));
    Click(d, "oNone");
    EXPECT_TRUE(Other(d)->isEnabled()) << "another option does not disable the box again";
    Click(d, "cmdOK");
  });
  // The box still holds "2", which would have given 2000 had OK read it without looking at the
  // chosen option.
  EXPECT_EQ(t.app.FlashTime, 0);
  EXPECT_TRUE(TimerDialogOK);
}

TEST_F(TimerDialog, OtherMovesTheFocusAndAClickInTheBoxSelectsOther) {
  Run([&](QDialog& d) {
    Click(d, "oOther");
    EXPECT_TRUE(Other(d)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Other(d));
    Click(d, "o250msecs");
    // Checked while the dialog is still open, which shows that the click stored the time without
    // waiting for OK.
    EXPECT_EQ(t.app.FlashTime, 250);
    // The box was enabled by the earlier choice of Other and stays so, which is why it can take
    // this click.
    Click(d, "txtOther");
    EXPECT_TRUE(Checked(d, "oOther"));
    QTest::keyClicks(Other(d), QStringLiteral("5"));  // after the "0" the click left
    Click(d, "cmdOK");
  });
  // The box then reads "05", which counts as 5 seconds.
  EXPECT_EQ(t.app.FlashTime, 5000);
}

TEST_F(TimerDialog, AGreyedBoxTakesNoClick) {
  Run([&](QDialog& d) {
    // The test means something only if the box starts disabled, so it stops here otherwise.
    ASSERT_FALSE(Other(d)->isEnabled());
    Click(d, "txtOther");
    EXPECT_TRUE(Checked(d, "oNone"));
    EXPECT_FALSE(Checked(d, "oOther"));
    EXPECT_FALSE(Other(d)->isEnabled());
    Click(d, "cmdCanc");
  });
  EXPECT_EQ(t.app.FlashTime, 0);
}

TEST_F(TimerDialog, ClickingOtherAgainPutsTheFocusBackIntoTheBox) {
  t.app.FlashTime = 1500;  // opens with Other chosen
  Run([&](QDialog& d) {
    ASSERT_TRUE(Checked(d, "oOther"));
    Click(d, "DisplayWord");
    ASSERT_NE(QApplication::focusWidget(), Other(d));
    // Other is already checked, so this click changes no state and no toggled signal follows; the
    // focus has to be moved by the click itself.
    Click(d, "oOther");
    EXPECT_EQ(QApplication::focusWidget(), Other(d));
    EXPECT_EQ(Other(d)->selectedText(), QStringLiteral("1.5"));
    Click(d, "cmdCanc");
  });
}

TEST_F(TimerDialog, KeyboardAccessKeysEnterAndEsc) {
  EXPECT_EQ(Run([&](QDialog& d) {
              QTest::keyClick(&d, Qt::Key_2, Qt::AltModifier);
              // Qt plays an access key as an animated click that finishes a little later, so the
              // state is polled instead of read at once.
              EXPECT_TRUE(QTest::qWaitFor([&] { return Checked(d, "o250msecs"); }));
              QTest::keyClick(&d, Qt::Key_D, Qt::AltModifier);
              EXPECT_TRUE(QTest::qWaitFor([&] { return !Checked(d, "DisplayWord"); }));
              // The key goes to the focused control, which passes it up to the dialog, where
              // Return presses the default button, OK.
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }),
            QDialog::Accepted);
  EXPECT_EQ(t.app.FlashTime, 250);
  EXPECT_TRUE(t.app.HideWord);
  EXPECT_TRUE(TimerDialogOK);

  EXPECT_EQ(Run([&](QDialog& d) {
              QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier);
              // Typing has to wait until the focus is in the box, or the first characters would go
              // elsewhere.
              EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Other(d); }));
              QTest::keyClicks(Other(d), QStringLiteral("0.75"));
              QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
              EXPECT_TRUE(QTest::qWaitFor([&] { return !Checked(d, "PlaySound"); }));
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }),
            QDialog::Rejected);
  EXPECT_FALSE(TimerDialogOK);
  EXPECT_EQ(t.app.FlashTime, 250);
  // Escape drops the unticked sound box along with the typed 0.75.
  EXPECT_FALSE(t.app.MuteSound);

  // Enter in the Other box is OK too.
  Run([&](QDialog& d) {
    TypeOther(d, QStringLiteral("0.75"));
    QTest::keyClick(Other(d), Qt::Key_Return);
  });
  EXPECT_EQ(t.app.FlashTime, 750);
}

TEST_F(TimerDialog, HelpOpensItsTopic) {
  QList<int> contexts;
  t.app.Hooks.ShowHelp = [&](int context) { contexts << context; };
  Run([&](QDialog& d) {
    Find<QAction>(d, "mnuHelp")->trigger();
    Click(d, "cmdCanc");
  });
  // Comparing the whole list checks the topic number and also that help was opened just once.
  EXPECT_EQ(contexts, QList<int>{269});
}

TEST_F(TimerDialog, NormalPointerWhileOpenBusyPointerOnEveryClose) {
  using Close = std::function<void(QDialog&)>;
  const Close closes[] = {
      [](QDialog& d) { Click(d, "cmdOK"); },
      [](QDialog& d) { Click(d, "cmdCanc"); },
      [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](QDialog& d) { d.close(); },
  };
  for (const Close& close : closes) {
    QApplication::setOverrideCursor(Qt::WaitCursor);  // the command that opens it
    Run([&](QDialog& d) {
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);
      close(d);
      // Still inside the script, so the busy pointer is set by the closing itself, before Run
      // returns. The assertion also guards the dereference below.
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    });
    RestoreNormalCursor();
  }
}

// The button panel lines up with the two boxes above it, at the default
// font and at one half as large again.
TEST_F(TimerDialog, TheButtonPanelLinesUpWithTheBoxesAboveIt) {
  for (const qreal scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    frmTime dialog(t.app);
    QFont font = dialog.font();
    // Needs a font sized in points, since pointSizeF returns -1 for one sized in pixels. At 1.5, a
    // 10 point font becomes 15.
    font.setPointSizeF(font.pointSizeF() * scale);
    dialog.setFont(font);
    dialog.show();
    QApplication::processEvents();
    // The controls may have different parents, so their positions are mapped into the dialog's
    // coordinates before being compared.
    const auto place = [&dialog](const char* name) {
      const QWidget* control = Find<QWidget>(dialog, name);
      return QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    };
    const QRect times = place("Picture1");
    const QRect show = place("showFrame");
    const QRect buttons = place("sspButtons");
    EXPECT_EQ(buttons.left(), times.left());
    EXPECT_EQ(buttons.right(), show.right());
    EXPECT_EQ(show.top(), times.top());
    EXPECT_EQ(show.bottom(), times.bottom());
    // QRect's bottom is the last row inside it: a frame at top 10 with height 100 ends at 109, so
    // the panel may start at 110 but must not overlap.
    EXPECT_GT(buttons.top(), times.bottom());
  }
}

}  // namespace
