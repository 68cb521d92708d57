// The description dialog: its two roles, its ways of closing, and the limits
// of what goes into the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/StackRecord.h"
#include "filedialog/frmDesc.h"
#include "support/Keys.h"
#include "support/TestApp.h"
#include "ui/Window.h"

namespace {

// Checks the description dialog in its two roles, entering a new description and changing a stored
// one. The fixture's Open builds and shows a dialog on the shared TestApp; a test then types,
// pastes or closes it and reads the outcome from Description(). The box shows the text without
// trailing blanks, while Description() is padded with blanks to 64 characters. A prompt that a
// step raises has to be announced before that step.
const QString kReplaced =
    QStringLiteral("Characters that a stack file cannot hold were replaced by \"?\".");

// Only pads: a text longer than 64 comes back whole.
QString Padded(const QString& text) { return text.leftJustified(64, QLatin1Char(' ')); }

// Types characters as the keyboard would, beyond what Qt Test's key names reach.
void TypeText(QWidget* box, const QString& text) {
  // Each UTF-16 unit is a key press of its own, so a character beyond the basic plane would arrive
  // in halves. The key code says nothing; the box has to go by the event's text.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &release);
  }
}

class DescDialog : public ::testing::Test {
 protected:
  // OK leaves the wait cursor on. It belongs to the whole application and would otherwise last
  // into the next test.
  void TearDown() override { RestoreNormalCursor(); }

  frmDesc& Open(bool newDescription, const QString& stored) {
    // The new dialog is built before the assignment destroys the previous one, so for a moment
    // both exist.
    dialog = std::make_unique<frmDesc>(t.app, newDescription, stored);
    dialog->show();
    // Lets the events of showing the window be handled before a test acts on it.
    QApplication::processEvents();
    return *dialog;
  }
  QLineEdit* Box() { return dialog->findChild<QLineEdit*>(QStringLiteral("txtDesc")); }

  // Declared before the dialog, so that it is destroyed after it: the dialog is built on t.app.
  TestApp t;
  std::unique_ptr<frmDesc> dialog;
};

TEST_F(DescDialog, ChangeRoleShowsTheTrimmedTextAndOkStoresItUnchanged) {
  const QString stored = Padded(QStringLiteral("Verbs"));
  ASSERT_EQ(stored.size(), 64);
  Open(false, stored);
  EXPECT_EQ(dialog->windowTitle(), "Change File Description");
  EXPECT_EQ(Box()->text(), "Verbs");
  dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  // The stored text was trimmed to "Verbs" for the box and is padded again, so an untouched
  // description does not change.
  EXPECT_EQ(dialog->Description(), stored);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // The wait cursor is still on after OK, when the dialog is already closed.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(DescDialog, EveryWayOfClosingGivesItsDescription) {
  const QString before = Padded(QStringLiteral("Before"));
  enum class Close { Ok, Enter, CancelButton, Esc, CloseBox };
  // The close box differs between the roles: a new description becomes 64 blanks, a change keeps
  // the old text. Cancel and Esc keep the old text in both.
  const struct {
    bool newDescription;
    Close close;
    QString expected;
  } cases[] = {
      {true, Close::Ok, Padded("Typed")},        {true, Close::Enter, Padded("Typed")},
      {true, Close::CancelButton, before},       {true, Close::Esc, before},
      {true, Close::CloseBox, QString(64, ' ')}, {false, Close::CancelButton, before},
      {false, Close::CloseBox, before},          {false, Close::Enter, Padded("Typed")},
  };
  for (const auto& c : cases) {
    Open(c.newDescription, before);
    EXPECT_EQ(dialog->windowTitle(),
              c.newDescription ? "Enter File Description" : "Change File Description");
    EXPECT_EQ(Box()->text(), c.newDescription ? "" : "Before");
    // Every row changes the box first, so text that should have been dropped would show in the
    // result.
    Box()->setText(QStringLiteral("Typed"));
    switch (c.close) {
      case Close::Ok: dialog->cmdOK_Click(); break;
      case Close::Enter: QTest::keyClick(Box(), Qt::Key_Return); break;
      case Close::CancelButton:
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCanc"))->click();
        break;
      case Close::Esc: QTest::keyClick(Box(), Qt::Key_Escape); break;
      case Close::CloseBox: dialog->close(); break;
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Description(), c.expected)
        << c.newDescription << " " << static_cast<int>(c.close);
  }
}

TEST_F(DescDialog, TypingStopsAt64ButBackspaceAlwaysWorks) {
  Open(true, Padded(QString()));
  // Six key presses too many: the box ignores them and keeps the first 64.
  QTest::keyClicks(Box(), QString(70, QLatin1Char('a')));
  EXPECT_EQ(Box()->text(), QString(64, 'a'));
  QTest::keyClick(Box(), Qt::Key_Backspace);
  EXPECT_EQ(Box()->text().size(), 63);
  // After the Backspace there is room for one character, so "b" goes in and "c" does not.
  QTest::keyClicks(Box(), QStringLiteral("bc"));
  EXPECT_EQ(Box()->text(), QString(63, 'a') + "b");
}

TEST_F(DescDialog, PastedTextLongerThan64IsCutOnOk) {
  Open(true, Padded(QString()));
  // 80 characters. The box shows them all, since only typing is limited there; OK then keeps the
  // 40 x and the first 24 y.
  const QString pasted = QString(40, 'x') + QString(40, 'y');
  QApplication::clipboard()->setText(pasted);
  Box()->paste();
  EXPECT_EQ(Box()->text(), pasted);
  dialog->cmdOK_Click();
  EXPECT_EQ(dialog->Description(), pasted.left(64));
}

// A description holds any script; only half a surrogate pair, which no file
// can hold, is replaced when pasted, and a control character is refused.
TEST_F(DescDialog, EveryScriptIsTakenWhenTypedAndPasted) {
  Open(true, Padded(QString()));
  // The last character, 0x07, is a control character and must not reach the box.
  TypeText(Box(), QStringLiteral("caf\u00e9 \u0101\u0007"));
  EXPECT_EQ(Box()->text(), QStringLiteral("caf\u00e9 \u0101"));
  // The emoji is two UTF-16 units but a whole pair, so it goes in unchanged and without a prompt.
  QApplication::clipboard()->setText(QStringLiteral("\u03a9mega \U0001F600!"));
  Box()->paste();
  EXPECT_EQ(Box()->text(), QStringLiteral("caf\u00e9 \u0101\u03a9mega \U0001F600!"));
  // Announced before the paste, because the prompt comes up while the paste is still running.
  t.prompts.Expect(kReplaced, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  // The lone half becomes "?", and the "e" with its separate accent becomes the single character
  // 0xE9.
  QApplication::clipboard()->setText(QString(QChar(0xD800)) + QStringLiteral("e\u0301"));
  Box()->paste();
  // An accent pasted apart from its letter is joined to it.
  const QString expected = QStringLiteral("caf\u00e9 \u0101\u03a9mega \U0001F600!?\u00e9");
  EXPECT_EQ(Box()->text(), expected);
  // Correcting the pasted text must not leave the cursor in the middle of it.
  EXPECT_EQ(Box()->cursorPosition(), Box()->text().size());
  dialog->cmdOK_Click();
  EXPECT_EQ(TrimRight(dialog->Description()), expected);
}

// A description is one line of the stack file: a line break never gets into it.
TEST_F(DescDialog, PastedLineBreaksAreTakenOut) {
  Open(true, Padded(QString()));
  // The pair after "Verbs" counts as one break and becomes one blank, the line feed becomes
  // another, and the break at the end leaves nothing.
  QApplication::clipboard()->setText(QStringLiteral("Verbs\r\nof\nmotion\r"));
  Box()->paste();
  EXPECT_EQ(Box()->text(), QStringLiteral("Verbs of motion"));
  dialog->cmdOK_Click();
  EXPECT_EQ(dialog->Description(), Padded(QStringLiteral("Verbs of motion")));
}

TEST_F(DescDialog, HelpOpensTheDialogsTopic) {
  // No topic has this number, so a hook that was not called shows as a failure.
  int shown = -1;
  t.app.Hooks.ShowHelp = [&shown](int context) { shown = context; };
  Open(true, Padded(QString()));
  dialog->findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
  EXPECT_EQ(shown, 261);
}

}  // namespace

// A description is typed like a card text: the Topic's assigned combinations
// type their characters, also where the dialog's menu has the same access key.
TEST_F(DescDialog, AssignedCombinationsTypeTheirCharacters) {
  // Gives Alt+H the character 0xE9, an accented e.
  SetKeys(t.app, {Assign('3', 4, 'H', 0xE9)});
  std::vector<int> helped;
  t.app.Hooks.ShowHelp = [&helped](int context) { helped.push_back(context); };
  Open(true, Padded(QString()));
  Box()->setFocus();
  TypeText(Box(), QStringLiteral("Verbes irr"));
  // Sent as a real key press with Alt, so that the menu has its chance to take it first.
  QTest::keyClick(Box(), Qt::Key_H, Qt::AltModifier);
  TypeText(Box(), QStringLiteral("guliers"));
  EXPECT_EQ(Box()->text(), QStringLiteral("Verbes irr\u00e9guliers"));
  // Help could win in two ways, by opening its menu or by showing its topic, so both are ruled
  // out.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Help menu opened";
  EXPECT_TRUE(helped.empty());
}
