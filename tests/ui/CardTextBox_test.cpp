// The boxes for card texts and descriptions: what typing may add, what a paste
// becomes, and the Topic's assigned combinations ahead of menus and shortcuts.

#include "ui/CardTextBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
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

// Every character a file holds stays, in any script; a surrogate without its
// partner becomes '?', and in a box of the code page (a Topic name) so does
// whatever the code page lacks.
TEST(CardTextRules, TextFromOutside) {
  using cardtext::Characters;
  const QString lone = QString(QChar(0xD83D)) + QLatin1Char('x');
  const struct {
    QString text;
    Lines lines;
    Characters characters;
    QString result;
    bool replaced;
  } cases[] = {
      {"abc", Lines::One, Characters::Any, "abc", false},
      {"\u0142\u0141\u20ac\u0153\u2192", Lines::One, Characters::Any,
       "\u0142\u0141\u20ac\u0153\u2192", false},
      {"\u039b\u038c\u0393\u039f\u03a3", Lines::Multi, Characters::Any,
       "\u039b\u038c\u0393\u039f\u03a3", false},
      {"\U0001F600x", Lines::Multi, Characters::Any, "\U0001F600x", false},
      {lone, Lines::Multi, Characters::Any, "?x", true},
      {lone, Lines::One, Characters::Any, "?x", true},
      {"a\u0101b", Lines::One, Characters::CodePage, "a?b", true},
      {"\U0001F600x", Lines::Multi, Characters::CodePage, "?x", true},  // one character, one '?'
      {"e\u0301x", Lines::One, Characters::Any, "\u00e9x", false},  // accent joined to its letter
      {"a\nb\rc\r\nd", Lines::Multi, Characters::Any, "a\r\nb\r\nc\r\nd", false},
      {"a\u2029b\u2028c", Lines::Multi, Characters::Any, "a\r\nb\r\nc", false},
      {"a\r\n\r\nb\n", Lines::Multi, Characters::Any, "a\r\n\r\nb\r\n", false},
      {"a\nb\rc\r\nd", Lines::One, Characters::Any, "a b c d", false},
      {"\r\nVerbs\n\nof\r\r\n", Lines::One, Characters::Any, "Verbs  of", false},
      {"\u03a9\n", Lines::One, Characters::CodePage, "?", true},
      {"\u03a9\n", Lines::One, Characters::Any, "\u03a9", false},
  };
  for (const auto& c : cases) {
    bool replaced = !c.replaced;
    EXPECT_EQ(cardtext::FromOutside(c.text, c.lines, replaced, c.characters), c.result)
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
      {"abc", 2, "abc", 2},
      {"a\u0101b", 3, "a\u0101b", 3},
      {"\U0001F600x", 2, "\U0001F600x", 2},
      {"e\u0301x", 2, "\u00e9x", 1},
      {"ab\ncd", 3, "ab cd", 3},
      {"ab\n", 3, "ab", 2},
      {"ab\n\n", 3, "ab", 2},
  };
  for (const auto& c : cases) {
    int cursor = c.cursor;
    bool replaced = false;
    EXPECT_EQ(cardtext::FromOutside(c.text, Lines::One, cursor, replaced), c.result);
    EXPECT_EQ(cursor, c.resultCursor) << c.text.toStdString();
  }
}

// Lengths count characters as a reader sees them: a character beyond the
// 16-bit range is one, a letter with a combining mark two.
TEST(CardTextRules, WhatTypingMayAdd) {
  using cardtext::Characters;
  const QString lone(QChar(0xDC00));
  const struct {
    qsizetype length;
    QString typed;
    int maxLength;
    Characters characters;
    bool accepted;
  } cases[] = {
      {63, "a", 64, Characters::Any, true},
      {64, "a", 64, Characters::Any, false},
      {70, "a", 64, Characters::Any, false},
      {300, "a", 0, Characters::Any, true},
      {0, "\u00e9", 64, Characters::Any, true},
      {0, "\u0101", 64, Characters::Any, true},
      {0, "\u0101", 64, Characters::CodePage, false},
      {0, "\u20ac", 64, Characters::CodePage, true},  // the euro sign is in the code page
      {63, "\U0001F600", 64, Characters::Any, true},  // one character, two units
      {63, "e\u0301", 64, Characters::Any, false},    // two characters
      {0, lone, 64, Characters::Any, false},
      {0, "\u0007", 64, Characters::Any, false},
      {0, "a\u001bb", 64, Characters::Any, false},
      // Several characters at once (a line break, an input method's
      // text) go in whole or not at all.
      {62, "\r\n", 64, Characters::Any, true},
      {63, "\r\n", 64, Characters::Any, false},
      {61, "abc", 64, Characters::Any, true},
      {62, "abc", 64, Characters::Any, false},
      {61, "\u65e5\u672c\u8a9e", 64, Characters::Any, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cardtext::AcceptsTyped(c.length, c.typed, c.maxLength, c.characters), c.accepted)
        << c.length << " " << c.typed.toStdString() << " " << c.maxLength;
  EXPECT_EQ(cardtext::Length(QStringLiteral("\U0001F600\u00e9e\u0301")), 4);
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

// Every character arrives, by whichever way it is typed: a key press, an
// input method's commit, the accessibility text interface. A surrogate
// without its partner and a control character are refused; a Topic name's
// box takes only the code page.
TEST(CardTextBoxes, EveryCharacterIsTakenByEveryWayOfTyping) {
  const QString polish = QStringLiteral("\u0142\u0141\u20ac\u0153\u2192");
  // A character beyond the 16-bit range, a joiner, a private-use character
  // and the soft hyphen, one key press each.
  const QString wide[] = {QStringLiteral("\U0001F600"), QStringLiteral("\u200d"),
                          QStringLiteral("\ue000"), QStringLiteral("\u00ad")};
  const QString greek = QStringLiteral("\u039b\u03cc\u03b3\u03bf\u03c2");
  const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd ");
  const auto commit = [](QWidget& box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
  };
  const auto key = [](QWidget& box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &press);
  };
  for (const bool oneLine : {true, false}) {
    for (const bool codePage : {false, true}) {
      if (codePage && !oneLine) continue;  // only one-line boxes hold Topic names
      SCOPED_TRACE(std::string(oneLine ? "one line" : "lines") + (codePage ? ", code page" : ""));
      TestApp t;
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      CardLineEdit* line = nullptr;
      CardTextEdit* lines = nullptr;
      QWidget* box = nullptr;
      if (oneLine) {
        box = line = new CardLineEdit(t.app, 0);
        if (codePage) line->SetCharacters(cardtext::Characters::CodePage);
      } else {
        box = lines = new CardTextEdit(t.app, 0);
      }
      layout->addWidget(box);
      window.show();
      const auto text = [&] { return line ? line->text() : lines->CardText(); };
      for (const QChar c : polish) key(*box, QString(c));
      for (const QString& one : wide) key(*box, one);
      key(*box, QString(QChar(0xD800)));  // half a pair
      key(*box, QStringLiteral("\u0007"));
      commit(*box, greek);
      commit(*box, QString(QChar(0xDC00)));
      const QString expected =
          codePage ? QStringLiteral("\u20ac\u0153\u00ad")
                   : polish + QStringLiteral("\U0001F600\u200d\ue000\u00ad") + greek;
      EXPECT_EQ(text(), expected);
      if (codePage) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      ASSERT_NE(accessible, nullptr);
      ASSERT_NE(accessible->editableTextInterface(), nullptr);
      accessible->editableTextInterface()->insertText(0, hebrew);
      EXPECT_EQ(text(), hebrew + expected);
    }
  }
}

// A character beyond the 16-bit range counts one against the limit: four of
// them fill a box of four.
TEST(CardTextBoxes, TheLimitCountsCharactersNotUnits) {
  TestApp t;
  CardLineEdit line(t.app, 4);
  CardTextEdit lines(t.app, 4);
  for (QWidget* box : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&lines)}) {
    for (int i = 0; i < 5; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                      QStringLiteral("\U00020000"));
      QApplication::sendEvent(box, &press);
    }
  }
  const QString four = QStringLiteral("\U00020000\U00020000\U00020000\U00020000");
  EXPECT_EQ(line.text(), four);
  EXPECT_EQ(lines.CardText(), four);
}

TEST(CardTextEdit, PastedLineBreaksArriveAsCrLf) {
  TestApp t;
  CardTextEdit box(t.app, 256);
  box.SetCardText(QStringLiteral("first\r\n"));
  box.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("one\ntwo\rthree\r\nfour"));
  box.paste();
  EXPECT_EQ(box.CardText(), QStringLiteral("first\r\none\r\ntwo\r\nthree\r\nfour"));

  // Any script stays; half a surrogate pair is replaced, with the message;
  // the limit does not cut a paste.
  t.prompts.Expect(cardtext::kReplacedMessage, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  box.SetCardText(QString(250, QLatin1Char('x')));
  box.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("\u03a9mega\nA\u0300") + QChar(0xD800));
  box.paste();
  EXPECT_EQ(box.CardText(),
            QString(250, QLatin1Char('x')) + QStringLiteral("\u03a9mega\r\n\u00c0?"));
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
// window's menus and shortcuts.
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
  EXPECT_EQ(w.BoxText(), QStringLiteral("\u00e9\u0101z"));
}

// A box of one side types that side's and both sides' assignments; the other
// side's combinations are the box's own keys there (Ctrl+A selects all). With
// Ctrl+E for Front and for Back, each side's box types its own. A box of no
// side types every assignment, the first of a combination winning.
TEST(CardTextBoxes, AssignmentsTypeOnlyInTheirSidesBoxes) {
  const struct {
    std::optional<Side> side;
    const char16_t* typed;  // after Ctrl+E, Ctrl+O, Ctrl+A
    bool selectsAll;
  } cases[] = {
      {Side::Front, u"x\u00e9\u00f3", true},
      {Side::Back, u"x\u00e8\u00f3\u00e3", false},
      {std::nullopt, u"x\u00e9\u00f3\u00e3", false},
  };
  for (const auto& c : cases) {
    for (const bool oneLine : {true, false}) {
      SCOPED_TRACE(std::string(oneLine ? "one line, side " : "lines, side ") +
                   (c.side ? SideName(*c.side) : "none"));
      TestApp t;
      SetKeys(t.app, {Assign('1', kCtrl, kE, 0xE9), Assign('2', kCtrl, kE, 0xE8),
                      Assign('3', kCtrl, 'O', 0xF3), Assign('2', kCtrl, 'A', 0xE3)});
      QWidget* box = nullptr;
      if (oneLine) {
        auto* line = new CardLineEdit(t.app, 256);
        line->SetKeySide(c.side);
        box = line;
      } else {
        auto* lines = new CardTextEdit(t.app, 256);
        lines->SetKeySide(c.side);
        box = lines;
      }
      MenuWindow w(box);
      QTest::keyClicks(box, QStringLiteral("x"));
      for (const Qt::Key key : {Qt::Key_E, Qt::Key_O, Qt::Key_A})
        QTest::keyClick(box, key, Qt::ControlModifier);
      EXPECT_EQ(w.BoxText(), QString::fromUtf16(c.typed));
      EXPECT_EQ(w.ended, 0);
      const bool selected =
          oneLine ? static_cast<QLineEdit*>(box)->selectedText() == w.BoxText()
                  : static_cast<CardTextEdit*>(box)->textCursor().selectedText() == w.BoxText();
      EXPECT_EQ(selected, c.selectsAll);
    }
  }
}

}  // namespace
