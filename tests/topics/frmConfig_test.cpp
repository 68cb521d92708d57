// The Topic dialog in its three roles, driven through the modal script.
#include "topics/frmConfig.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "TopicTestSupport.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "platform/Profile.h"
#include "settings/Topics.h"
#include "support/Controls.h"
#include "support/Keys.h"
#include "support/TestApp.h"
#include "ui/CardTextBox.h"
#include "ui/Window.h"

namespace {

// Each test gets its own TestApp with the five Topics of kFiveTopics loaded. Run() scripts and
// shows one dialog, and the small helpers below act on it by control name, as a user would.
class TopicDialog : public ::testing::Test {
 protected:
  // The file has to be written first, because LoadTopicMenu fills the Topic names from it.
  TopicDialog() {
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kFiveTopics);
    LoadTopicMenu(t.app);
  }
  // The dialog leaves a busy override cursor behind when it closes. That cursor belongs to the
  // whole application and not to `t`, so it would carry over into the next test.
  void TearDown() override { RestoreNormalCursor(); }

  // Opens the dialog in `role`, the Add role proposing `proposed`; its
  // NewTopicName() is kept in `newTopicName`.
  int Run(TopicDialogRole role, const std::function<void(QDialog&)>& act,
          const QString& proposed = {}) {
    frmConfig dialog(t.app, role, nullptr, proposed);
    // Queued before ShowModal, so that the script is waiting when the dialog appears; `act` also
    // has to press whatever closes it.
    t.modal.Expect(QStringLiteral("frmConfig"), act);
    const int result = ShowModal(t.app, dialog);
    t.modal.ExpectAllShown();
    newTopicName = dialog.NewTopicName();
    return result;
  }
  static QListWidget* List(QDialog& d) { return Find<QListWidget>(d, "lstTopic"); }
  static QStringList Entries(QDialog& d) {
    QStringList entries;
    for (int i = 0; i < List(d)->count(); ++i) entries << List(d)->item(i)->text();
    return entries;
  }
  // Selects by a real click, aimed at the viewport because visualItemRect gives viewport
  // coordinates. The ASSERT leaves only this helper, so after a failed pick the caller goes on
  // with its next step.
  static void Pick(QDialog& d, const QString& entry) {
    const auto found = List(d)->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {},
                      List(d)->visualItemRect(found[0]).center());
  }
  // click() does nothing on a disabled button, so a press also depends on the button having been
  // enabled.
  static void Press(QDialog& d, const char* button) { Find<QPushButton>(d, button)->click(); }
  // Reads the file of t.profile even when a test has pointed t.app.Settings elsewhere. Comparing
  // all the bytes with kFiveTopics catches a change in any section.
  QByteArray Bytes() const { return TestApp::ReadBytes(t.profile->Path()); }
  QString newTopicName;
  // Stacks are numbered in list order: {2, 4} makes stack 0 with Topic 2 and stack 1 with Topic 4.
  // This relies on AddStackEntry making the new entry the current record.
  void LoadStacks(std::initializer_list<qint16> topics) {
    for (qint16 topic : topics) {
      AddStackEntry(t.app);
      CurrentRecord(t.app).Topic = topic;
    }
  }
  // Call this before the press that raises the question, since the answer must already be queued
  // when the message comes up.
  void ExpectDeleteQuestion(const QString& name, MsgResult answer) {
    t.prompts.Expect("Delete " + name + " and its keys?", MsgButtons::YesNo, MsgIcon::Question,
                     answer);
  }

  TestApp t;
};

TEST_F(TopicDialog, EachRoleShowsItsCaptionsAndItsBoxOrList) {
  struct Case {
    TopicDialogRole role;
    const char *title, *action, *cancel;
    bool list;
    QStringList entries;
  };
  const Case cases[] = {
      {TopicDialogRole::Add, "Add Topic", "&Continue", "Ca&ncel", false, {}},
      {TopicDialogRole::Change,
       "Change Topic",
       "&Change",
       "Ca&ncel",
       true,
       {"General", "Spanish", "Art", "French", "Verbs"}},
      {TopicDialogRole::Delete,
       "Delete Topic",
       "&Delete",
       "Do&ne",
       true,
       {"Spanish", "Art", "French", "Verbs"}},
  };
  // Every role is cancelled, so one comparison of the file after the loop covers all three.
  for (const Case& c : cases) {
    Run(c.role, [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString(c.title));
      EXPECT_EQ(Caption(d, "cmdAction"), QString(c.action));
      EXPECT_EQ(Caption(d, "cmdCancel"), QString(c.cancel));
      EXPECT_EQ(Caption(d, "sspTopic"), "Topic");
      EXPECT_EQ(Caption(d, "mnuHelp"), "&Help");
      EXPECT_TRUE(Find<QPushButton>(d, "cmdAction")->isDefault());
      EXPECT_FALSE(Enabled(d, "cmdAction")) << "nothing typed or picked yet";
      EXPECT_EQ(Shown(d, "lstTopic"), c.list);
      EXPECT_EQ(Shown(d, "txtTopic"), !c.list);
      if (c.list) {
        EXPECT_EQ(Entries(d), c.entries);
      }
      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the normal pointer once loaded";
      Press(d, "cmdCancel");
    });
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "busy again when it closes";
    // Clears the cursor this role left, so that the checks of the next pass see only what their
    // own dialog does.
    RestoreNormalCursor();
  }
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicDialog, AddRoleProposesTheNameAndEnablesByTyping) {
  Run(
      TopicDialogRole::Add,
      [&](QDialog& d) {
        EXPECT_EQ(Text(d, "txtTopic"), "Latin");
        EXPECT_TRUE(Enabled(d, "cmdAction")) << "a proposed name can be taken at once";
        auto* box = Find<CardLineEdit>(d, "txtTopic");
        box->clear();
        EXPECT_FALSE(Enabled(d, "cmdAction"));
        // 24 characters are typed and the box keeps the first 20, the longest Topic name allowed;
        // the Backspace below then leaves 19, which shows that a full box can still be edited.
        QTest::keyClicks(box, "Portuguese and Brazilian");
        EXPECT_EQ(box->text(), "Portuguese and Brazi") << "a 21st character has no effect";
        EXPECT_TRUE(Enabled(d, "cmdAction"));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "Portuguese and Braz");
        Press(d, "cmdCancel");
      },
      QStringLiteral("Latin"));
  EXPECT_EQ(newTopicName, "") << "nothing added";
  EXPECT_EQ(Bytes(), kFiveTopics);
}

// The name box is no card text box: an Alt+N assigned in the current Topic
// leaves Alt+N to "Ca&ncel".
TEST_F(TopicDialog, TheNameBoxLeavesAssignedKeysToTheButtons) {
  // Without this assignment the test would prove nothing: Alt+N must have a card character it
  // could type for the unchanged text below to count.
  SetKeys(t.app, {Assign('3', 4, 'N', 0xF1)});  // ñ = Alt+N
  const int result = Run(
      TopicDialogRole::Add,
      [](QDialog& d) {
        // Qt matches access keys only in the active window, so the key is sent once the dialog has
        // become active.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* box = Find<CardLineEdit>(d, "txtTopic");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(box->text(), "Latin");
        // An access key clicks its button after a short flash.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000));
      },
      QStringLiteral("Latin"));
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicDialog, AddRoleRefusesNamesItCannotFileAndStaysOpen) {
  struct Case {
    const char* typed;
    QString message;
    const char* left;  // what the box holds afterwards
  };
  // Only the exact duplicate empties the box; the other names stay to be corrected. "Latin " keeps
  // its trailing blank, so the name is judged as typed and not trimmed first.
  const Case cases[] = {
      {"Spanish", "Spanish already exists.  Re-enter.", ""},
      {"spanish", "spanish already exists as Spanish.  Re-enter.", "spanish"},
      {"Latin [1]", "A Topic name cannot hold \"[\".  Re-enter.", "Latin [1]"},
      {"Latin ", "A Topic name cannot begin or end with a blank.  Re-enter.", "Latin "},
  };
  for (const Case& c : cases) {
    Run(TopicDialogRole::Add, [&](QDialog& d) {
      QTest::keyClicks(Find<QWidget>(d, "txtTopic"), c.typed);
      // Queued between the typing and Return: the message belongs to the attempt to continue, and
      // typing alone must raise none.
      t.prompts.Expect(c.message, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
      QTest::keyClick(Find<QWidget>(d, "txtTopic"), Qt::Key_Return);
      t.prompts.ExpectAllShown();
      EXPECT_TRUE(d.isVisible()) << c.typed;
      EXPECT_EQ(Text(d, "txtTopic"), QString(c.left));
      Press(d, "cmdCancel");
    });
  }
  EXPECT_EQ(Bytes(), kFiveTopics);
}

// The keyboard cannot type such a name, but text set from outside (a screen
// reader's text interface) can hold it: Continue refuses it all the same.
TEST_F(TopicDialog, AddRoleRefusesANameOutsideTheCodePage) {
  const QString name = QStringLiteral("Greek \u03b1\u03b2\u03b3");
  Run(TopicDialogRole::Add, [&](QDialog& d) {
    auto* box = Find<CardLineEdit>(d, "txtTopic");
    box->setText(name);
    // Makes sure the box took the text unfiltered; otherwise the refusal below would be about some
    // other name. Of the three Greek letters the message names the first, alpha.
    ASSERT_EQ(box->text(), name);
    t.prompts.Expect(QStringLiteral("A Topic name cannot hold \"\u03b1\".  Re-enter."),
                     MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    Press(d, "cmdAction");
    t.prompts.ExpectAllShown();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(box->text(), name) << "left in the box to be mended";
    Press(d, "cmdCancel");
  });
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicDialog, AddRoleGoesOnToTheFontAndKeyDialogsWhichAddTheTopic) {
  struct Case {
    const char* what;
    AddTopicAnswers answers;
    bool added;
    const char* frontFont;  // the new Topic's, as written
    const char* frontSize;
  };
  // Each case answers the whole chain. The second picks DejaVu Serif 14 and then cancels the font
  // dialog, so the Topic is written with Spanish's Arial 12 instead. No case touches the back
  // font, which is why Times is expected whenever the Topic is added.
  const Case cases[] = {
      {"fonts and a key chosen, Yes",
       {"Latin", "DejaVu Serif", "14", true, {{0xEC, "Ctrl+I"}}, MsgResult::Yes},
       true,
       "DejaVu Serif",
       "14"},
      {"fonts cancelled, Yes: the current fonts",
       {"Latin", "DejaVu Serif", "14", false, {}, MsgResult::Yes},
       true,
       "Arial",
       "12"},
      {"No to the question",
       {"Latin", "DejaVu Serif", "14", true, {}, MsgResult::No},
       false,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each pass from five Topics again; otherwise the Latin added by the first pass would
    // be refused as a duplicate in the second.
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kFiveTopics);
    LoadTopicMenu(t.app);
    mnuTopicName_Click(t.app, 1);  // Spanish: Arial 12 and Times 10.5, one assignment
    ExpectAddTopicChain(t, "Latin", c.answers);
    // Built here and not through Run(), which would queue a second script for frmConfig on top of
    // the one in the chain.
    frmConfig dialog(t.app, TopicDialogRole::Add);
    // Accepted is expected even when the last question is answered No: the result tells that
    // Continue went through, while NewTopicName() tells whether a Topic was added.
    EXPECT_EQ(ShowModal(t.app, dialog), QDialog::Accepted);
    t.modal.ExpectAllShown();
    t.prompts.ExpectAllShown();

    if (c.added) {
      EXPECT_EQ(t.app.TopicNames.value(5), "Latin");
      EXPECT_EQ(t.profile->GetString("TOPICS", "5", "", 21), "Latin");
      EXPECT_EQ(t.profile->GetString("Latin", "FRONTFONT", "", 51), c.frontFont);
      EXPECT_EQ(t.profile->GetString("Latin", "FRONTSIZE", "", 9), c.frontSize);
      EXPECT_EQ(t.profile->GetString("Latin", "BACKFONT", "", 51), "Times");
      // With no key chosen the new Topic has no assignments at all: Spanish's 13Ea is not copied,
      // although its fonts are.
      EXPECT_EQ(t.profile->GetString("Latin", "KEYS", "", 121),
                c.answers.keys.empty() ? QString() : QStringLiteral("32I\u00ec"));
      EXPECT_EQ(t.app.CurrentTopic, 5) << "the Topic added is the current one";
    } else {
      EXPECT_EQ(Bytes(), kFiveTopics);
      // TopicCount is the highest Topic index and not the number of names: five names, 0 to 4,
      // give 4.
      EXPECT_EQ(t.app.TopicCount, 4);
      EXPECT_EQ(t.app.CurrentTopic, 1);
    }
    // The fonts in use are still Spanish's, its keys too.
    EXPECT_EQ(t.app.FrontFontName, "Arial");
    EXPECT_FLOAT_EQ(t.app.FrontFontSize, 12.0f);
    EXPECT_EQ(t.app.BackFontName, "Times");
    EXPECT_EQ(t.app.KeyCount, 1);
    EXPECT_EQ(dialog.NewTopicName(), c.added ? "Latin" : "");
    RestoreNormalCursor();
  }
}

TEST_F(TopicDialog, ChangeRoleMakesThePickedTopicCurrent) {
  t.app.CurrentTopic = 1;
  EXPECT_EQ(Run(TopicDialogRole::Change,
                [&](QDialog& d) {
                  Pick(d, "General");
                  EXPECT_TRUE(Enabled(d, "cmdAction"));
                  // The last pick counts. This list includes General, so the row is the Topic
                  // index and French in row 3 gives Topic 3.
                  Pick(d, "French");
                  Press(d, "cmdAction");
                }),
            QDialog::Accepted);
  EXPECT_EQ(t.app.CurrentTopic, 3);
  EXPECT_EQ(newTopicName, "French");

  // By the keyboard: the first entry is General, Topic 0.
  Run(TopicDialogRole::Change, [&](QDialog& d) {
    QTest::keyClick(List(d), Qt::Key_Down);
    EXPECT_TRUE(Enabled(d, "cmdAction"));
    QTest::keyClick(List(d), Qt::Key_Return);
  });
  EXPECT_EQ(t.app.CurrentTopic, 0);

  // Cancel changes nothing.
  EXPECT_EQ(Run(TopicDialogRole::Change,
                [&](QDialog& d) {
                  Pick(d, "Verbs");
                  // Verbs is picked but not confirmed, so Escape must leave Topic 0 from the run
                  // before.
                  QTest::keyClick(List(d), Qt::Key_Escape);
                }),
            QDialog::Rejected);
  EXPECT_EQ(t.app.CurrentTopic, 0);
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicDialog, DeleteRoleDeletesTopicsOneAfterTheOther) {
  // The stacks are on Art, Verbs, General and French. Deleting Art turns {2, 4, 0, 3} into {0, 3,
  // 0, 2} and the current Topic 4 into 3; deleting Verbs, by then index 3, turns stack 1 and the
  // current Topic into 0.
  LoadStacks({2, 4, 0, 3});
  t.app.CurrentTopic = 4;
  TaggedWindow art(FixedLength("Paintings", kNameLength) + "Art", 0);
  // The tag says Spanish, but stack 2 is on General. What closes a window is the Topic of its
  // stack, so this one has to stay open when Art goes.
  TaggedWindow spanish(FixedLength("Birds", kNameLength) + "Spanish", 2);
  for (TaggedWindow* window : {&art, &spanish})
    t.app.StudyWindows[FindFreeStudySlot(t.app)] = window;

  Run(TopicDialogRole::Delete, [&](QDialog& d) {
    // No changes nothing.
    Pick(d, "Art");
    ExpectDeleteQuestion("Art", MsgResult::No);
    Press(d, "cmdAction");
    EXPECT_EQ(Entries(d), (QStringList{"Spanish", "Art", "French", "Verbs"}));
    EXPECT_EQ(Bytes(), kFiveTopics);

    // Art is not picked again: answering No must have kept it selected and the button enabled.
    ExpectDeleteQuestion("Art", MsgResult::Yes);
    Press(d, "cmdAction");
    EXPECT_EQ(Entries(d), (QStringList{"Spanish", "French", "Verbs"}));
    EXPECT_FALSE(Enabled(d, "cmdAction")) << "the next deletion starts with no Topic picked";
    EXPECT_TRUE(art.closed);
    EXPECT_FALSE(spanish.closed);
    // Art's stack shows General; the later ones keep their Topics.
    EXPECT_EQ(t.app.Stacks[0].Topic, 0);
    // Compared by name, since the index itself has moved from 4 to 3.
    EXPECT_EQ(t.app.TopicNames.at(t.app.Stacks[1].Topic), "Verbs");
    EXPECT_EQ(t.app.TopicNames.at(t.app.Stacks[3].Topic), "French");
    EXPECT_EQ(t.app.TopicNames.at(t.app.CurrentTopic), "Verbs");

    // The current Topic next, by the keyboard: General becomes current.
    QTest::keyClick(List(d), Qt::Key_End);
    // End lands on Verbs in row 2. General is not listed in this role, so the Topic index is one
    // more than the row, here 3.
    ExpectDeleteQuestion("Verbs", MsgResult::Yes);
    QTest::keyClick(List(d), Qt::Key_Return);
    EXPECT_EQ(t.app.CurrentTopic, 0);
    EXPECT_EQ(t.app.Stacks[1].Topic, 0);
    EXPECT_TRUE(d.isVisible());
    Press(d, "cmdCancel");
  });
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "French"}));
  EXPECT_EQ(t.profile->GetString("TOPICS", "2", "", 21), "French");
  EXPECT_EQ(t.profile->GetString("TOPICS", "3", "<none>", 21), "<none>");
  EXPECT_FALSE(t.profile->Sections().contains("Art", Qt::CaseInsensitive));
  EXPECT_FALSE(t.profile->Sections().contains("Verbs", Qt::CaseInsensitive));
  EXPECT_EQ(t.profile->GetString("Spanish", "KEYS", "", 121), "13Ea");
}

TEST_F(TopicDialog, DeletingEveryTopicLeavesDoneWithTheKeyboard) {
  Run(TopicDialogRole::Delete, [&](QDialog& d) {
    for (const char* name : {"Spanish", "Art", "French", "Verbs"}) {
      // Each deletion moves the next Topic up into the first row, so Home reaches the four names
      // in file order.
      QTest::keyClick(List(d), Qt::Key_Home);
      ExpectDeleteQuestion(name, MsgResult::Yes);
      QTest::keyClick(List(d), Qt::Key_Return);
    }
    EXPECT_TRUE(Entries(d).isEmpty());
    // An empty list leaves nothing to act on, so the focus has to be on Done for Return to close
    // the dialog.
    EXPECT_TRUE(Find<QWidget>(d, "cmdCancel")->hasFocus());
    QTest::keyClick(Find<QWidget>(d, "cmdCancel"), Qt::Key_Return);
  });
  EXPECT_EQ(t.app.TopicNames, QStringList{"General"});
  EXPECT_EQ(t.app.TopicCount, 0);
}

TEST_F(TopicDialog, AFailedDeletionIsReportedAndKeepsTheTopic) {
  LoadStacks({2});
  // A settings file that cannot be written: a directory stands where it should be.
  const QString blocked = t.Path(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  // The Topic names were loaded from the good file in the constructor, so the dialog still lists
  // all four; only the writing goes to the blocked path.
  Profile unwritable(blocked);
  t.app.Settings = &unwritable;
  Run(TopicDialogRole::Delete, [&](QDialog& d) {
    Pick(d, "Art");
    ExpectDeleteQuestion("Art", MsgResult::Yes);
    // Queued after the question, in the order the user meets them: first Yes, then the report that
    // the deletion failed.
    t.prompts.Expect(
        "Art could not be deleted: the settings file cannot be written (Path/File access error).",
        MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK, kErrorTitle);
    Press(d, "cmdAction");
    EXPECT_EQ(Entries(d), (QStringList{"Spanish", "Art", "French", "Verbs"}));
    Press(d, "cmdCancel");
  });
  // The stack is still on Art, so a failed write must come before any stack is moved to General.
  EXPECT_EQ(t.app.Stacks[0].Topic, 2);
}

TEST_F(TopicDialog, HelpOpensItsTopic) {
  std::vector<int> contexts;
  t.app.Hooks.ShowHelp = [&](int context) { contexts.push_back(context); };
  Run(TopicDialogRole::Delete, [&](QDialog& d) {
    Find<QAction>(d, "mnuHelp")->trigger();
    Press(d, "cmdCancel");
  });
  // Comparing the whole vector also checks that one trigger asks for help exactly once.
  EXPECT_EQ(contexts, std::vector<int>{262});
}

}  // namespace
