// The stack file dialog against real files in the test's own directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/StackTable.h"
#include "filedialog/frmLoad.h"
#include "support/Controls.h"
#include "support/TestApp.h"
#include "support/Unprivileged.h"
#include "ui/Window.h"

namespace {

// Drives the stack file dialog through its four roles, load, delete, save new and save edited,
// with real files in a directory made for the test. A test writes files, announces the prompts and
// inner dialogs it expects, opens the dialog in a role, types or picks a name and presses OK. It
// then looks at the dialog, the stacks in t.app and the files on disk. Expectations have to be set
// before the step that raises them, because they are answered while it runs. Cases that rest on
// file permissions run through RunUnprivileged.
const QString kNotFound = QStringLiteral("The file was not found.");
const QString kNoCards = QStringLiteral("No Cards in file.");
// The same message answers a name holding a null character and a name that is too long.
const QString kBadName = QStringLiteral(
    "Only 8 letters are allowed for the file name.\nYour file specification was invalid.");
const QString kOverwrite =
    QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)");

// Pads the description to the 64 characters of its line in the file; a longer one is not cut.
QByteArray Description(const QByteArray& text) { return text.leftJustified(64, ' '); }

// A stack file of the Topic "General" with the given front/back pairs.
QByteArray StackBytes(const QByteArray& description, const QList<QByteArray>& sides) {
  // The Topic line comes first, then the description, then a line for each side, front and back by
  // turns. A side without media ends in two blanks, as in the file the save test expects. An odd
  // number of sides leaves half a card.
  QByteArray bytes = "General\r\n" + Description(description) + "\r\n";
  for (const QByteArray& side : sides) bytes += side + "  \r\n";
  return bytes;
}

class LoadDialog : public ::testing::Test {
 protected:
  // An accepted load leaves the wait cursor on for the whole application, which must not last into
  // the next test.
  void TearDown() override { RestoreNormalCursor(); }

  frmLoad& Open(FileDialogRole mode) {
    // A second Open in the same test replaces the dialog, while the stacks and settings in t.app
    // stay as the first one left them.
    dialog = std::make_unique<frmLoad>(t.app, mode);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }
  QLineEdit* ActFile() { return Find<QLineEdit>(*dialog, "txtActFile"); }
  // Gives the names in the order shown, so comparing with a list checks the sorting too.
  QStringList Files() {
    QStringList names;
    auto* list = Find<QListWidget>(*dialog, "filStack");
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }
  // Only fills the box. Nothing is looked up until the test presses OK or Description.
  void Type(const QString& text) { ActFile()->setText(text); }
  // Clicks the row as a user would, so that the list's own signals fill the name box. A name that
  // is missing or doubled ends this helper, but not the test that called it.
  void Pick(const QString& file) {
    auto* list = Find<QListWidget>(*dialog, "filStack");
    const auto found = list->findItems(file, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << file.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[0]).center());
  }
  // Must come before the action that fails, as the prompt is answered while that action runs.
  void ExpectError(const QString& text) {
    t.prompts.Expect(text, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK, kErrorTitle);
  }
  // A current stack of two cards, as the create window leaves it.
  void MakeCurrentStack(const QString& name) {
    // Adds an entry to the table; the reference below is to the record that is current after that.
    AddStackEntry(t.app);
    StackRecord& record = CurrentRecord(t.app);
    record.SetName(name);
    // Cards count from 1 in the record, so two cards use places 1 and 2.
    record.Text[1][Side::Front] = QStringLiteral("dog");
    record.Text[1][Side::Back] = QStringLiteral("chien");
    record.Text[2][Side::Front] = QStringLiteral("cat");
    record.Text[2][Side::Back] = QStringLiteral("chat");
    record.CardCount = 2;
  }

  // Declared before the dialog so that it outlives it: the dialog is built on t.app.
  TestApp t;
  std::unique_ptr<frmLoad> dialog;
};

TEST_F(LoadDialog, EachRoleSetsCaptionsPatternTextAndDescriptionButton) {
  // The content is no stack, which does not matter here: the test looks at names and opens no
  // file.
  t.WriteFile(QStringLiteral("a.zrc"), "x");
  t.WriteFile(QStringLiteral("b.ZRS"), "x");
  struct Case {
    FileDialogRole mode;
    QString caption, select, pattern, text;
    bool desc;
  };
  // The save roles list only .ZRC files. Delete starts with an empty name box though it has a
  // pattern, and an edited stack is offered its own name with the extension.
  const Case cases[] = {
      {FileDialogRole::Load, "Load Stack of Cards", "Select &File:", "*.ZR?", "*.ZR?", true},
      {FileDialogRole::Delete, "Delete Card Stack", "Delete &File:", "*.ZR?", "", true},
      {FileDialogRole::SaveNew, "Save Stack of Cards", "Save &File:", "*.ZRC", "*.ZRC", false},
      {FileDialogRole::SaveEdited, "Save Stack of Cards", "Save &File:", "*.ZRC", "Spanish.ZRC",
       false},
  };
  MakeCurrentStack(QStringLiteral("Spanish"));
  for (const Case& c : cases) {
    Open(c.mode);
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_EQ(Find<QLabel>(*dialog, "lblSelectCaption")->text(), c.select);
    EXPECT_EQ(dialog->Pattern(), c.pattern);
    EXPECT_EQ(ActFile()->text(), c.text);
    EXPECT_EQ(Find<QPushButton>(*dialog, "cmdDesc")->isEnabled(), c.desc);
    EXPECT_EQ(dialog->ListPath(), t.dir.path());
    // The file b.ZRS fits "*.ZR?" but not "*.ZRC", so the save roles do not show it.
    EXPECT_EQ(Files(),
              c.pattern == "*.ZRC" ? QStringList{"a.zrc"} : (QStringList{"a.zrc", "b.ZRS"}));
    EXPECT_FALSE(dialog->IsTall());
  }
}

TEST_F(LoadDialog, OpensInTheCurrentDirectoryWhenTheLastOneIsGone) {
  // Despite its name, this setting holds a folder: the one used last.
  t.app.StackFileName = t.Path(QStringLiteral("removed"));
  Open(FileDialogRole::Load);
  EXPECT_EQ(dialog->ListPath(), QDir::cleanPath(QDir::currentPath()));
}

// An edited stack is saved where its file is, whatever folder was used last;
// the other roles, and a stack whose folder is unknown or gone, open in the
// last folder used.
TEST_F(LoadDialog, AnEditedStackIsSavedInItsOwnFolder) {
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("own"));
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("last"));
  const QString own = t.Path("own");
  const QString last = t.Path("last");
  t.WriteFile("own/spanish.zrc", StackBytes("S", {"a", "b"}));
  // With its folder there, the edited stack is offered the file as spelled on disk, "spanish.zrc".
  // With the folder gone or unknown, the name is built from the stack's own, "Spanish.ZRC".
  const struct {
    FileDialogRole mode;
    QString directory;  // the stack's own
    QString opens;
    QString text;
  } cases[] = {
      {FileDialogRole::SaveEdited, own + "/", own, "spanish.zrc"},
      {FileDialogRole::SaveEdited, t.Path("gone/"), last, "Spanish.ZRC"},
      {FileDialogRole::SaveEdited, "", last, "Spanish.ZRC"},
      {FileDialogRole::Load, own + "/", last, "*.ZR?"},
      {FileDialogRole::Delete, own + "/", last, ""},
  };
  MakeCurrentStack(QStringLiteral("Spanish"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory.toStdString());
    // Set again for every row, so that no row depends on the one before.
    t.app.StackFileName = last;
    CurrentRecord(t.app).Directory = c.directory;
    Open(c.mode);
    EXPECT_EQ(dialog->ListPath(), c.opens);
    EXPECT_EQ(ActFile()->text(), c.text);
  }
}

TEST_F(LoadDialog, OkWithAPatternFiltersCaseBlindAndLoadsNothing) {
  // The same name in two spellings, so a pattern in either case has to find both files.
  t.WriteFile(QStringLiteral("spanish.zrc"), StackBytes("S", {"a", "b"}));
  t.WriteFile(QStringLiteral("SPANISH.ZRC"), StackBytes("S", {"a", "b"}));
  t.WriteFile(QStringLiteral("old.zrs"), "[Trevanix]\r\nQ1=a\r\nA1=b\r\n");
  Open(FileDialogRole::Load);
  EXPECT_EQ(Files(), (QStringList{"old.zrs", "SPANISH.ZRC", "spanish.zrc"}));
  // The second pattern is in capitals but has to find old.zrs.
  for (const QString& pattern : {QStringLiteral("*.zrc"), QStringLiteral("OLD.ZR?")}) {
    Type(pattern);
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->Pattern(), pattern);
    EXPECT_TRUE(dialog->isVisible());
    // The pattern stays selected, so the next thing typed replaces it.
    EXPECT_EQ(ActFile()->selectedText(), pattern);
  }
  EXPECT_EQ(Files(), QStringList{"old.zrs"});
  // The index of the last stack in the table; -1 means that none was loaded.
  EXPECT_EQ(t.app.LastStack, -1);
}

TEST_F(LoadDialog, TypedDirectoryMovesTheListsWithoutAnError) {
  QDir(t.dir.path()).mkpath(QStringLiteral("sub/deeper"));
  t.WriteFile(QStringLiteral("sub/s.zrc"), StackBytes("S", {"a", "b"}));
  const QString sub = t.dir.path() + QStringLiteral("/sub");
  // One dialog goes through all rows, so their order matters: a relative name counts from the
  // folder the row before led to. "sub" goes down, ".." comes back up, the full path goes down
  // again, and "deeper/.." stays in sub.
  const struct {
    QString typed;
    QString path;
  } cases[] = {{"sub", sub}, {"..", t.dir.path()}, {sub + "/", sub}, {"deeper/..", sub}};
  Open(FileDialogRole::Load);
  for (const auto& c : cases) {
    Type(c.typed);
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->ListPath(), c.path) << c.typed.toStdString();
    // After a move the box shows the new folder together with the pattern still in force.
    EXPECT_EQ(ActFile()->text(), c.path + "/*.ZR?");
    EXPECT_TRUE(dialog->isVisible());
  }
  EXPECT_EQ(Files(), QStringList{"s.zrc"});
  auto* tree = Find<QTreeWidget>(*dialog, "dirDirectory");
  // The tree has to follow a typed folder, with the subdirectories of the new one below it.
  EXPECT_EQ(tree->currentItem()->text(0), "sub");
  ASSERT_EQ(tree->currentItem()->childCount(), 1);
  EXPECT_EQ(tree->currentItem()->child(0)->text(0), "deeper");
  EXPECT_EQ(t.app.LastStack, -1);
}

TEST_F(LoadDialog, LoadingNamesTheStackAndOkRemembersTheDirectoryButDoubleClickDoesNot) {
  QDir(t.dir.path()).mkdir(QStringLiteral("sub"));
  t.WriteFile(QStringLiteral("sub/spanish.zrc"), StackBytes("Verbs", {"dog", "chien"}));
  const QString sub = t.dir.path() + QStringLiteral("/sub");
  // The OK pass comes first, then the double click, each starting from the top folder.
  for (const bool doubleClick : {false, true}) {
    t.app.StackFileName = t.dir.path();
    Open(FileDialogRole::Load);
    // A typed folder only moves the lists. The file is then picked from there, so its folder
    // differs from the one remembered so far.
    Type(QStringLiteral("sub"));
    dialog->cmdOK_Click();
    Pick(QStringLiteral("spanish.zrc"));
    EXPECT_EQ(ActFile()->text(), "spanish.zrc");
    if (doubleClick) {
      dialog->filStack_DblClick();
    } else {
      dialog->cmdOK_Click();
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The stack is named after its file, without the extension and with a capital first letter.
    EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "Spanish");
    EXPECT_EQ(CurrentRecord(t.app).Text[1][Side::Back], "chien");
    // OK stores the folder of the loaded file; a double click leaves the setting at the top
    // folder.
    EXPECT_EQ(t.app.StackFileName, doubleClick ? t.dir.path() : sub);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Taken off here so that the second pass tests the cursor its own load sets.
    RestoreNormalCursor();
  }
  // The same file loaded twice makes two entries, at 0 and 1.
  EXPECT_EQ(t.app.LastStack, 1);
}

TEST_F(LoadDialog, TypedPathToAFileLoadsItFromThatDirectory) {
  QDir(t.dir.path()).mkdir(QStringLiteral("sub"));
  t.WriteFile(QStringLiteral("sub/french.zrc"), StackBytes("F", {"un", "one"}));
  // A path from the listed folder and a full path must lead to the same file and the same
  // remembered folder.
  for (const QString& typed :
       {QStringLiteral("sub/french.zrc"), t.dir.path() + QStringLiteral("/sub/french.zrc")}) {
    t.app.StackFileName = t.dir.path();
    Open(FileDialogRole::Load);
    Type(typed);
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << typed.toStdString();
    EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "French");
    EXPECT_EQ(t.app.StackFileName, t.dir.path() + "/sub");
  }
}

TEST_F(LoadDialog, FailedLoadsReportAndLeaveEverythingAsItWas) {
  // A header without a single side is a file with no cards.
  t.WriteFile(QStringLiteral("header.zrc"), "General\r\n" + Description("Only a header") + "\r\n");
  // One side is only half a card, so this file has no whole card either.
  t.WriteFile(QStringLiteral("odd.zrc"), StackBytes("Odd", {"front"}));
  t.WriteFile(QStringLiteral("plain.txt"), "x");
  QDir(t.dir.path()).mkdir(QStringLiteral("dir.zrc"));
  // 260 characters, more than a single file name may have.
  const QString longName = QString(256, QLatin1Char('x')) + QStringLiteral(".zrc");
  const struct {
    QString typed;
    QString message;
  } cases[] = {
      {"nothere.zrc", kNotFound},
      {"header.zrc", kNoCards},
      {"odd.zrc", kNoCards},
      {"missing/x.zrc", "Path not found"},
      {"plain.txt/x.zrc", "Path not found"},
      {QStringLiteral("bad") + QChar(0) + QStringLiteral(".zrc"), kBadName},
      {longName, kBadName},
  };
  // The messages are announced in the order of the rows, which is the order in which the loop
  // below raises them.
  for (const auto& c : cases) ExpectError(c.message);
  Open(FileDialogRole::Load);
  const QStringList before = Files();
  // One dialog takes every failure in turn, which also shows that it can still be used after each.
  for (const auto& c : cases) {
    Type(c.typed);
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->isVisible()) << c.typed.toStdString();
    EXPECT_EQ(dialog->ListPath(), t.dir.path());
    EXPECT_EQ(t.app.LastStack, -1);
  }
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(t.prompts.Done());
}

TEST_F(LoadDialog, FileWithoutReadPermissionReportsAndLoadsNothing) {
  const QString path = t.WriteFile(QStringLiteral("locked.zrc"), StackBytes("L", {"a", "b"}));
  RunUnprivileged(
      t,
      [&] {
        // The owner may write but not read, so the file is listed and fails only when it is
        // opened.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        ExpectError(QStringLiteral("Permission denied"));
        Open(FileDialogRole::Load);
        Type(QStringLiteral("locked.zrc"));
        dialog->cmdOK_Click();
        // The failed load leaves the dialog open for another choice.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(t.app.LastStack, -1);
      },
      ChildUses::Widgets);
}

TEST_F(LoadDialog, DirectoryThatCannotBeReadReportsAndKeepsTheLists) {
  QDir(t.dir.path()).mkdir(QStringLiteral("locked"));
  const QString locked = t.Path(QStringLiteral("locked"));
  RunUnprivileged(
      t,
      [&] {
        QFile::setPermissions(locked, QFileDevice::Permissions());
        // Two refusals are expected: one for the typed name, one for the directory list.
        ExpectError(QStringLiteral("Permission denied"));
        ExpectError(QStringLiteral("Permission denied"));
        Open(FileDialogRole::Load);
        Type(QStringLiteral("locked"));
        dialog->cmdOK_Click();
        EXPECT_EQ(dialog->ListPath(), t.dir.path());
        // The same through the directory list.
        auto* tree = Find<QTreeWidget>(*dialog, "dirDirectory");
        // The folder is listed although it cannot be opened, so the search finds it; the index
        // relies on that.
        QTreeWidgetItem* item =
            tree->findItems(QStringLiteral("locked"), Qt::MatchExactly | Qt::MatchRecursive)[0];
        // Selecting the row is not yet a move; Enter is what tries to go in.
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_EQ(dialog->ListPath(), t.dir.path());
        EXPECT_TRUE(dialog->isVisible());
        // Access is given back so that the test's directory can be cleared away afterwards.
        QFile::setPermissions(
            locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      },
      ChildUses::Widgets);
}

TEST_F(LoadDialog, DeleteAsksAndYesRemovesTheFileWhileNoKeepsIt) {
  // No comes first and must leave the file. The file is written again on each pass, so neither
  // depends on the other.
  for (const bool yes : {false, true}) {
    const QString path = t.WriteFile(QStringLiteral("old.zrc"), StackBytes("O", {"a", "b"}));
    // The question names the full path, so the user sees which file is meant.
    t.prompts.Expect(QStringLiteral("Delete ") + t.Dir() + QStringLiteral("old.zrc\nAre you sure?"),
                     MsgButtons::YesNo, MsgIcon::Question, yes ? MsgResult::Yes : MsgResult::No);
    Open(FileDialogRole::Delete);
    Pick(QStringLiteral("old.zrc"));
    dialog->cmdOK_Click();
    // File and dialog go together: Yes removes the one and closes the other, No keeps both.
    EXPECT_EQ(QFile::exists(path), !yes);
    EXPECT_EQ(dialog->isVisible(), !yes);
    if (!yes) {
      // The name is cleared after No, so another OK does not ask about the same file again.
      EXPECT_EQ(ActFile()->text(), "");
    }
  }
}

TEST_F(LoadDialog, DeletingAMissingFileSaysSo) {
  // No question is expected first: a missing file is reported without asking for consent.
  ExpectError(kNotFound);
  Open(FileDialogRole::Delete);
  Type(QStringLiteral("gone.zrc"));
  dialog->cmdOK_Click();
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LoadDialog, SavingANewStackAsksForItsDescriptionAndAppendsTheExtension) {
  // The stack has no name yet; it gets one from the file it is saved to.
  MakeCurrentStack(QString());
  // The description dialog opens inside the call to cmdOK_Click, so its answers have to be ready
  // before that.
  t.modal.Expect(QStringLiteral("frmDesc"), [](QDialog& desc) {
    desc.findChild<QLineEdit*>(QStringLiteral("txtDesc"))->setText(QStringLiteral("Animals"));
    desc.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  Open(FileDialogRole::SaveNew);
  Type(QStringLiteral("verbs"));
  dialog->cmdOK_Click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // The whole file is compared: Topic, padded description, then front and back of both cards, each
  // ending in two blanks. ".ZRC" was added to the typed "verbs".
  EXPECT_EQ(TestApp::ReadBytes(t.Path(QStringLiteral("verbs.ZRC"))),
            "General\r\n" + Description("Animals") + "\r\ndog  \r\nchien  \r\ncat  \r\nchat  \r\n");
  // Taken from the file name, with a capital first letter.
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "Verbs");
}

TEST_F(LoadDialog, DecliningToOverwriteKeepsTheOldFileAndTheDialog) {
  const QByteArray old = StackBytes("Old one", {"x", "y"});
  const QString path = t.WriteFile(QStringLiteral("Verbs.ZRC"), old);
  MakeCurrentStack(QStringLiteral("Verbs"));
  // Expected only once: the new stack is asked for a description, the edited one below is not.
  t.modal.Expect(QStringLiteral("frmDesc"), [](QDialog& desc) {
    desc.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  // Announced twice, once for each save role.
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::Cancel);
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::Cancel);
  Open(FileDialogRole::SaveNew);
  Type(QStringLiteral("Verbs"));
  dialog->cmdOK_Click();
  EXPECT_TRUE(dialog->isVisible());
  // The edited stack's save asks the same; its pre-set name needs no typing.
  Open(FileDialogRole::SaveEdited);
  EXPECT_EQ(ActFile()->text(), "Verbs.ZRC");
  dialog->cmdOK_Click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(TestApp::ReadBytes(path), old);
  // A declined save must leave no file behind for a caller to take.
  EXPECT_EQ(dialog->TakeFileNumber(), nullptr);
  QStringList left = QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden);
  // The settings file is set aside. What remains shows that the declined saves left no
  // half-written file, hidden ones included.
  left.removeAll(QStringLiteral("ZRWSETUP.INI"));
  EXPECT_EQ(left, QStringList{"Verbs.ZRC"});
}

// A save renames its new file over the old one: a FIFO or a device there is
// refused with a message before anything is written, in both save roles.
TEST_F(LoadDialog, ASaveOverAFileThatIsNoRegularFileIsRefused) {
  const QString pipe = t.Path(QStringLiteral("Verbs.ZRC"));
  // A FIFO has a name in the directory like any file, but opening it could wait for a partner
  // without end.
  ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  MakeCurrentStack(QStringLiteral("Verbs"));
  const QString refused = pipe + QStringLiteral(
                                     "\nis not a regular file and cannot hold a stack.\n"
                                     "Choose another name.");
  for (const FileDialogRole role : {FileDialogRole::SaveNew, FileDialogRole::SaveEdited}) {
    SCOPED_TRACE(static_cast<int>(role));
    // Only the new stack is asked for a description, so only that pass may expect the dialog.
    if (role == FileDialogRole::SaveNew)
      t.modal.Expect(QStringLiteral("frmDesc"), [](QDialog& desc) {
        desc.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
      });
    ExpectError(refused);
    Open(role);
    Type(QStringLiteral("Verbs.ZRC"));
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->TakeFileNumber(), nullptr);
    struct stat target {};
    // This asks for the file's type without opening it. It must still be a FIFO, which shows that
    // no new file was renamed over it.
    ASSERT_EQ(stat(pipe.toLocal8Bit().constData(), &target), 0);
    EXPECT_TRUE(S_ISFIFO(target.st_mode));
    EXPECT_EQ(CurrentRecord(t.app).Directory, QString()) << "the stack has no file yet";
  }
}

TEST_F(LoadDialog, NamesTheFileSystemRefusesAreReportedAndNothingIsWritten) {
  MakeCurrentStack(QString());
  // Legal as typed, too long once ".ZRC" is added: the save itself fails.
  const QString longName(252, QLatin1Char('v'));
  // Announced once although three names are tried.
  t.modal.Expect(QStringLiteral("frmDesc"), [](QDialog& desc) {
    desc.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  // In the order of the names below: too long, null character, missing folder.
  ExpectError(kBadName);
  ExpectError(kBadName);
  ExpectError(QStringLiteral("Path not found"));
  Open(FileDialogRole::SaveNew);
  // The first name is 252 letters; with ".ZRC" that makes 256, one over the usual limit of 255
  // bytes for a name.
  for (const QString& typed : {longName, QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                               QStringLiteral("gone/verbs")}) {
    Type(typed);
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->isVisible());
  }
  // Hidden files are listed too, so a leftover of a failed save would show.
  QStringList left = QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden);
  left.removeAll(QStringLiteral("ZRWSETUP.INI"));
  EXPECT_EQ(left, QStringList());
}

TEST_F(LoadDialog, ReadOnlyDirectoryRefusesDeleteAndSave) {
  QDir(t.dir.path()).mkdir(QStringLiteral("ro"));
  const QString ro = t.Path(QStringLiteral("ro"));
  // Written while the folder still allows it; the permissions are taken away below.
  const QString path = t.WriteFile(QStringLiteral("ro/old.zrc"), StackBytes("O", {"a", "b"}));
  RunUnprivileged(
      t,
      [&] {
        // The folder can be listed and entered but not written. Removing or creating a file needs
        // write permission on the folder, whatever the file itself allows.
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        t.app.StackFileName = ro;
        t.prompts.Expect(QStringLiteral("Delete ") + ro + QStringLiteral("/old.zrc\nAre you sure?"),
                         MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes);
        // Comes after the question: the user has agreed, and only the removal itself fails.
        ExpectError(QStringLiteral("Permission denied"));
        Open(FileDialogRole::Delete);
        Pick(QStringLiteral("old.zrc"));
        dialog->cmdOK_Click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(QFile::exists(path));
        // The new stack has no folder of its own, so the dialog opens in the last one used, the
        // read-only one.
        MakeCurrentStack(QStringLiteral("New"));
        ExpectError(QStringLiteral("Permission denied"));
        Open(FileDialogRole::SaveEdited);
        dialog->cmdOK_Click();
        EXPECT_TRUE(dialog->isVisible());
        // Neither the stack nor a temporary file was left by the save, and the old file is still
        // there.
        EXPECT_EQ(QDir(ro).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zrc"});
        QFile::setPermissions(
            ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      },
      ChildUses::Widgets);
}

TEST_F(LoadDialog, DescriptionShowsTheHeaderOfAFileWithoutLoadingIt) {
  t.WriteFile(QStringLiteral("stack.zrc"), StackBytes("Animal sounds", {"a", "b"}));
  // In a .zrs file the line before the section is the description; there is no Topic.
  t.WriteFile(QStringLiteral("verbs.zrs"), "My verbs\r\n[Trevanix]\r\nQ1=a\r\nA1=b\r\n");
  // Without such a line a fixed text stands in for the description. The section name is written in
  // capitals here and must be recognised all the same.
  t.WriteFile(QStringLiteral("plain.zrs"), "[TREVANIX]\r\nQ1=a\r\nA1=b\r\n");
  const struct {
    QString file, topic, description;
  } cases[] = {
      {"stack.zrc", "General", "Animal sounds"},
      {"verbs.zrs", "", "My verbs"},
      {"plain.zrs", "", "Trevanix Card Set"},
  };
  // A text that no file here has, so it would show if reading a header touched the current stack.
  CurrentRecord(t.app).Description = QString(64, QLatin1Char('k'));
  Open(FileDialogRole::Load);
  for (const auto& c : cases) {
    // The dialog stays tall from the first row on; the next ones have to replace the texts it
    // shows.
    Pick(c.file);
    dialog->cmdDesc_Click();
    EXPECT_TRUE(dialog->IsTall()) << c.file.toStdString();
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtTopic")->text(), c.topic);
    // The box shows the description with the padding of its line in the file.
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtDesc")->text(), c.description.leftJustified(64, ' '));
  }
  EXPECT_EQ(CurrentRecord(t.app).Description, QString(64, QLatin1Char('k')));
  EXPECT_EQ(t.app.LastStack, -1);
}

TEST_F(LoadDialog, DescriptionFailureReportsAndARemoteTypedPatternIsUndone) {
  t.WriteFile(QStringLiteral("a.zrc"), "x");
  // One for each press of Description below.
  ExpectError(kNotFound);
  ExpectError(kNotFound);
  Open(FileDialogRole::Load);
  // Unchanged text: the pattern is looked up as a file name.
  dialog->cmdDesc_Click();
  EXPECT_EQ(dialog->Pattern(), "*.ZR?");
  // A changed text this time, and again no file of that name.
  Type(QStringLiteral("*.ZRS"));
  dialog->cmdDesc_Click();
  EXPECT_EQ(dialog->Pattern(), "*.ZR?");
  // With "*.ZRS" in force the list would be empty, so a.zrc shows that the old pattern is back in
  // the list as well.
  EXPECT_EQ(Files(), QStringList{"a.zrc"});
  EXPECT_FALSE(dialog->IsTall());
}

TEST_F(LoadDialog, TallDialogShrinksWhenTheFocusLeavesDescription) {
  t.WriteFile(QStringLiteral("stack.zrc"), StackBytes("Animal sounds", {"a", "b"}));
  Open(FileDialogRole::Load);
  // The dialog reacts to the focus moving, and the focus counts only in an active window.
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // Taken before the dialog grows, to check that it returns to exactly this height.
  const int normal = dialog->height();
  Pick(QStringLiteral("stack.zrc"));
  // A real click, because it gives the button the focus that has to leave it later; calling
  // cmdDesc_Click would not.
  QTest::mouseClick(Find<QPushButton>(*dialog, "cmdDesc"), Qt::LeftButton);
  EXPECT_TRUE(dialog->IsTall());
  EXPECT_GT(dialog->height(), normal);
  EXPECT_TRUE(Find<QWidget>(*dialog, "sspDesc")->isVisible());
  // The click moves the focus to the list, and that alone shrinks the dialog.
  Pick(QStringLiteral("stack.zrc"));
  EXPECT_FALSE(dialog->IsTall());
  EXPECT_EQ(dialog->height(), normal);
  EXPECT_FALSE(Find<QWidget>(*dialog, "sspDesc")->isVisible());
}

TEST_F(LoadDialog, TheListsWorkWithTheKeyboardAlone) {
  QDir(t.dir.path()).mkdir(QStringLiteral("sub"));
  t.WriteFile(QStringLiteral("sub/a.zrc"), StackBytes("A", {"a", "b"}));
  t.WriteFile(QStringLiteral("sub/b.zrc"), StackBytes("B", {"c", "d"}));
  Open(FileDialogRole::Load);
  // Without an active window there is no focus widget to send the keys to.
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // The name box has the focus when the dialog opens.
  EXPECT_EQ(QApplication::focusWidget(), ActFile());
  ActFile()->setFocus();
  auto* tree = Find<QTreeWidget>(*dialog, "dirDirectory");
  auto* files = Find<QListWidget>(*dialog, "filStack");
  // Tab order: name, Description, files, drive, directories.
  for (const char* next : {"cmdDesc", "filStack", "drvDrives", "dirDirectory"}) {
    // Each Tab goes to the widget that has the focus at that moment, so the loop walks the chain
    // from one to the next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
  }
  // Access keys; the two captions with F take turns.
  QTest::keyClick(dialog.get(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), tree);
  // Which of the two comes first is left open; two presses have to reach both, so the pair is
  // compared as a set.
  QTest::keyClick(dialog.get(), Qt::Key_F, Qt::AltModifier);
  const QWidget* first = QApplication::focusWidget();
  QTest::keyClick(dialog.get(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ((QSet<const QWidget*>{first, QApplication::focusWidget()}),
            (QSet<const QWidget*>{ActFile(), files}));
  tree->setFocus();
  // Down from the current directory reaches its subdirectory; Enter goes in.
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(tree->currentItem()->text(0), "sub");
  // Enter in the tree changes the folder and must not press OK, so the dialog stays open.
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_EQ(dialog->ListPath(), t.dir.path() + "/sub");
  EXPECT_TRUE(dialog->isVisible());
  files->setFocus();
  // The first Down lands on a.zrc and the second on b.zrc, and the name box follows.
  QTest::keyClick(files, Qt::Key_Down);
  QTest::keyClick(files, Qt::Key_Down);
  EXPECT_EQ(ActFile()->text(), "b.zrc");
  // Enter in the file list loads the file and closes the dialog, unlike Enter in the tree.
  QTest::keyClick(files, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "B");
  // The first stack loaded takes place 0; moving into the folder loaded nothing.
  EXPECT_EQ(t.app.LastStack, 0);
}

TEST_F(LoadDialog, HelpOpensTheDialogsTopic) {
  // No topic has this number, so a hook that was not called shows as a failure.
  int shown = -1;
  t.app.Hooks.ShowHelp = [&shown](int context) { shown = context; };
  Open(FileDialogRole::Load);
  // Triggers the menu's action directly, so the test needs neither an open menu nor the focus.
  dialog->findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
  EXPECT_EQ(shown, 265);
}

}  // namespace
