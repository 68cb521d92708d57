// The boxes for card texts and descriptions: what typing may add, what a paste
// becomes, and the Topic's assigned combinations ahead of menus and shortcuts.

#include "ui/CardTextBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "support/Keys.h"
#include "support/TestApp.h"
#include "ui/CardTextRules.h"

namespace {

using cardtext::Lines;

const char* LinesName(Lines lines) { return lines == Lines::One ? "one line" : "lines"; }

TEST(CardTextRules, TextFromOutside) {
  const struct {
    QString text;
    Lines lines;
    QString result;
    bool replaced;
  } cases[] = {
      {"abc", Lines::One, "abc", false},
      {"a\u0101b", Lines::One, "a?b", true},
      {"\U0001F600x", Lines::Multi, "?x", true},   // one character, one '?'
      {"e\u0301x", Lines::One, "\u00e9x", false},  // accent joined to its letter
      {"a\nb\rc\r\nd", Lines::Multi, "a\r\nb\r\nc\r\nd", false},
      {"a\u2029b\u2028c", Lines::Multi, "a\r\nb\r\nc", false},
      {"a\r\n\r\nb\n", Lines::Multi, "a\r\n\r\nb\r\n", false},
      {"a\nb\rc\r\nd", Lines::One, "a b c d", false},
      {"\r\nVerbs\n\nof\r\r\n", Lines::One, "Verbs  of", false},
      {"\u03a9\n", Lines::One, "?", true},
  };
  for (const auto& c : cases) {
    bool replaced = !c.replaced;
    EXPECT_EQ(cardtext::FromOutside(c.text, c.lines, replaced), c.result)
        << c.text.toStdString() << ", " << LinesName(c.lines);
    EXPECT_EQ(replaced, c.replaced) << c.text.toStdString();
  }
}

TEST(CardTextRules, TheCursorKeepsItsPlace) {
  const struct {
    QString text;
    int cursor;
    QString result;
    int resultCursor;
  } cases[] = {
      {"abc", 2, "abc", 2},          {"a\u0101b", 3, "a?b", 3}, {"\U0001F600x", 2, "?x", 1},
      {"e\u0301x", 2, "\u00e9x", 1}, {"ab\ncd", 3, "ab cd", 3}, {"ab\n", 3, "ab", 2},
      {"ab\n\n", 3, "ab", 2},
  };
  for (const auto& c : cases) {
    int cursor = c.cursor;
    bool replaced = false;
    EXPECT_EQ(cardtext::FromOutside(c.text, Lines::One, cursor, replaced), c.result);
    EXPECT_EQ(cursor, c.resultCursor) << c.text.toStdString();
  }
}

TEST(CardTextRules, WhatTypingMayAdd) {
  const struct {
    qsizetype length;
    const char* typed;
    int maxLength;
    bool accepted;
  } cases[] = {
      {63, "a", 64, true},
      {64, "a", 64, false},
      {70, "a", 64, false},
      {300, "a", 0, true},
      {0, "é", 64, true},
      {0, "\u0101", 64, false},
      {0, "\u20ac", 64, true},  // the euro sign is in the code page
      // Several characters at once (a line break, an input method's
      // text) go in whole or not at all.
      {62, "\r\n", 64, true},
      {63, "\r\n", 64, false},
      {61, "abc", 64, true},
      {62, "abc", 64, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cardtext::AcceptsTyped(c.length, QString::fromUtf8(c.typed), c.maxLength), c.accepted)
        << c.length << " " << c.typed << " " << c.maxLength;
}

// Types characters as the keyboard would, beyond what Qt Test's key names reach.
void TypeText(QWidget& box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&box, &release);
  }
}

constexpr int kE = 69;
constexpr int kCtrl = 2;

TEST(CardTextEdit, TypingStopsAtTheLimitButBackspaceWorks) {
  TestApp t;
  SetKeys(t.app, {Assign('3', kCtrl, kE, 233)});
  CardTextEdit box(t.app, 5);
  QTest::keyClicks(&box, QStringLiteral("abcdefg"));
  EXPECT_EQ(box.CardText(), QStringLiteral("abcde"));
  QTest::keyClick(&box, Qt::Key_E, Qt::ControlModifier);  // an assigned character too
  EXPECT_EQ(box.CardText(), QStringLiteral("abcde"));
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Backspace);
  // A line break is two characters of the card, CR LF.
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.CardText(), QStringLiteral("abc\r\n"));
  EXPECT_EQ(box.CardLength(), 5);
  QTest::keyClick(&box, Qt::Key_Return);
  TypeText(box, QStringLiteral("x"));
  EXPECT_EQ(box.CardText(), QStringLiteral("abc\r\n"));
}

// One below the limit, what would add two characters is refused whole: an
// Enter in a box of several lines (CR LF), an input method's text, a key
// that types two characters. Pasting stays unlimited.
TEST(CardTextBoxes, NothingTypedGoesPastTheLimit) {
  const auto commit = [](QWidget& box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
  };
  const auto key = [](QWidget& box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &press);
  };
  const struct {
    const char* what;
    bool oneLine;
    std::function<void(QWidget&)> type;
    QString result;
  } cases[] = {
      {"Enter", false, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }, "abcd"},
      {"input method, two", false, [&](QWidget& box) { commit(box, "xy"); }, "abcd"},
      {"input method, two", true, [&](QWidget& box) { commit(box, "xy"); }, "abcd"},
      {"input method, one", false, [&](QWidget& box) { commit(box, "x"); }, "abcdx"},
      {"input method, one", true, [&](QWidget& box) { commit(box, "x"); }, "abcdx"},
      {"key of two", false, [&](QWidget& box) { key(box, "xy"); }, "abcd"},
      {"key of two", true, [&](QWidget& box) { key(box, "xy"); }, "abcd"},
      {"paste", false, [](QWidget& box) { static_cast<CardTextEdit&>(box).paste(); }, "abcdxy"},
      {"paste", true, [](QWidget& box) { static_cast<CardLineEdit&>(box).paste(); }, "abcdxy"},
  };
  QApplication::clipboard()->setText(QStringLiteral("xy"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.oneLine ? ", one line" : ", lines"));
    TestApp t;
    std::unique_ptr<QWidget> box;
    if (c.oneLine)
      box = std::make_unique<CardLineEdit>(t.app, 5);
    else
      box = std::make_unique<CardTextEdit>(t.app, 5);
    QTest::keyClicks(box.get(), QStringLiteral("abcd"));
    c.type(*box);
    const QString text = c.oneLine ? static_cast<CardLineEdit&>(*box).text()
                                   : static_cast<CardTextEdit&>(*box).CardText();
    EXPECT_EQ(text.toStdString(), c.result.toStdString());
  }
}

TEST(CardTextEdit, CharactersOutsideTheCodePageAreRefusedWhenTyped) {
  TestApp t;
  CardTextEdit lines(t.app, 0);
  CardLineEdit line(t.app, 0);
  for (QWidget* box : {static_cast<QWidget*>(&lines), static_cast<QWidget*>(&line)}) {
    TypeText(*box, QStringLiteral("\u00e9\u0101\u20ac\U0001F600z"));
    // Input methods commit text without a key press; the same rule applies.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u03a9"));
    QApplication::sendEvent(box, &commit);
  }
  EXPECT_EQ(lines.CardText(), QStringLiteral("\u00e9\u20acz"));
  EXPECT_EQ(line.text(), QStringLiteral("\u00e9\u20acz"));
}

// One key press can carry more than a printable character: a character beyond
// the 16-bit range (two units), a joiner or a private-use character. Qt types
// each of them; the code page holds none, so the box refuses them at the key
// press like any other (and the soft hyphen, which it holds, is typed).
TEST(CardTextEdit, KeysThatTypeOtherCharactersAreRefusedToo) {
  TestApp t;
  CardTextEdit lines(t.app, 0);
  CardLineEdit line(t.app, 0);
  for (QWidget* box : {static_cast<QWidget*>(&lines), static_cast<QWidget*>(&line)}) {
    for (const QString& key :
         {QStringLiteral("\U0001F600"), QStringLiteral("\u200d"), QStringLiteral("\ue000"),
          QStringLiteral("a"), QStringLiteral("\u00ad")}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
      QApplication::sendEvent(box, &press);
    }
  }
  EXPECT_EQ(lines.CardText(), QStringLiteral("a\u00ad"));
  EXPECT_EQ(line.text(), QStringLiteral("a\u00ad"));
}

TEST(CardTextEdit, PastedLineBreaksArriveAsCrLf) {
  TestApp t;
  CardTextEdit box(t.app, 256);
  box.SetCardText(QStringLiteral("first\r\n"));
  box.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("one\ntwo\rthree\r\nfour"));
  box.paste();
  EXPECT_EQ(box.CardText(), QStringLiteral("first\r\none\r\ntwo\r\nthree\r\nfour"));

  // Beyond the code page: replaced, with the message; the limit does not cut a paste.
  t.prompts.Expect(cardtext::kReplacedMessage, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  box.SetCardText(QString(250, QLatin1Char('x')));
  box.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("\u03a9mega\nA\u0300"));
  box.paste();
  EXPECT_EQ(box.CardText(), QString(250, QLatin1Char('x')) + QStringLiteral("?mega\r\n\u00c0"));
}

// A window with menus and a shortcut around one box, as the program's
// windows have them.
struct MenuWindow {
  explicit MenuWindow(QWidget* shown) : box(shown) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    help = bar->addAction(QStringLiteral("&Help"));
    QObject::connect(help, &QAction::triggered, [this] { ++helped; });
    end = new QAction(QStringLiteral("End"), &window);
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    window.addAction(end);
    QObject::connect(end, &QAction::triggered, [this] { ++ended; });
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->addWidget(shown);
    window.setCentralWidget(area);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QApplication::processEvents();
  }
  QString BoxText() const {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return static_cast<CardTextEdit*>(box)->CardText();
  }
  bool MenuOpen() const { return QApplication::activePopupWidget() != nullptr; }

  QMainWindow window;
  QWidget* box;
  QAction* help = nullptr;
  QAction* end = nullptr;
  int helped = 0;
  int ended = 0;
};

constexpr int kAlt = 4;

// Both kinds of box: Alt+H, Alt+F and Ctrl+E, assigned in the Topic, type
// their characters; the menus and the shortcut get nothing. Unassigned, the
// same keys reach them, as always.
TEST(CardTextBoxes, AssignedCombinationsComeBeforeMenusAndShortcuts) {
  for (const bool oneLine : {true, false}) {
    SCOPED_TRACE(oneLine ? "one line" : "lines");
    TestApp t;
    SetKeys(t.app, {Assign('1', kAlt, 'H', 0xE9), Assign('2', kAlt, 'F', 0xF1),
                    Assign('3', kCtrl, kE, 0xE8)});
    QWidget* box = oneLine ? static_cast<QWidget*>(new CardLineEdit(t.app, 256))
                           : static_cast<QWidget*>(new CardTextEdit(t.app, 256));
    MenuWindow w(box);
    QTest::keyClick(box, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.BoxText(), QStringLiteral("\u00e9\u00f1\u00e8"));
    EXPECT_EQ(w.helped, 0);
    EXPECT_EQ(w.ended, 0);
    EXPECT_FALSE(w.MenuOpen());

    t.app.KeyCount = 0;
    QTest::keyClick(box, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.helped, 1);
    EXPECT_EQ(w.ended, 1);
    EXPECT_EQ(w.BoxText(), QStringLiteral("\u00e9\u00f1\u00e8"));
  }
}

// A box that holds no card text leaves the assigned combinations to the
// window's menus and shortcuts; it still refuses what the code page lacks.
TEST(CardTextBoxes, ABoxWithoutAssignmentsLeavesTheKeysToTheWindow) {
  TestApp t;
  SetKeys(t.app, {Assign('1', kAlt, 'H', 0xE9), Assign('3', kCtrl, kE, 0xE8)});
  auto* box = new CardLineEdit(t.app, 256, AssignedKeys::Ignored);
  MenuWindow w(box);
  QTest::keyClick(box, Qt::Key_H, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(w.helped, 1);
  EXPECT_EQ(w.ended, 1);
  TypeText(*box, QStringLiteral("\u00e9\u0101z"));
  EXPECT_EQ(w.BoxText(), QStringLiteral("\u00e9z"));
}

}  // namespace
