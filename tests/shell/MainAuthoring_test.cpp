// Create Cards and Edit Cards from the main window: the stack list and the
// Topic afterwards, and a stack made, saved, loaded, edited and saved again.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "core/StackTable.h"
#include "filedialog/frmLoad.h"
#include "main_test_support.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"
#include "ui/CardTextBox.h"
#include "ui/ThreeD.h"

namespace {

// Drives the main window's create, edit and load commands with scripted dialogs, then checks the
// stack list, the app's stack table and the bytes on disk. A test queues an answer for a dialog by
// name before it calls the command that opens it, because the checks follow directly after that
// call. Dialogs opened from within another dialog are queued inside the outer one's handler.
// TypeCard stores cards and ExpectFileDialog answers the save that follows. ListEntries returns
// the list in display order, so comparisons also check the position of each stack.
QStringList ListEntries(QWidget& window) {
  QStringList entries;
  auto* list = Find<QComboBox>(window, "cboStacks");
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

// Types one card into the create window and stores it.
void TypeCard(QDialog& create, const QString& front, const QString& back) {
  // Only the two texts are set here. The sound and picture fields keep what a test put into them,
  // so a test that used them has to clear them itself.
  Find<CardTextEdit>(create, "txtFront")->SetCardText(front);
  Find<CardTextEdit>(create, "txtBack")->SetCardText(back);
  static_cast<frmCreate&>(create).cmdCont_Click();
}

// The stack file dialog answers with `name`; a new stack's description follows.
void ExpectFileDialog(TestApp& t, const QString& name, bool overwrite = false) {
  // Bare names typed into the dialog are meant for this folder: "animals" is read back further
  // down from the test folder as animals.ZRC.
  t.app.StackFileName = t.Dir();
  // The handler runs after this function has returned, so the name and the flag are captured by
  // value. The TestApp is the test's own local and is still there when the dialog opens.
  t.modal.Expect("frmLoad", [&t, name, overwrite](QDialog& dialog) {
    // The mode can be asked only once the dialog exists. One helper can thus serve both the create
    // and the edit window, and queues a description dialog only for a new stack.
    if (static_cast<frmLoad&>(dialog).Mode() == FileDialogRole::SaveNew) {
      t.modal.Expect("frmDesc", [](QDialog& desc) {
        Find<QLineEdit>(desc, "txtDesc")->setText("Animals");
        Find<QAbstractButton>(desc, "cmdOK")->click();
      });
    }
    // The click on cmdOK below raises this question, so the answer has to be queued before it.
    if (overwrite)
      t.prompts.Expect("File Already Exists. Overwrite?\n(Choose OK if you are editing)",
                       MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
    Find<QLineEdit>(dialog, "txtActFile")->setText(name);
    Find<QAbstractButton>(dialog, "cmdOK")->click();
  });
}

TEST(MainWindowAuthoring, ACreatedStackIsListedAndCurrent) {
  TestApp t;
  const auto window = OpenMainWindow(t.app);
  t.modal.Expect("frmCreate", [&t](QDialog& create) {
    EXPECT_FALSE(static_cast<frmCreate&>(create).Appending());
    TypeCard(create, "dog", "le chien");
    ExpectFileDialog(t, "animals");
    static_cast<frmCreate&>(create).cmdEnd_Click();
  });
  window->mnuCreate_Click();
  EXPECT_EQ(ListEntries(*window), QStringList{"Animals"});
  // LastStack is the index of the last stack and not a count: one stack gives 0, two give 1.
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_TRUE(Enabled(*window, "mnuEdit"));

  // A second one is added at the end and chosen.
  t.modal.Expect("frmCreate", [&t](QDialog& create) {
    TypeCard(create, "cat", "le chat");
    ExpectFileDialog(t, "cats");
    static_cast<frmCreate&>(create).cmdEnd_Click();
  });
  // The second stack goes through the toolbar button, the first through the menu handler; both
  // must open the same window.
  Find<SSRibbon>(*window, "ssrNew")->click();
  EXPECT_EQ(ListEntries(*window), (QStringList{"Animals", "Cats"}));
  // Both stacks got the description "Animals", so "Cats" shows that the listed name comes from the
  // file name, with its first letter raised.
  EXPECT_EQ(Text(*window, "cboStacks"), "Cats");
  EXPECT_EQ(t.app.CurrentStack, 1);
}

TEST(MainWindowAuthoring, AnAbandonedStackLeavesTheListAsItWas) {
  TestApp t;
  WriteStack(t, "a.zrc", "General", 1);
  WriteStack(t, "b.zrc", "General", 2);
  const auto window = OpenMainWindow(t.app, t.Dir() + "a.zrc");
  t.app.StackFileName = t.Dir();
  t.modal.Expect("frmLoad", [](QDialog& dialog) {
    Find<QLineEdit>(dialog, "txtActFile")->setText("b.zrc");
    Find<QAbstractButton>(dialog, "cmdOK")->click();
  });
  window->mnuLoad_Click();
  // Goes back to the first of the two stacks before creating. QComboBox does not send activated
  // for a change made by code, hence the direct call of the handler.
  Find<QComboBox>(*window, "cboStacks")->setCurrentIndex(0);
  window->cboStacks_Click();

  t.modal.Expect("frmCreate", [](QDialog& create) {
    TypeCard(create, "lost", "perdu");
    static_cast<frmCreate&>(create).cmdCancAll_Click();
  });
  window->mnuCreate_Click();
  EXPECT_EQ(ListEntries(*window), (QStringList{"A", "B"}));
  // Two stacks, so the last index is 1: the abandoned one left no entry behind.
  EXPECT_EQ(t.app.LastStack, 1);
  // The list and the table agree on the current stack.
  EXPECT_EQ(t.app.CurrentStack, Find<QComboBox>(*window, "cboStacks")->currentIndex());
}

TEST(MainWindowAuthoring, EditShowsTheNameTheStackWasSavedUnder) {
  TestApp t;
  WriteStack(t, "a.zrc", "General", 1);
  const auto window = OpenMainWindow(t.app, t.Dir() + "a.zrc");
  t.modal.Expect("frmEdit", [&t](QDialog& edit) {
    ExpectFileDialog(t, "verbs");
    static_cast<frmEdit&>(edit).cmdEnd_Click();
  });
  // The stack keeps its slot and takes the new name: one entry "Verbs" at index 0, with no "A"
  // left beside it.
  Find<SSRibbon>(*window, "ssrEdit")->click();
  EXPECT_EQ(ListEntries(*window), QStringList{"Verbs"});
  EXPECT_EQ(t.app.CurrentStack, 0);
}

TEST(MainWindowAuthoring, ATopicChangedInTheEditWindowBecomesTheMainWindowsTopic) {
  TestApp t;
  WriteSettings(t, {"General", "French", "Spanish"});
  WriteStack(t, "a.zrc", "French", 2);
  const auto window = OpenMainWindow(t.app, t.Dir() + "a.zrc");
  // Topics are numbered in the order of the settings: General 0, French 1, Spanish 2. The stack
  // was written with French.
  ASSERT_EQ(t.app.CurrentTopic, 1);
  t.modal.Expect("frmEdit", [&t](QDialog& edit) {
    t.modal.Expect("frmConfig", [](QDialog& dialog) {
      Find<QListWidget>(dialog, "lstTopic")->setCurrentRow(2);
      Find<QAbstractButton>(dialog, "cmdAction")->click();
    });
    Find<QAction>(edit, "mnuTopic")->trigger();
    // The record changes while the edit window is still open, before the cancel below.
    EXPECT_EQ(CurrentRecord(t.app).Topic, 2);
    static_cast<frmEdit&>(edit).cmdCancAll_Click();
  });
  // cmdCancAll_Click in the handler above asks this, so it is queued before mnuEdit_Click. Yes
  // gives up the edit, yet the new Topic stays: the checks below expect Spanish, index 2.
  t.prompts.Expect("Changes will not be saved to disk.\nAre you sure you want to cancel?",
                   MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
  window->mnuEdit_Click();
  EXPECT_EQ(Find<SSFrame>(*window, "ssfFonts")->caption(), "Spanish");
  EXPECT_EQ(t.app.CheckedTopic, 2);
}

// The whole way of a stack: typed, saved, loaded again, one card changed,
// one card deleted, saved over its file.
TEST(MainWindowAuthoring, CreateSaveLoadEditSave) {
  TestApp t;
  const auto window = OpenMainWindow(t.app);
  t.modal.Expect("frmCreate", [&t](QDialog& create) {
    Find<CardTextEdit>(create, "txtFront")->SetCardText("dog");
    Find<QLineEdit>(create, "txtFrontWave")->setText("dog.wav");
    Find<QLineEdit>(create, "txtFrontPicture")->setText("dog.bmp");
    Find<CardTextEdit>(create, "txtBack")->SetCardText("le chien^(masculine)");
    static_cast<frmCreate&>(create).cmdCont_Click();
    // Without this, "dog.wav" and "dog.bmp" could go along with the next card, while the file is
    // expected to hold "cat" without media.
    Find<QLineEdit>(create, "txtFrontWave")->clear();
    Find<QLineEdit>(create, "txtFrontPicture")->clear();
    TypeCard(create, "cat", "le chat");
    TypeCard(create, "2^^3", "eight");
    ExpectFileDialog(t, "animals");
    static_cast<frmCreate&>(create).cmdEnd_Click();
  });
  window->mnuCreate_Click();
  // The description line has a fixed width: the 7 characters of "Animals" are followed by 57
  // blanks.
  const QString description = QStringLiteral("Animals").leftJustified(64);
  // Topic, description, then a front and a back line for each card. A card line is text, sound and
  // picture with a blank between them, so a side without media ends in two blanks.
  const QStringList saved{
      "General", description, "dog dog.wav dog.bmp", "le chien^(masculine)  ", "cat  ", "le chat  ",
      "2^^3  ",  "eight  "};
  // Reads the file anew at each call, since it is saved twice. The text ends in a line break, so
  // split yields an empty last entry, which removeLast drops.
  const auto lines = [&t] {
    QStringList read = QString::fromLatin1(TestApp::ReadBytes(t.Path("animals.ZRC"))).split("\r\n");
    read.removeLast();
    return read;
  };
  EXPECT_EQ(lines(), saved);

  // Takes the stack out of the table, so that the record checked below comes from the file and not
  // from the create window.
  window->mnuRemove_Click();
  t.app.StackFileName = t.Dir();
  t.modal.Expect("frmLoad", [](QDialog& dialog) {
    Find<QLineEdit>(dialog, "txtActFile")->setText("animals.ZRC");
    Find<QAbstractButton>(dialog, "cmdOK")->click();
  });
  window->mnuLoad_Click();
  ASSERT_EQ(CurrentRecord(t.app).CardCount, 3);
  // The file holds the bare "dog.wav"; loading puts the stack's folder in front. Cards count from
  // 1.
  EXPECT_EQ(CurrentRecord(t.app).Sound[1][Side::Front], t.Dir() + "dog.wav");

  t.modal.Expect("frmEdit", [&t](QDialog& edit) {
    auto& e = static_cast<frmEdit&>(edit);
    // Columns count from 0 and cards from 1, so this shows card 2, "cat".
    e.lblCol_Click(1);
    auto* front = Find<CardTextEdit>(edit, "txtFront");
    front->SetCardText("a cat");
    Find<QLineEdit>(edit, "txtFrontWave")->setText("chat.wav");
    e.lblCol_Click(2);  // takes the changed text, shows card 3
    // Deletes the card now shown, "2^^3", which leaves two of the three.
    e.cmdDel_Click();
    ExpectFileDialog(t, "animals.ZRC", true);
    e.cmdEnd_Click();
  });
  window->mnuEdit_Click();
  EXPECT_EQ(lines(), (QStringList{"General", description, "dog dog.wav dog.bmp",
                                  "le chien^(masculine)  ", "a cat chat.wav ", "le chat  "}));
  EXPECT_EQ(CurrentRecord(t.app).CardCount, 2);
  EXPECT_EQ(ListEntries(*window), QStringList{"Animals"});
}

}  // namespace
