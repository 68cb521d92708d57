// The key assignment dialog driven as a user drives it, through the modal
// script: choosing, pressing combinations, adding, deleting, scrolling, and
// the closing questions with what they write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string_view>

#include "keys/KeyProcedures.h"
#include "keys/frmAddKey.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"
#include "support/TestApp.h"
#include "ui/CardTextBox.h"
#include "ui/Window.h"

namespace {

const QString kSaveSpanish = QStringLiteral("Save These Key Assignments for Spanish?");

// Ctrl+A, Ctrl+B ... for the front, characters from À on.
KeyAssignmentList Letters(int count) {
  KeyAssignmentList list{};
  for (int i = 1; i <= count; ++i)
    list[static_cast<size_t>(i)] = Assign('1', 2, 'A' + i - 1, 0xBF + i);
  return list;
}

class AddKeyDialog : public ::testing::Test {
 protected:
  AddKeyDialog() {
    EnsureSettingsFile(t.app);
    t.profile->WriteString("TOPICS", "1", "Spanish");
    t.profile->WriteString("TOPICS", "2", "French");
    LoadTopicMenu(t.app);
  }
  void TearDown() override { RestoreNormalCursor(); }

  // Makes Topic `index` current with `count` of the letter assignments.
  void CurrentTopicWith(qint16 index, int count) {
    mnuTopicName_Click(t.app, index);
    ASSERT_EQ(SaveTopicKeys(t.app, t.app.TopicNames[index], Letters(count), count), 0);
    mnuTopicName_Click(t.app, index);
    ASSERT_EQ(t.app.KeyCount, count);
  }

  // Opens the dialog as "&Change Keys..." does, or as the Topic dialog does
  // for `newTopic`, and lets `act` work it.
  void Run(const std::function<void(frmAddKey&)>& act, const QString& newTopic = {}) {
    t.modal.Expect("frmAddKey", [&](QDialog& d) {
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      act(static_cast<frmAddKey&>(d));
    });
    RunKeyAssignmentDialog(t.app, nullptr, newTopic);
    t.modal.ExpectAllShown();
  }

  // The candidate of `code`, clicked in the list.
  static void ChooseCandidate(frmAddKey& d, int code) { ClickCandidate(d, code); }
  // A combination chosen from the drop-down list.
  static void ChooseCombination(frmAddKey& d, const QString& text) {
    auto* box = Find<QComboBox>(d, "cboControlKey");
    box->setFocus();
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    d.cboControlKey_Click(index);
  }
  static void Press(frmAddKey& d, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    auto* box = Find<QComboBox>(d, "cboControlKey");
    box->setFocus();
    QTest::keyClick(box, key, modifiers);
  }
  static void Add(frmAddKey& d, int code, const QString& combination) {
    ChooseCandidate(d, code);
    ChooseCombination(d, combination);
    ASSERT_TRUE(Enabled(d, "cmdAction")) << Caption(d, "cmdAction").toStdString();
    ClickOn(d, "cmdAction");
  }
  static QScrollBar* Bar(frmAddKey& d) { return Find<QScrollBar>(d, "vsbBar"); }
  // Column 2 of the seven rows.
  static QStringList Rows(frmAddKey& d) {
    QStringList rows;
    for (int r = 0; r < 7; ++r) rows << Text(d, QStringLiteral("lblCol2(%1)").arg(r));
    return rows;
  }
  QByteArray SettingsBytes() const { return TestApp::ReadBytes(t.profile->Path()); }

  TestApp t;
};

TEST_F(AddKeyDialog, OpensWithNothingPending) {
  CurrentTopicWith(1, 2);
  Run([&](frmAddKey& d) {
    EXPECT_EQ(d.windowTitle(), "Key Assignments - Spanish");
    const std::pair<const char*, const char*> captions[] = {{"sspKeyAss", "Key Assignments:"},
                                                            {"sscFront", "Front"},
                                                            {"sscBack", "Back"},
                                                            {"sspAddKey", "Add Key:"},
                                                            {"cmdMore", "More..."},
                                                            {"sspControlKey", "Control Keys:"},
                                                            {"cmdAction", "Action: None"},
                                                            {"cmdCancel", "Cancel"},
                                                            {"cmdDone", "Done"},
                                                            {"mnuHelp", "&Help"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Caption(d, name), caption) << name;
    EXPECT_TRUE(Find<QAbstractButton>(d, "sscFront")->isChecked());
    EXPECT_TRUE(Find<QAbstractButton>(d, "sscBack")->isChecked());
    EXPECT_FALSE(Enabled(d, "cmdAction"));
    EXPECT_FALSE(Enabled(d, "cboControlKey"));
    EXPECT_FALSE(Enabled(d, "vsbBar"));
    EXPECT_EQ(Find<QListWidget>(d, "lstAddKey")->count(), 255);
    EXPECT_EQ(Find<QComboBox>(d, "cboControlKey")->count(), 30);
    EXPECT_EQ(Rows(d), (QStringList{"[F] Ctrl+A", "[F] Ctrl+B", "", "", "", "", ""}));
    EXPECT_EQ(Text(d, "lblCol1(1)"), QStringLiteral("Á"));
    ClickOn(d, "cmdDone");
  });
  // Nothing changed: no question, nothing written.
  EXPECT_EQ(t.prompts.Shown(), 0);
}

TEST_F(AddKeyDialog, ANinthAssignmentScrollsAndDeletingAtTheTopShowsAll) {
  CurrentTopicWith(1, 8);
  const QByteArray before = SettingsBytes();
  Run([&](frmAddKey& d) {
    EXPECT_TRUE(Bar(d)->isEnabled());
    EXPECT_EQ(Bar(d)->maximum(), 2);
    Add(d, 0xE9, "Ctrl+U");
    EXPECT_TRUE(Bar(d)->isEnabled());
    EXPECT_EQ(Bar(d)->maximum(), 3);
    EXPECT_EQ(Bar(d)->value(), 3);
    EXPECT_EQ(Rows(d), (QStringList{"[F] Ctrl+C", "[F] Ctrl+D", "[F] Ctrl+E", "[F] Ctrl+F",
                                    "[F] Ctrl+G", "[F] Ctrl+H", "Ctrl+U"}));
    EXPECT_EQ(Caption(d, "cmdAction"), "Action: None");
    // Back to the top, the ninth goes again, then the first.
    Bar(d)->setValue(3);
    ClickRow(d, 6);
    EXPECT_EQ(Caption(d, "cmdAction"), "DELETE - 0233 = Ctrl+U");
    ClickOn(d, "cmdAction");
    Bar(d)->setValue(1);
    ClickRow(d, 0);
    EXPECT_EQ(Caption(d, "cmdAction"), "DELETE - 0192 = [F] Ctrl+A");
    EXPECT_TRUE(Find<QPushButton>(d, "cmdAction")->hasFocus());
    ClickOn(d, "cmdAction");
    EXPECT_FALSE(Bar(d)->isEnabled());
    EXPECT_EQ(Bar(d)->value(), 1);
    EXPECT_EQ(Rows(d), (QStringList{"[F] Ctrl+B", "[F] Ctrl+C", "[F] Ctrl+D", "[F] Ctrl+E",
                                    "[F] Ctrl+F", "[F] Ctrl+G", "[F] Ctrl+H"}));
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::No);
    ClickOn(d, "cmdDone");
  });
  // No keeps the list and the file as they were.
  EXPECT_EQ(t.app.KeyCount, 8);
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(AddKeyDialog, PressedCombinationsAreCapturedAndRefused) {
  CurrentTopicWith(1, 1);
  int helped = 0;
  t.app.Hooks.ShowHelp = [&helped](int) { ++helped; };
  Run([&](frmAddKey& d) {
    ChooseCandidate(d, 0xBF);
    EXPECT_EQ(Caption(d, "sspAscCode"), "0191");
    EXPECT_EQ(Caption(d, "cmdAction"), "ADD - 0191 = ");
    Press(d, Qt::Key_Semicolon, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(d, "cboControlKey"), "Shift+Ctrl+;");
    EXPECT_EQ(Caption(d, "cmdAction"), "ADD - 0191 = Shift+Ctrl+;");
    // A menu access key is a combination like any other here.
    Press(d, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(Text(d, "cboControlKey"), "Alt+H");
    EXPECT_EQ(helped, 0);
    // One the desktop takes is refused and leaves the last one.
    t.prompts.Expect("Alt+F4 Is Used by the Desktop and Cannot Be Assigned!", MsgButtons::OK,
                     MsgIcon::Exclamation, MsgResult::OK);
    Press(d, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(Text(d, "cboControlKey"), "Alt+H");
    // Typing is no combination; digit 0 and the period key are not taken.
    Press(d, Qt::Key_X, Qt::NoModifier);
    Press(d, Qt::Key_0, Qt::ControlModifier);
    Press(d, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(Text(d, "cboControlKey"), "Alt+H");
    Press(d, Qt::Key_Semicolon, Qt::ControlModifier | Qt::ShiftModifier);
    ClickOn(d, "cmdAction");

    // Keypad 0 is a key of its own, not the back quote.
    ChooseCandidate(d, 0xA1);
    Press(d, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Text(d, "cboControlKey"), "Ctrl+Num 0");
    ClickOn(d, "cmdAction");
    EXPECT_EQ(Rows(d).mid(0, 3), (QStringList{"[F] Ctrl+A", "Shift+Ctrl+;", "Ctrl+Num 0"}));
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
    ClickOn(d, "cmdDone");
  });
  ASSERT_EQ(t.app.KeyCount, 3);
  EXPECT_EQ(t.app.KeyList[2], Assign('3', 3, 186, 0xBF));
  EXPECT_EQ(t.app.KeyList[3], Assign('3', 2, 96, 0xA1));
  EXPECT_EQ(helped, 0);
}

// Every key the combination box takes, pressed again in a card text box
// after the settings file was read back, types the character assigned to it;
// a key that no stored combination could match is refused with a message.
// Each key arrives as the X server sends it: its Qt key, the keypad
// modifier and its key symbol.
TEST_F(AddKeyDialog, CapturedKeysTypeTheirCharacterWhenPressedAgain) {
  struct Case {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 keysym;
    const char* shown;  // the combination shown; "" when refused, nullptr when not taken
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
  const Case cases[] = {
      {"letter", Qt::Key_E, ctrl, 0x65, "Ctrl+E"},
      {"letter with Alt", Qt::Key_U, ctrl | Qt::AltModifier, 0x75, "Ctrl+Alt+U"},
      {"digit", Qt::Key_7, ctrl, 0x37, "Ctrl+7"},
      {"shifted digit", Qt::Key_Exclam, ctrl | Qt::ShiftModifier, 0x21, "Shift+Ctrl+1"},
      {"semicolon", Qt::Key_Semicolon, ctrl, 0x3b, "Ctrl+;"},
      {"back quote", Qt::Key_QuoteLeft, ctrl, 0x60, "Ctrl+`"},
      {"bracket", Qt::Key_BracketRight, ctrl, 0x5d, "Ctrl+]"},
      {"apostrophe", Qt::Key_Apostrophe, Qt::AltModifier, 0x27, "Alt+'"},
      {"keypad 0, Num Lock on", Qt::Key_0, pad, 0xffb0, "Ctrl+Num 0"},
      {"keypad 1, Num Lock on", Qt::Key_1, pad, 0xffb1, "Ctrl+Num 1"},
      {"keypad 9, Num Lock on", Qt::Key_9, pad, 0xffb9, "Ctrl+Num 9"},
      {"keypad star", Qt::Key_Asterisk, pad, 0xffaa, "Ctrl+Num *"},
      {"keypad plus", Qt::Key_Plus, pad, 0xffab, "Ctrl+Num +"},
      {"keypad minus", Qt::Key_Minus, pad, 0xffad, "Ctrl+Num -"},
      {"keypad point, Num Lock on", Qt::Key_Period, pad, 0xffae, "Ctrl+Num ."},
      {"keypad slash", Qt::Key_Slash, pad, 0xffaf, "Ctrl+Num /"},
      {"F1", Qt::Key_F1, ctrl, 0xffbe, "Ctrl+F1"},
      {"F12", Qt::Key_F12, ctrl | Qt::ShiftModifier, 0xffc9, "Shift+Ctrl+F12"},
      {"F18, stored as a code the code page leaves undefined", Qt::Key_F18, ctrl, 0xffcf,
       "Ctrl+F18"},
      {"F24", Qt::Key_F24, Qt::AltModifier, 0xffd5, "Alt+F24"},
      {"Menu", Qt::Key_Menu, ctrl, 0xff67, "Ctrl+Menu"},
      {"a key without a code", Qt::Key_Adiaeresis, ctrl, 0xe4, ""},
      // Without Num Lock the keypad moves the cursor: like the arrows, not taken.
      {"keypad 0, Num Lock off", Qt::Key_Insert, pad, 0xff9e, nullptr},
      {"keypad 1, Num Lock off", Qt::Key_End, pad, 0xff9c, nullptr},
      {"keypad 5, Num Lock off", Qt::Key_Clear, pad, 0xff9d, nullptr},
      {"keypad point, Num Lock off", Qt::Key_Delete, pad, 0xff9f, nullptr},
      {"Num Lock", Qt::Key_NumLock, ctrl, 0xff7f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp fresh;  // each key alone in its Topic
    EnsureSettingsFile(fresh.app);
    fresh.profile->WriteString("TOPICS", "1", "Spanish");
    LoadTopicMenu(fresh.app);
    mnuTopicName_Click(fresh.app, 1);
    const bool taken = c.shown != nullptr && *c.shown != 0;
    const bool refused = c.shown != nullptr && !taken;
    const auto press = [&c](QWidget& target) {
      for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
        QKeyEvent event(type, c.qtKey, c.modifiers, 0, c.keysym, 0);
        QApplication::sendEvent(&target, &event);
      }
    };
    fresh.modal.Expect("frmAddKey", [&](QDialog& dialog) {
      auto& d = static_cast<frmAddKey&>(dialog);
      ChooseCandidate(d, 0xE9);
      auto* box = Find<QComboBox>(d, "cboControlKey");
      box->setFocus();
      if (refused)
        fresh.prompts.Expect(kUnstorableKeyMessage, MsgButtons::OK, MsgIcon::Exclamation,
                             MsgResult::OK);
      press(*box);
      EXPECT_EQ(Text(d, "cboControlKey"), QString::fromLatin1(c.shown));
      EXPECT_EQ(Enabled(d, "cmdAction"), taken);
      if (taken) {
        ClickOn(d, "cmdAction");
        EXPECT_EQ(Rows(d).first(), QString::fromLatin1(c.shown));
        fresh.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
      }
      ClickOn(d, "cmdDone");
    });
    RunKeyAssignmentDialog(fresh.app);
    fresh.modal.ExpectAllShown();
    fresh.prompts.ExpectAllShown();
    if (!taken) {
      EXPECT_EQ(fresh.app.KeyCount, 0);
      continue;
    }
    // Read back from the file, as at the next start.
    fresh.app.KeyCount = 0;
    LoadTopicSettings(fresh.app, QStringLiteral("Spanish"));
    ASSERT_EQ(fresh.app.KeyCount, 1);
    EXPECT_EQ(KeyAssignmentText(fresh.app.KeyList[1]), QStringLiteral("\u00e9 = ") + c.shown);
    QWidget window;
    auto* typed = new CardLineEdit(fresh.app, 256, AssignedKeys::Typed, &window);
    window.show();
    press(*typed);
    EXPECT_EQ(typed->text(), QStringLiteral("\u00e9"));
  }
}

// No button is the default: Enter in a list or in the combination box
// presses nothing (it used to press More... and open the chart), and Enter
// on a button presses that button.
TEST_F(AddKeyDialog, EnterPressesOnlyTheFocusedButton) {
  CurrentTopicWith(1, 1);
  Run([&](frmAddKey& d) {
    for (QPushButton* button : d.findChildren<QPushButton*>())
      EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    ChooseCandidate(d, 0xE9);
    QTest::keyClick(Find<QWidget>(d, "lstAddKey"), Qt::Key_Return);
    Press(d, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(Find<QWidget>(d, "cboControlKey"), Qt::Key_Return);
    QTest::keyClick(Find<QWidget>(d, "sspKeyAss"), Qt::Key_Return);
    EXPECT_EQ(Caption(d, "cmdAction"), "ADD - 0233 = Alt+E");
    EXPECT_EQ(d.Editor().List().Count(), 1);
    auto* action = Find<QPushButton>(d, "cmdAction");
    action->setFocus();
    QTest::keyClick(action, Qt::Key_Return);
    EXPECT_EQ(d.Editor().List().Count(), 2);
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
    auto* done = Find<QPushButton>(d, "cmdDone");
    done->setFocus();
    QTest::keyClick(done, Qt::Key_Enter);
  });
  ASSERT_EQ(t.app.KeyCount, 2);
  EXPECT_EQ(t.app.KeyList[2], Assign('3', 4, 69, 0xE9));
}

TEST_F(AddKeyDialog, OverlapsLimitsAndLineEndsAreRefused) {
  CurrentTopicWith(1, 29);
  Run([&](frmAddKey& d) {
    // Front only: Ctrl+E exists for the front.
    ClickOn(d, "sscBack");
    EXPECT_FALSE(Find<QAbstractButton>(d, "sscBack")->isChecked());
    t.prompts.Expect("This Control Key Assignment Already Exists!", MsgButtons::OK,
                     MsgIcon::Exclamation, MsgResult::OK);
    Add(d, 0xE9, "Ctrl+E");
    // The back beside it is another assignment.
    ClickOn(d, "sscBack");
    ClickOn(d, "sscFront");
    EXPECT_FALSE(Find<QAbstractButton>(d, "sscFront")->isChecked());
    ClickOn(d, "sscBack");  // the last side ticked stays ticked
    EXPECT_TRUE(Find<QAbstractButton>(d, "sscBack")->isChecked());
    ToggleAccessibly(*Find<QAbstractButton>(d, "sscBack"));  // also for a screen reader
    EXPECT_TRUE(Find<QAbstractButton>(d, "sscBack")->isChecked());
    EXPECT_FALSE(Find<QAbstractButton>(d, "sscFront")->isChecked());
    // A line end would break the settings file's line.
    t.prompts.Expect("Character 0013 Cannot Be Assigned to a Key!", MsgButtons::OK,
                     MsgIcon::Exclamation, MsgResult::OK);
    Add(d, 13, "Ctrl+E");
    Add(d, 0xE9, "Ctrl+E");  // the 30th
    t.prompts.Expect("Maximum of 30 Key Assignments!", MsgButtons::OK, MsgIcon::Exclamation,
                     MsgResult::OK);
    Add(d, 0xF1, "Alt+U");
    EXPECT_EQ(d.Editor().List().Count(), 30);
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
    ClickOn(d, "cmdDone");
  });
  ASSERT_EQ(t.app.KeyCount, 30);
  EXPECT_EQ(t.app.KeyList[30], Assign('2', 2, 69, 0xE9));
}

TEST_F(AddKeyDialog, ChartCharacterIsChosenExactly) {
  CurrentTopicWith(1, 0);
  t.app.BackFontName = QStringLiteral("Some Back Font");
  Run([&](frmAddKey& d) {
    // Only Back ticked: the chart asks for the back.
    ClickOn(d, "sscFront");
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
      EXPECT_EQ(static_cast<frmMoreKeys&>(chart).PendingKeyCode(), -2);
      EXPECT_EQ(chart.windowTitle(), "More Keys - Some Back Font");
      SendCode(chart, 0xE9);
    });
    ClickOn(d, "cmdMore");
    // é itself, not the É before it in the list.
    EXPECT_EQ(Caption(d, "sspAscCode"), "0233");
    EXPECT_EQ(Find<QListWidget>(d, "lstAddKey")->currentItem()->text(), QStringLiteral("é"));
    EXPECT_TRUE(Enabled(d, "cboControlKey"));
    ChooseCombination(d, "Ctrl+E");
    ClickOn(d, "cmdAction");
    EXPECT_EQ(Rows(d).first(), "[B] Ctrl+E");

    // Cancelled in the chart: More... has the keyboard again.
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) { ClickOn(chart, "cmdCancel"); });
    ClickOn(d, "cmdMore");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == Find<QWidget>(d, "cmdMore"); }, 2000));

    // NUL is no candidate and cannot be assigned.
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) { SendCode(chart, 0); });
    t.prompts.Expect("Character 0000 Cannot Be Assigned to a Key!", MsgButtons::OK,
                     MsgIcon::Exclamation, MsgResult::OK);
    ClickOn(d, "cmdMore");
    EXPECT_FALSE(Enabled(d, "cmdAction"));
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
    ClickOn(d, "cmdDone");
  });
  ASSERT_EQ(t.app.KeyCount, 1);
  EXPECT_EQ(t.app.KeyList[1], Assign('2', 2, 69, 0xE9));
}

TEST_F(AddKeyDialog, TypingInTheListTellsCapitalsFromSmallLetters) {
  CurrentTopicWith(1, 0);
  Run([&](frmAddKey& d) {
    auto* list = Find<QListWidget>(d, "lstAddKey");
    list->setFocus(Qt::TabFocusReason);
    const std::pair<int, const char*> typed[] = {
        {0xE9, "0233"}, {'E', "0069"}, {'e', "0101"}, {0xC9, "0201"}};
    for (const auto& [character, code] : typed) {
      TypeCharacter(character, list);
      EXPECT_EQ(Caption(d, "sspAscCode"), code) << character;
      QTest::qWait(QApplication::keyboardInputInterval() + 50);  // each a search of its own
    }
    ClickOn(d, "cmdDone");
  });
}

// Every candidate shows whole, the accents of capitals included: no glyph
// touches the edge of its row, where it would be cut off.
TEST_F(AddKeyDialog, RowsAreTallEnoughForAccents) {
  CurrentTopicWith(1, 0);
  Run([&](frmAddKey& d) {
    auto* list = Find<QListWidget>(d, "lstAddKey");
    Find<QWidget>(d, "cmdDone")->setFocus();
    list->clearSelection();
    const QColor base = list->palette().color(QPalette::Base);
    for (const char16_t character :
         std::u16string_view(u"\u00c2\u00c3\u00c4\u00c5\u00c9\u00d5\u0178\u0160gjy")) {
      const QList<QListWidgetItem*> items =
          list->findItems(QString(QChar(character)), Qt::MatchExactly | Qt::MatchCaseSensitive);
      ASSERT_EQ(items.size(), 1) << static_cast<int>(character);
      list->scrollToItem(items.first(), QAbstractItemView::PositionAtCenter);
      const QRect row = list->visualItemRect(items.first());
      const QImage shot = list->viewport()->grab().toImage();
      const qreal scale = shot.devicePixelRatio();
      for (const int y : {row.top(), row.bottom()}) {
        int inked = 0;
        for (int x = row.left(); x <= row.right(); ++x)
          if (shot.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)) != base)
            ++inked;
        EXPECT_EQ(inked, 0) << "character " << static_cast<int>(character) << ", edge " << y;
      }
    }
    ClickOn(d, "cmdDone");
  });
}

TEST_F(AddKeyDialog, KeyboardChoosesRowsToDelete) {
  CurrentTopicWith(1, 9);
  Run([&](frmAddKey& d) {
    // Enter on the bar takes the top row, also after an earlier choice.
    Bar(d)->setFocus();
    QTest::keyClick(Bar(d), Qt::Key_Return);
    EXPECT_EQ(Caption(d, "cmdAction"), "DELETE - 0192 = [F] Ctrl+A");
    QTest::keyClick(Bar(d), Qt::Key_Down);  // scrolls: the choice is over
    EXPECT_FALSE(Enabled(d, "cmdAction"));
    QTest::keyClick(Bar(d), Qt::Key_Return);
    EXPECT_EQ(Caption(d, "cmdAction"), "DELETE - 0193 = [F] Ctrl+B");
    // The arrows in the list move the choice and scroll to it.
    QWidget* list = Find<QWidget>(d, "sspKeyAss");
    list->setFocus();
    for (int i = 0; i < 7; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Caption(d, "cmdAction"), "DELETE - 0200 = [F] Ctrl+I");
    EXPECT_EQ(Bar(d)->value(), 3);
    ClickOn(d, "cmdAction");
    EXPECT_EQ(d.Editor().List().Count(), 8);
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::No);
    QTest::keyClick(&d, Qt::Key_Escape);  // closing the window asks too
  });
  EXPECT_EQ(t.app.KeyCount, 9);
}

TEST_F(AddKeyDialog, OpenedTwiceShowsAndSavesTheSecondList) {
  CurrentTopicWith(1, 10);
  Run([&](frmAddKey& d) {
    EXPECT_EQ(Bar(d)->maximum(), 4);
    ClickOn(d, "cmdDone");
  });
  CurrentTopicWith(2, 2);
  Run([&](frmAddKey& d) {
    EXPECT_EQ(d.windowTitle(), "Key Assignments - French");
    EXPECT_FALSE(Bar(d)->isEnabled());
    EXPECT_EQ(Rows(d), (QStringList{"[F] Ctrl+A", "[F] Ctrl+B", "", "", "", "", ""}));
    Add(d, 0xE7, "Alt+E");
    ClickRow(d, 0);
    ClickOn(d, "cmdAction");
    t.prompts.Expect("Save These Key Assignments for French?", MsgButtons::YesNo, MsgIcon::None,
                     MsgResult::Yes);
    ClickOn(d, "cmdDone");
  });
  const QByteArray keys = QByteArray("12B\xC1") + "34E\xE7" + QByteArray(112, ' ');
  EXPECT_TRUE(SettingsBytes().contains("[French]")) << SettingsBytes().toStdString();
  EXPECT_TRUE(SettingsBytes().contains("KEYS=" + keys + "\r\n"));
  ASSERT_EQ(t.app.KeyCount, 2);
  EXPECT_EQ(t.app.KeyList[2], Assign('3', 4, 69, 0xE7));
  // Spanish keeps its ten; a new run reads French's two.
  Profile again(t.profile->Path());
  AppState restarted;
  restarted.Settings = &again;
  LoadTopicSettings(restarted, "Spanish");
  EXPECT_EQ(restarted.KeyCount, 10);
  LoadTopicSettings(restarted, "French");
  ASSERT_EQ(restarted.KeyCount, 2);
  EXPECT_EQ(restarted.KeyList[1], t.app.KeyList[1]);
  EXPECT_EQ(restarted.KeyList[2], t.app.KeyList[2]);
}

TEST_F(AddKeyDialog, NewTopicIsAskedAboutAndWrittenWithItsFontsAndKeys) {
  mnuTopicName_Click(t.app, 1);
  SetKeys(t.app, {Assign('1', 2, 69, 0xE9)});  // the current Topic's: not the new one's
  t.app.FrontFontName = QStringLiteral("Gentium");
  t.app.FrontFontSize = 12.0f;
  const QByteArray before = SettingsBytes();
  Run(
      [&](frmAddKey& d) {
        EXPECT_EQ(d.windowTitle(), "Key Assignments - Italian  ");
        EXPECT_EQ(Rows(d), QStringList(7, QString()));
        t.prompts.Expect("Add Italian and keys to File?", MsgButtons::YesNo, MsgIcon::None,
                         MsgResult::No);
        ClickOn(d, "cmdDone");  // asked even without a change
      },
      QStringLiteral("Italian  "));
  EXPECT_EQ(SettingsBytes(), before);

  Run(
      [&](frmAddKey& d) {
        Add(d, 0xEC, "Ctrl+I");
        t.prompts.Expect("Add Italian and keys to File?", MsgButtons::YesNo, MsgIcon::None,
                         MsgResult::Yes);
        ClickOn(d, "cmdDone");
      },
      QStringLiteral("Italian"));
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "French", "Italian"}));
  EXPECT_EQ(t.app.TopicCount, 3);
  EXPECT_EQ(t.profile->GetString("TOPICS", "3", {}, 64), "Italian");
  EXPECT_EQ(t.profile->GetString("Italian", "FRONTFONT", {}, 64), "Gentium");
  EXPECT_EQ(t.profile->GetString("Italian", "FRONTSIZE", {}, 64), "12");
  EXPECT_EQ(t.profile->GetString("Italian", "KEYS", {}, 200), QStringLiteral("32I\u00ec"));
  // The current Topic's own list is not the new Topic's.
  EXPECT_EQ(t.app.KeyCount, 1);
}

TEST_F(AddKeyDialog, AListThatCannotBeSavedStaysUnsaved) {
  CurrentTopicWith(1, 1);
  // The settings file turns into a directory: every write fails.
  ASSERT_TRUE(QFile::remove(t.profile->Path()));
  ASSERT_TRUE(QDir().mkpath(t.profile->Path()));
  Run([&](frmAddKey& d) {
    Add(d, 0xE9, "Ctrl+E");
    t.prompts.Expect(kSaveSpanish, MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes);
    t.prompts.Expect(QStringLiteral("The key assignments could not be saved: %1.")
                         .arg(fileerr::StandardText(fileerr::kPathFileAccess)),
                     MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK, kErrorTitle);
    ClickOn(d, "cmdDone");
  });
  EXPECT_EQ(t.app.KeyCount, 1);
}

}  // namespace
