// The main window's Delete Topic command through the Topic dialog: the menu,
// the check mark and the Topic frame afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "main_test_support.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"
#include "ui/ThreeD.h"

namespace {

// The position in this list becomes the Topic's number in the settings file, so French is 3 at the
// start. kFonts runs parallel to it.
const QStringList kTopics{"General", "Spanish", "Art", "French"};
const QStringList kFonts{"MS Sans Serif", "Arial", "Courier", "Times"};

// Deletes `name` in the Topic dialog and closes it with Done.
ModalScript::Action DeleteInDialog(TestApp& t, const QString& name) {
  // The action runs later, when the dialog is up, so it keeps its own copy of the name but only a
  // reference to the TestApp.
  return [&t, name](QDialog& d) {
    auto* list = Find<QListWidget>(d, "lstTopic");
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    // The answer is queued before the click because cmdAction asks the question while the click is
    // handled.
    t.prompts.Expect("Delete " + name + " and its keys?", MsgButtons::YesNo, MsgIcon::Question,
                     MsgResult::Yes);
    Find<QPushButton>(d, "cmdAction")->click();
    Find<QPushButton>(d, "cmdCancel")->click();
  };
}

QStringList MenuTopics(frmMain& window) {
  QStringList names;
  // Numbers without a menu item are skipped and a checked item gets a star, so one comparison
  // covers names, order and check mark.
  for (int i = 0; i <= 10; ++i)
    if (auto* item = window.findChild<QAction*>(QStringLiteral("mnuTopicName(%1)").arg(i)))
      names << item->text() + (item->isChecked() ? "*" : "");
  return names;
}

// The main window over a French stack, French current.
struct MainWindowDeleteTopic : ::testing::Test {
  MainWindowDeleteTopic() {
    WriteSettings(t, kTopics, kFonts);
    WriteStack(t, "verbs.zrc", "French", 3);
    window = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  }
  void Delete(const QString& name) {
    t.modal.Expect("frmConfig", DeleteInDialog(t, name));
    window->mnuDeleteTopic_Click();
    t.modal.ExpectAllShown();
  }

  TestApp t;
  // Declared after t and so destroyed first, while the AppState it was opened with still exists.
  std::unique_ptr<frmMain> window;
};

TEST_F(MainWindowDeleteTopic, AnEarlierTopicGoesAndTheCurrentOneKeepsItsCheckMark) {
  ASSERT_EQ(t.app.CurrentTopic, 3);
  Delete("Art");
  EXPECT_EQ(MenuTopics(*window), (QStringList{"General", "Spanish", "French*"}));
  // Art was number 2, so French moves from 3 to 2. The current Topic, the checked one and the
  // stack's own number must all move together.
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
  // The stack's own Topic is gone, so it falls back to 0. A leftover 3 would point past the three
  // Topics that remain.
  EXPECT_EQ(t.app.Stacks[0].Topic, 0);
  EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "General");
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  EXPECT_FALSE(Enabled(*window, "mnuChangeTopic"));
}

TEST_F(MainWindowDeleteTopic, DoneWithoutDeletingChangesNothing) {
  // Comparing the settings file byte for byte also catches a rewrite that keeps the same Topics.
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

}  // namespace
