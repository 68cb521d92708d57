// The Speller: typing and checking answers, the counters, and the special
// characters of the key assignments in the answer box.
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "StudyTestSupport.h"
#include "keys/frmAddKey.h"
#include "keys/rules/KeyRules.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/KeyWindows.h"

namespace {

using namespace studytest;

class Speller : public StudyTest {
 protected:
  static QPlainTextEdit* Box(frmStepper& w) { return Find<QPlainTextEdit>(w, "txtSpell"); }
  static QMenu* Heading(frmStepper& w, const char* name) { return Find<QMenu>(w, name); }
  static bool HeadingEnabled(frmStepper& w, const char* name) {
    return Heading(w, name)->menuAction()->isEnabled();
  }
  // é on Ctrl+E, for both sides.
  void AssignCtrlE() {
    // The list is filled from 1, matching the item numbers in names such as mnuBKeys(1). The four
    // fields are the four characters that make up one entry in a KEYS string.
    app.KeyList[1] = {QLatin1Char('3'), QLatin1Char('2'), QLatin1Char('E'), QChar(0xE9)};
    app.KeyCount = 1;
  }
};

TEST_F(Speller, ChecksTypedAnswers) {
  struct Case {
    const char16_t* answer;
    const char16_t* typed;
    bool right;
  };
  // Blanks at the end are ignored on either side, but a leading blank makes the typed text wrong.
  // An answer of blanks alone equals an empty box, and case is ignored for accented letters too.
  const Case cases[] = {
      {u"Maison", u"maison  ", true},
      {u"Maison ", u"maison", true},
      {u"Maison", u" maison", false},
      {u"", u"", true},
      {u"   ", u"", true},
      {u"Maison", u"", false},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", true},
  };
  std::vector<Card> cards;
  for (const Case& c : cases)
    cards.push_back({QStringLiteral("question"), QString::fromUtf16(c.answer)});
  AddStack(QStringLiteral("Spell"), cards);
  frmStepper& w = Open(StudyKind::Speller);
  EXPECT_EQ(Button(w, "cmdNext")->text(), QStringLiteral("Next"));
  int right = 0;
  int wrong = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Next(w);
    // The test does not count on the order in which cards come up. Cards are numbered from 1, so
    // card 3 belongs to cases[2], whatever i is.
    const Case& c = cases[w.State().Run.CurrentCard() - 1];
    SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
    ASSERT_TRUE(Box(w)->hasFocus());
    EXPECT_TRUE(Box(w)->toPlainText().isEmpty());
    QTest::keyClicks(Box(w), QString::fromUtf16(c.typed));
    QTest::keyClick(Box(w), Qt::Key_Return);  // Enter is Next, also in the box
    // Stops here if Enter did not check the card, since the counts and pictures below mean
    // something only after the check.
    ASSERT_TRUE(w.State().ReadyForNext);
    (c.right ? right : wrong) += 1;
    EXPECT_EQ(Shown(w, "imgPicture(4)"), c.right);
    EXPECT_EQ(Shown(w, "imgPicture(5)"), !c.right);
    EXPECT_EQ(Text(w, "lblRight"), QString::number(right));
    EXPECT_EQ(Text(w, "lblWrong"), QString::number(wrong));
    // Both labels show the stored answer trimmed, so an answer of blanks alone appears as nothing.
    const QString answer = QString::fromUtf16(c.answer).trimmed();
    EXPECT_EQ(Caption(w, "lblSpellAnswer"), answer);
    EXPECT_EQ(Caption(w, "lblBottom"), answer);
    EXPECT_TRUE(Button(w, "cmdNext")->hasFocus());
    EXPECT_TRUE(Enabled(w, "cmdRedo"));
  }
  // The restart sets the counts back.
  ExpectRestart(MsgResult::Yes);
  // Every card has been checked by now, so this Next brings up the restart question, whose Yes had
  // to be queued first.
  Next(w);
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("0"));
  EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("0"));
  EXPECT_EQ(Caption(w, "lblSpellAnswer"), QString());
}

TEST_F(Speller, CtrlEnterBreaksTheLine) {
  // Both cards have the same answer, so it does not matter which comes first. The stored line
  // break is CR LF while the box gives LF alone, and the two must still compare equal.
  AddStack(QStringLiteral("Lines"), {{QStringLiteral("q1"), QStringLiteral("un\r\ndeux")},
                                     {QStringLiteral("q2"), QStringLiteral("un\r\ndeux")}});
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  QTest::keyClicks(Box(w), QStringLiteral("un"));
  QTest::keyClick(Box(w), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(Box(w), QStringLiteral("deux"));
  // Ctrl+Enter has gone into the text and has not checked the card. Plain Enter, here the one on
  // the keypad, does that next.
  EXPECT_EQ(w.State().ReadyForNext, false);
  QTest::keyClick(Box(w), Qt::Key_Enter);
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));
  EXPECT_EQ(Text(w, "lblSpellAnswer"), QStringLiteral("un\ndeux"));

  Next(w);
  // A blank does not stand in for the line break, so this counts as wrong.
  QTest::keyClicks(Box(w), QStringLiteral("un deux"));
  QTest::keyClick(Box(w), Qt::Key_Return);
  EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("1"));
}

TEST_F(Speller, RedoPutsTheCardBackWithoutCounting) {
  AddNumberedStack(QStringLiteral("Redo"), 3);
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  // The backs are numbered like the cards, b1 to b3, so the current card's number gives the right
  // answer whichever card was drawn.
  QTest::keyClicks(Box(w), QStringLiteral("b%1").arg(w.State().Run.CurrentCard()));
  Next(w);
  ASSERT_EQ(Text(w, "lblRight"), QStringLiteral("1"));
  Redo(w);
  // Still 1 and not 2, because the checked card went back before the next draw, while its right
  // answer stays counted.
  EXPECT_EQ(w.State().Run.CardsDrawn(), 1);
  EXPECT_EQ(Text(w, "lblCardCount"), QStringLiteral("1/3"));
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));
  EXPECT_EQ(Text(w, "lblWrong"), QStringLiteral("0"));
  EXPECT_TRUE(Button(w, "cmdNext")->hasFocus());
  EXPECT_FALSE(Shown(w, "imgPicture(4)"));
}

TEST_F(Speller, RevealLeavesTheFlashTimerRunning) {
  AddNumberedStack(QStringLiteral("Timer"), 2);
  app.FlashTime = 250;
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  // The first Next shows the question and this one checks the empty box. The 250 ms timer must
  // survive the check and then blank the question; the 3000 ms below are only an upper limit for
  // the wait.
  Next(w);
  EXPECT_TRUE(Find<QTimer>(w, "tmrTimer")->isActive());
  QTRY_VERIFY_WITH_TIMEOUT(Caption(w, "lblTop").isEmpty(), 3000);
}

// The Speller never reveals the answer side's picture, so turning a card must
// not bring up one that an earlier card left behind.
TEST_F(Speller, TurningACardShowsNoPictureOfAnEarlierCard) {
  const QString picture = Picture(QStringLiteral("a.bmp"), 30, 30);
  AddStack(QStringLiteral("Turns"),
           {{QStringLiteral("a"), QStringLiteral("A"), QString(), QString(), picture},
            {QStringLiteral("b"), QStringLiteral("B")}});
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  // Next checks whichever card is up and Redo puts it back for another draw, so the loop can go on
  // until card 1 is current without using up a card.
  while (w.State().Run.CurrentCard() != 1) {  // start with the card that has the picture
    Next(w);
    Redo(w);
  }
  EXPECT_TRUE(HasPicture(w));
  Next(w);
  Button(w, "ssoBack")->click();
  EXPECT_FALSE(HasPicture(w));
  Next(w);
  // Card 1 was not put back this time, so of the two cards only card 2 is left to draw.
  ASSERT_EQ(w.State().Run.CurrentCard(), 2);
  Next(w);
  Button(w, "ssoFront")->click();
  EXPECT_EQ(Caption(w, "lblTop"), QStringLiteral("b"));
  EXPECT_FALSE(HasPicture(w));
}

TEST_F(Speller, KeyHeadingOfTheAnsweredSideFollowsTheFocus) {
  AddNumberedStack(QStringLiteral("Keys"), 3);
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  // The front is asked at first, so the back is typed and the Back Keys heading is the one
  // enabled, as long as the box has the focus.
  EXPECT_TRUE(HeadingEnabled(w, "mnuBKeysHead"));
  EXPECT_FALSE(HeadingEnabled(w, "mnuFKeysHead"));
  Next(w);  // the focus goes to Next
  EXPECT_FALSE(HeadingEnabled(w, "mnuBKeysHead"));
  EXPECT_FALSE(HeadingEnabled(w, "mnuFKeysHead"));

  // Asking the back swaps the roles: from the next card on the front is typed, and the Front Keys
  // heading takes over.
  Button(w, "ssoBack")->click();
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  EXPECT_TRUE(HeadingEnabled(w, "mnuFKeysHead"));
  EXPECT_FALSE(HeadingEnabled(w, "mnuBKeysHead"));
}

TEST_F(Speller, AssignedCombinationTypesItsCharacter) {
  AssignCtrlE();
  AddStack(QStringLiteral("Accents"),
           {{QStringLiteral("summer"), QStringLiteral("\u00e9t\u00e9")}});
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);
  QTest::keyClicks(Box(w), QStringLiteral("abcd"));
  QTextCursor cursor = Box(w)->textCursor();
  // Position 2 lies between b and c. The character must go in there and leave the cursor at 3,
  // right behind it, not at the end of the text.
  cursor.setPosition(2);
  Box(w)->setTextCursor(cursor);
  QTest::keyClick(Box(w), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Box(w)->toPlainText(), QStringLiteral("ab\u00e9cd"));
  EXPECT_EQ(Box(w)->textCursor().position(), 3);

  // The same combination before and after a t gives été, which must check as right just like text
  // typed directly.
  Box(w)->clear();
  QTest::keyClick(Box(w), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClicks(Box(w), QStringLiteral("t"));
  QTest::keyClick(Box(w), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(Box(w), Qt::Key_Return);
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));
}

// The window's menus answer Alt+F (Front Keys), Alt+B (Back Keys) and Alt+H
// (Help); a Topic that assigns those combinations gets its characters typed
// instead, and no menu opens.
TEST_F(Speller, AssignedAltCombinationsTypeInsteadOfOpeningMenus) {
  // Each assignment takes four characters, 34H and é being the first, so this string holds three.
  // The second digit is 4 for these Alt combinations and 2 for the Ctrl ones in the other tests.
  t.profile->WriteString(QStringLiteral("Spanish"), QStringLiteral("KEYS"),
                         QStringLiteral("34H\u00e934F\u00f134B\u00fc"));
  LoadTopicSettings(app, QStringLiteral("Spanish"));
  ASSERT_EQ(app.KeyCount, 3);
  AddStack(QStringLiteral("Alt"), {{QStringLiteral("n"), QStringLiteral("\u00e9\u00f1\u00fc")},
                                   {QStringLiteral("m"), QStringLiteral("\u00e9\u00f1\u00fc")}});
  std::vector<int> helped;
  app.Hooks.ShowHelp = [&helped](int context) { helped.push_back(context); };
  frmStepper& w = Open(StudyKind::Speller);
  // Menu shortcuts answer only in an active window. Without this wait the loop below could pass
  // simply because no menu was able to open.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  // H, F and B are pressed in the order that spells éñü, the answer of both cards.
  for (const Qt::Key key : {Qt::Key_H, Qt::Key_F, Qt::Key_B}) {
    QTest::keyClick(Box(w), key, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
  }
  EXPECT_EQ(Box(w)->toPlainText(), QStringLiteral("\u00e9\u00f1\u00fc"));
  EXPECT_TRUE(helped.empty());
  QTest::keyClick(Box(w), Qt::Key_Return);
  EXPECT_EQ(Text(w, "lblRight"), QStringLiteral("1"));

  // Without the assignments Alt+H is Help again.
  app.KeyCount = 0;
  Next(w);
  QTest::keyClick(Box(w), Qt::Key_H, Qt::AltModifier);
  // The list was still empty before this key, so it must now hold exactly one call.
  EXPECT_EQ(helped, std::vector<int>{263});
}

TEST_F(Speller, KeyMenusListTheAssignmentsInTheDefaultFont) {
  AssignCtrlE();
  AddNumberedStack(QStringLiteral("Menus"), 2);
  frmStepper& w = Open(StudyKind::Speller);
  auto* item = w.findChild<QAction*>(QStringLiteral("mnuBKeys(1)"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("\u00e9 = Ctrl+E"));
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  item->trigger();
  EXPECT_EQ(Box(w)->toPlainText(), QStringLiteral("\u00e9"));
  // In the default font the heading opens no Keys window.
  emit Heading(w, "mnuBKeysHead")->aboutToShow();
  // The signal was emitted by hand, without popping up the menu. A Keys window opened in response
  // would have been counted here.
  EXPECT_EQ(t.modal.Shown(), 0);
}

// A back font other than the default: the Back Keys heading opens the Keys
// window in the font this window was opened with.
TEST_F(Speller, KeyHeadingOpensTheKeysWindowInTheWindowsFont) {
  AssignCtrlE();
  // Set before Open because the window keeps the font it finds then. The change to another font
  // further down must not reach it.
  app.BackFontName = QStringLiteral("Gentium");
  AddNumberedStack(QStringLiteral("Font"), 2);
  std::vector<QString> fonts;
  t.modal.Expect("frmKeys", [this, &fonts](QDialog& keys) {
    // Read while the Keys window is up: the global must hold this window's font for that time and
    // have its other value back afterwards.
    fonts.push_back(app.BackFontName);
    EXPECT_EQ(static_cast<frmKeys&>(keys).PendingKeyCode(), -2);
    ClickRow(keys, 0);  // é
    ClickOn(keys, "cmdSend");
  });
  frmStepper& w = Open(StudyKind::Speller);
  // With a font other than the default the menu lists no assignments, and the Keys window takes
  // their place.
  EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("mnuBKeys(1)")), nullptr);
  app.BackFontName = QStringLiteral("Another Topic's Font");
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  emit Heading(w, "mnuBKeysHead")->aboutToShow();
  EXPECT_EQ(fonts, std::vector<QString>{QStringLiteral("Gentium")});
  EXPECT_EQ(app.BackFontName, QStringLiteral("Another Topic's Font"));
  EXPECT_EQ(Box(w)->toPlainText(), QStringLiteral("\u00e9"));
}

// "More Keys..." opens the chart in this window's font too.
TEST_F(Speller, MoreKeysOpensTheChartInTheWindowsFont) {
  AssignCtrlE();
  app.BackFontName = QStringLiteral("Gentium");
  AddNumberedStack(QStringLiteral("Chart"), 2);
  t.modal.Expect("frmMoreKeys", [](QDialog& chart) {
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("More Keys - Gentium"));
    SendCode(chart, 0xDF);  // ß
  });
  frmStepper& w = Open(StudyKind::Speller);
  app.BackFontName = QStringLiteral("Another Topic's Font");
  Next(w);
  ASSERT_TRUE(Box(w)->hasFocus());
  // Item 0 is the More Keys... entry; the assignments start at 1.
  w.findChild<QAction*>(QStringLiteral("mnuBKeys(0)"))->trigger();
  EXPECT_EQ(Box(w)->toPlainText(), QStringLiteral("\u00df"));
  EXPECT_EQ(app.BackFontName, QStringLiteral("Another Topic's Font"));
}

// The menus list what KeyList holds now, and each item types what its
// combination types in the answer box: after the key dialog deletes an
// assignment, and after the current Topic changes while the window is open.
TEST_F(Speller, KeyMenusFollowEveryChangeOfTheKeys) {
  EnsureSettingsFile(app);
  t.profile->WriteString(QStringLiteral("TOPICS"), QStringLiteral("1"), QStringLiteral("Spanish"));
  t.profile->WriteString(QStringLiteral("TOPICS"), QStringLiteral("2"), QStringLiteral("French"));
  // Four assignments, of which the back menu lists three. A first digit of 3 serves both sides and
  // 2 the back, while ó, which starts with 1, must not show up there.
  t.profile->WriteString(QStringLiteral("Spanish"), QStringLiteral("KEYS"),
                         QStringLiteral("32E\u00e832N\u00f122A\u00e312O\u00f3"));
  t.profile->WriteString(QStringLiteral("French"), QStringLiteral("KEYS"),
                         QStringLiteral("22O\u0153"));
  LoadTopicMenu(app);
  // Choosing the Topic loads its KEYS into KeyList, so the strings have to be in the settings file
  // before this call.
  mnuTopicName_Click(app, 1);
  ASSERT_EQ(app.KeyCount, 4);
  AddNumberedStack(QStringLiteral("Keys"), 3);
  frmStepper& w = Open(StudyKind::Speller);
  Next(w);  // the front is asked: the back is answered

  const auto expectAgreement = [&](const QStringList& backItems) {
    // Activation and focus are set anew on each call, since the key dialog that runs between two
    // calls can take them away and the characters go into the focused box.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Box(w)->setFocus();
    QStringList shown;
    for (QAction* item : Heading(w, "mnuBKeysHead")->actions()) {
      // The item's data is its place in KeyList. An item without data also gives 0 from toInt, so
      // 0 cannot mean an assignment and is skipped.
      const int index = item->data().toInt();
      if (index == 0) continue;
      shown << item->text();
      // A failed ASSERT leaves only this lambda, not the whole test. Here it keeps a stale item
      // from reading KeyList beyond the assignments in use.
      ASSERT_LE(index, app.KeyCount);
      const KeyAssignment& assignment = app.KeyList[static_cast<size_t>(index)];
      Box(w)->clear();
      item->trigger();
      const QString fromMenu = Box(w)->toPlainText();
      Box(w)->clear();
      // A capital letter's code equals its Qt::Key value, E being 0x45 in both, so the cast is
      // enough. Only Ctrl is pressed, so assignments with other modifiers do not fit this check.
      QTest::keyClick(Box(w), static_cast<Qt::Key>(assignment.Key.unicode()), Qt::ControlModifier);
      EXPECT_EQ(fromMenu, QString(assignment.Character)) << item->text().toStdString();
      EXPECT_EQ(Box(w)->toPlainText(), fromMenu) << item->text().toStdString();
    }
    EXPECT_EQ(shown, backItems);
    Box(w)->clear();
  };
  expectAgreement({QStringLiteral("\u00e8 = Ctrl+E"), QStringLiteral("\u00f1 = Ctrl+N"),
                   QStringLiteral("\u00e3 = Ctrl+A")});

  t.modal.Expect("frmAddKey", [&](QDialog& d) {
    ClickRow(d, 0);  // è = Ctrl+E
    ClickOn(d, "cmdAction");
    // Queued before cmdDone is clicked, because closing the dialog with a changed list asks this
    // question.
    t.prompts.Expect(QStringLiteral("Save These Key Assignments for Spanish?"), MsgButtons::YesNo,
                     MsgIcon::None, MsgResult::Yes);
    ClickOn(d, "cmdDone");
  });
  RunKeyAssignmentDialog(app, &w);
  t.modal.ExpectAllShown();
  ASSERT_EQ(app.KeyCount, 3);
  // With è gone the others move up, ñ from 2 to 1. An item that kept its old number 2 would type ã
  // instead of ñ.
  expectAgreement({QStringLiteral("\u00f1 = Ctrl+N"), QStringLiteral("\u00e3 = Ctrl+A")});
  // Ctrl+E is no assignment any more.
  QTest::keyClick(Box(w), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Box(w)->toPlainText(), QString());

  mnuTopicName_Click(app, 2);
  ASSERT_EQ(app.KeyCount, 1);
  expectAgreement({QStringLiteral("\u0153 = Ctrl+O")});
  // The one French assignment starts with 2 and belongs to the back alone, so the front menu must
  // have dropped the items it had for Spanish.
  EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("mnuFKeys(1)")), nullptr);
}

}  // namespace
