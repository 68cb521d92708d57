// The main window's Topic commands through the Topic dialog, and a stack of
// an unknown Topic loaded: the Add chain, the menu, the check mark and the
// Topic frame afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

#include "main_test_support.h"
#include "settings/Topics.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"
#include "support/TopicFixtures.h"
#include "ui/ThreeD.h"

namespace {

// Parallel to kFonts by position: General goes with MS Sans Serif, Spanish with Arial, Art with
// Courier, French with Times. Keep the two lists in step, since the tests below expect "Times" for
// French and "MS Sans Serif" for General.
const QStringList kTopics{"General", "Spanish", "Art", "French"};
const QStringList kFonts{"MS Sans Serif", "Arial", "Courier", "Times"};

// Deletes `name` in the Topic dialog and closes it with Done.
ModalScript::Action DeleteInDialog(TestApp& t, const QString& name) {
  // Runs later, when the dialog is up, so `name` is copied while `t` is held by reference and has
  // to outlive the script.
  return [&t, name](QDialog& d) {
    auto* list = Find<QListWidget>(d, "lstTopic");
    // value(0) gives a null item when nothing matches, so a wrong name leaves no row selected
    // instead of reading past the end of the list.
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    // Set up before the click below, because the question is asked while that click is being
    // handled.
    t.prompts.Expect("Delete " + name + " and its keys?", MsgButtons::YesNo, MsgIcon::Question,
                     MsgResult::Yes);
    Find<QPushButton>(d, "cmdAction")->click();
    Find<QPushButton>(d, "cmdCancel")->click();
  };
}

QString PanelCaptionOf(frmMain& window, const char* name) {
  return Find<SSPanel>(window, name)->caption();
}

// Gives the Topic menu as text in index order, with "*" after a checked item, so one comparison
// covers names, order and check mark. Four Topics with French current give General, Spanish, Art,
// French*. An index without an action is skipped, so a gap in the numbering would not show here.
QStringList MenuTopics(frmMain& window) {
  QStringList names;
  // Indexes 0 to 10 cover a full menu: General and ten more.
  for (int i = 0; i <= 10; ++i)
    if (auto* item = window.findChild<QAction*>(QStringLiteral("mnuTopicName(%1)").arg(i)))
      names << item->text() + (item->isChecked() ? "*" : "");
  return names;
}

// The main window over a French stack, French current.
struct MainWindowDeleteTopic : ::testing::Test {
  // Settings and stack have to be on disk before the window opens, since it reads both on the way
  // up. French is entry 3 of kTopics, so the tests start with Topic 3 current.
  MainWindowDeleteTopic() {
    WriteSettings(t, kTopics, kFonts);
    WriteStack(t, "verbs.zrc", "French", 3);
    window = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  }
  // The script is set before the command because mnuDeleteTopic_Click opens the dialog itself and
  // has closed it again by the time it returns.
  void Delete(const QString& name) {
    t.modal.Expect("frmConfig", DeleteInDialog(t, name));
    window->mnuDeleteTopic_Click();
    t.modal.ExpectAllShown();
  }

  // Declared before `window`, so it is destroyed after it: the window works on t.app to its end.
  TestApp t;
  std::unique_ptr<frmMain> window;
};

TEST_F(MainWindowDeleteTopic, AnEarlierTopicGoesAndTheCurrentOneKeepsItsCheckMark) {
  // The case needs a current Topic that stands after the deleted one; otherwise no index would
  // have to move.
  ASSERT_EQ(t.app.CurrentTopic, 3);
  Delete("Art");
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish", "French*"}));
  // Art was entry 2, so French slides from 3 to 2. The current Topic, the checked menu item and
  // the loaded stack each hold that index and have to move together, or one of them would point
  // past the last Topic.
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(t.app.CheckedTopic, 2);
  EXPECT_EQ(t.app.Stacks[0].Topic, 2);
  EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "French");
  EXPECT_EQ(t.app.FrontFontName, "Times");
  EXPECT_TRUE(Enabled(*window, "mnuChangeTopic"));
}

TEST_F(MainWindowDeleteTopic, TheCurrentTopicGoesAndGeneralIsCurrentAgain) {
  Delete("French");
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General*", "Spanish", "Art"}));
  EXPECT_EQ(t.app.CurrentTopic, 0);
  // The stack's own Topic is gone, so it falls back to 0, General, instead of keeping index 3 in a
  // list that now ends at 2.
  EXPECT_EQ(t.app.Stacks[0].Topic, 0);
  EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "General");
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  // General's keys cannot be changed, so the command goes off with the return to Topic 0.
  EXPECT_FALSE(Enabled(*window, "mnuChangeTopic"));
}

TEST_F(MainWindowDeleteTopic, DoneWithoutDeletingChangesNothing) {
  // Taken after the fixture has opened the window, so anything written at start-up is already in
  // it. Comparing raw bytes also catches a rewrite that leaves the values alone.
  const QByteArray before = TestApp::ReadBytes(t.profile->Path());
  t.modal.Expect("frmConfig", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Delete Topic");
    Find<QPushButton>(d, "cmdCancel")->click();
  });
  window->mnuDeleteTopic_Click();
  t.modal.ExpectAllShown();
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish", "Art", "French*"}));
  EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), before);
}

// A Topic picked in the dialog is not one being added: the font dialog that
// follows is the current Topic's and offers to save its fonts.
TEST_F(MainWindowDeleteTopic, ChangeFontAfterwardsIsForTheCurrentTopic) {
  t.modal.Expect("frmConfig", [this](QDialog& d) {
    auto* list = Find<QListWidget>(d, "lstTopic");
    list->setCurrentItem(list->findItems("Art", Qt::MatchExactly).value(0));
    // Answering No leaves Art in the list but still selected, which is the state that could leak
    // into the font dialog.
    t.prompts.Expect("Delete Art and its keys?", MsgButtons::YesNo, MsgIcon::Question,
                     MsgResult::No);
    Find<QPushButton>(d, "cmdAction")->click();
    Find<QPushButton>(d, "cmdCancel")->click();
  });
  window->mnuDeleteTopic_Click();
  t.modal.Expect("frmPrint", [](QDialog& d) {
    // The title names the Topic being worked on: French, the current one, and not Art, the last
    // one picked.
    EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 (French)");
    Find<QAbstractButton>(d, "cmdCanc")->click();
  });
  t.prompts.Expect("Save fonts for this topic?", MsgButtons::YesNo, MsgIcon::Question,
                   MsgResult::No);
  Find<QAction>(*window, "mnuChangeFont")->trigger();
  t.modal.ExpectAllShown();
  t.prompts.ExpectAllShown();
}

// Loads `fileName` from the test directory through the stack file dialog;
// `whileLoading` expects what the load asks and opens.
void LoadThroughDialog(TestApp& t, frmMain& window, const QString& fileName,
                       const std::function<void()>& whileLoading) {
  // The dialog starts in this directory, which is why a bare file name is enough in its text box.
  t.app.StackFileName = t.Dir();
  t.modal.Expect("frmLoad", [fileName](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("txtActFile")->setText(fileName);
    dialog.findChild<QAbstractButton*>("cmdOK")->click();
  });
  // Called before the load starts, not during it: mnuLoad_Click returns when everything is over,
  // so later questions and dialogs have to be scripted by now, after frmLoad's own entry.
  whileLoading();
  window.mnuLoad_Click();
}

void ExpectAddQuestion(TestApp& t, const QString& topic, MsgResult answer) {
  t.prompts.Expect(topic + " is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, answer);
}

TEST(MainWindowLoad, AStackOfAnUnknownTopicAddsItThroughTheThreeDialogs) {
  TestApp t;
  WriteSettings(t, {"General", "Spanish"}, {"MS Sans Serif", "Arial"});
  WriteStack(t, "spanish.zrc", "Spanish", 2);
  WriteStack(t, "latin.zrc", "Latin", 3);
  // Lives outside the block so that the settings outlast the first window and can be handed to the
  // second run.
  QByteArray restartSettings;
  {
    const auto window = OpenMainWindow(t.app, t.Dir() + "spanish.zrc");
    LoadThroughDialog(t, *window, "latin.zrc", [&] {
      ExpectAddQuestion(t, "Latin", MsgResult::Yes);
      // The name is left empty here, unlike in the Add Topic tests below, because the Topic dialog
      // already shows the stack's "Latin".
      ExpectAddTopicChain(t, "Latin",
                          {{}, "DejaVu Serif", "14", true, {{0xEC, "Ctrl+I"}}, MsgResult::Yes});
    });
    t.modal.ExpectAllShown();
    t.prompts.ExpectAllShown();

    // The stack has the new Topic, which is current since the stack is.
    ASSERT_EQ(t.app.LastStack, 1);
    // General is 0 and Spanish 1, so the added Topic gets the next index, 2, and is stored under
    // key "2" of TOPICS.
    EXPECT_EQ(t.app.Stacks[1].Topic, 2);
    EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish", "Latin*"}));
    EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "Latin");
    EXPECT_EQ(PanelCaptionOf(*window, "sspFrontFont"), "DejaVu Serif");
    EXPECT_EQ(t.app.KeyCount, 1);
    EXPECT_EQ(t.profile->GetString("TOPICS", "2", "", 21), "Latin");
    EXPECT_EQ(t.profile->GetString("Latin", "FRONTSIZE", "", 9), "14");
    // The chain picked a front font but no back font, so the back font is written with the
    // standard one.
    EXPECT_EQ(t.profile->GetString("Latin", "BACKFONT", "", 51), "MS Sans Serif");
    // The text ends in the one key that was set: the letter of Ctrl+I, then the character 0xEC.
    EXPECT_EQ(t.profile->GetString("Latin", "KEYS", "", 121), QStringLiteral("32I\u00ec"));
    restartSettings = TestApp::ReadBytes(t.profile->Path());
  }
  // The next run lists it.
  TestApp next;
  // Has to be in place before the window opens, or the second run would start on fresh settings.
  next.WriteFile("ZRWSETUP.INI", restartSettings);
  const auto window = OpenMainWindow(next.app);
  // Latin is listed but not checked: without a stack the program starts on General, whatever was
  // current before.
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General*", "Spanish", "Latin"}));
}

TEST(MainWindowLoad, AnUnknownTopicLeftUnaddedGivesTheStackGeneral) {
  struct Case {
    const char* what;
    std::function<void(TestApp&)> expect;
  };
  // Three points at which the user can back out: at the question, in the first dialog, and at the
  // last question after going through the whole chain. The outcome checked in the loop is the same
  // for the three.
  const Case cases[] = {
      {"No to the question", [](TestApp& t) { ExpectAddQuestion(t, "Latin", MsgResult::No); }},
      {"Yes, then Cancel in the Topic dialog",
       [](TestApp& t) {
         ExpectAddQuestion(t, "Latin", MsgResult::Yes);
         t.modal.Expect("frmConfig", [](QDialog& d) {
           EXPECT_EQ(Text(d, "txtTopic"), "Latin");
           QTest::keyClick(Find<QWidget>(d, "txtTopic"), Qt::Key_Escape);
         });
       }},
      {"Yes, then No to adding it",
       [](TestApp& t) {
         ExpectAddQuestion(t, "Latin", MsgResult::Yes);
         ExpectAddTopicChain(t, "Latin", {{}, "DejaVu Serif", "", true, {}, MsgResult::No});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory and program state for each case, so nothing left by one can satisfy the
    // next.
    TestApp t;
    WriteSettings(t, {"General", "Spanish"}, {"MS Sans Serif", "Arial"});
    WriteStack(t, "spanish.zrc", "Spanish", 2);
    WriteStack(t, "latin.zrc", "Latin", 3);
    const auto window = OpenMainWindow(t.app, t.Dir() + "spanish.zrc");
    const QByteArray before = TestApp::ReadBytes(t.profile->Path());
    LoadThroughDialog(t, *window, "latin.zrc", [&] { c.expect(t); });
    t.modal.ExpectAllShown();
    ASSERT_EQ(t.app.LastStack, 1);
    // The stack is loaded all the same, as entry 1, but under General. The check mark therefore
    // leaves Spanish, the Topic of the first stack.
    EXPECT_EQ(t.app.Stacks[1].Topic, 0);
    EXPECT_EQ(MenuTopics(*window), (QStringList{"General*", "Spanish"}));
    EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
    EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), before);
  }
}

TEST(MainWindowLoad, AnUnknownTopicWithElevenTopicsListedIsRefused) {
  TestApp t;
  QStringList topics{"General"};
  // Makes Topic1 to Topic10, which with General fills indexes 0 to 10.
  for (int i = 1; i <= 10; ++i) topics << QString("Topic%1").arg(i);
  WriteSettings(t, topics);
  WriteStack(t, "latin.zrc", "Latin", 3);
  const auto window = OpenMainWindow(t.app);
  const QByteArray before = TestApp::ReadBytes(t.profile->Path());
  LoadThroughDialog(t, *window, "latin.zrc", [&] {
    // The limit is looked at after the user has said Yes, so the question comes first and the
    // refusal second.
    ExpectAddQuestion(t, "Latin", MsgResult::Yes);
    t.prompts.Expect("Cannot Add.  Maximum of 10 Topics", MsgButtons::OK, MsgIcon::Exclamation,
                     MsgResult::OK);
  });
  EXPECT_EQ(t.app.Stacks[0].Topic, 0);
  EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), before) << "nothing written under key 11";
}

// An "&" in a Topic name shows as itself in the Topics menu and the Topic
// frame, and makes no access key; the stack finds its Topic by the name.
TEST(MainWindowTopics, AnAmpersandInATopicNameIsShownAsItIs) {
  TestApp t;
  WriteSettings(t, {"General", "R&D"});
  // WriteStack returns the path it wrote, which goes in as the command-line stack.
  auto window = OpenMainWindow(t.app, WriteStack(t, "lab.zrc", "R&D", 2));
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(t.app.TopicNames.value(1), "R&D");
  auto* item = Find<QAction>(*window, "mnuTopicName(1)");
  // Qt draws "&&" as one "&", while a single one would vanish and make D an access key. The
  // doubling belongs to the menu text alone; TopicNames keeps the plain name, which is what the
  // stack's Topic is matched against.
  EXPECT_EQ(item->text(), "R&&D");
  EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
  EXPECT_TRUE(item->isChecked());
  auto* frame = Find<SSFrame>(*window, "ssfFonts");
  EXPECT_EQ(frame->caption(), "R&D");
  EXPECT_TRUE(QKeySequence::mnemonic(frame->title()).isEmpty());
}

TEST(MainWindowAddTopic, TheTopicAddedBecomesCurrent) {
  TestApp t;
  WriteSettings(t, {"General", "Spanish"}, {"MS Sans Serif", "Arial"});
  const auto window = OpenMainWindow(t.app);
  // Makes Spanish current first, so the move to Latin is a real change and not just the step away
  // from the start-up Topic.
  mnuTopicName_Click(t.app, 1);
  ExpectAddTopicChain(t, "Latin", {"Latin", "DejaVu Serif", "14", true, {}, MsgResult::Yes});
  window->mnuAddTopic_Click();
  t.modal.ExpectAllShown();
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish", "Latin*"}));
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "Latin");
  EXPECT_EQ(PanelCaptionOf(*window, "sspFrontFont"), "DejaVu Serif");
  EXPECT_EQ(t.app.KeyCount, 0) << "Latin's keys, not Spanish's";
  EXPECT_TRUE(Enabled(*window, "mnuChangeTopic"));
}

TEST(MainWindowAddTopic, AbandonedTheCurrentTopicStaysWithItsFonts) {
  TestApp t;
  WriteSettings(t, {"General", "Spanish"}, {"MS Sans Serif", "Arial"});
  const auto window = OpenMainWindow(t.app);
  mnuTopicName_Click(t.app, 1);
  // Read after the Topic click, because choosing a Topic can itself write missing fonts to the
  // settings.
  const QByteArray before = TestApp::ReadBytes(t.profile->Path());
  ExpectAddTopicChain(t, "Latin", {"Latin", "DejaVu Serif", "14", true, {}, MsgResult::No});
  window->mnuAddTopic_Click();
  t.modal.ExpectAllShown();
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish*"}));
  // DejaVu Serif was chosen in the chain before the final No, so both the program's font name and
  // the panel have to be back at Spanish's Arial.
  EXPECT_EQ(t.app.FrontFontName, "Arial");
  EXPECT_EQ(PanelCaptionOf(*window, "sspFrontFont"), "Arial");
  EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), before);
}

}  // namespace
