// The main window: start-up state, the command-line stack, the stack list,
// Remove, the Topic commands and help.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "core/StackTable.h"
#include "filedialog/frmLoad.h"
#include "main_test_support.h"
#include "platform/Profile.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"
#include "ui/ThreeD.h"

namespace {

// Menu items and their ribbon buttons that need a loaded stack; the two kinds are switched
// together.
const QStringList kStackCommands = {
    "mnuPrint",     "ssrPrint",      "mnuEdit",       "ssrEdit",       "mnuRemove",
    "ssrUnLoad",    "mnuRunItem(0)", "mnuRunItem(1)", "mnuRunItem(2)", "ssrAction(0)",
    "ssrAction(1)", "ssrAction(2)",  "ssrAction(3)"};
// Usable with or without a stack. mnuChangeTopic is in neither list because it depends on the
// current Topic, so tests check it by itself.
const QStringList kAlwaysEnabled = {
    "mnuCreate", "mnuDel",       "mnuLoad",   "ssrNew",   "ssrLoad",     "mnuTopicName(0)",
    "mnuUsing",  "mnuHlp_Index", "mnuMMHelp", "mnuAbout", "mnuAddTopic", "mnuDeleteTopic"};

// Checks both lists each time, so a change that switches off too much fails as surely as one that
// switches off too little. The name in the message tells which control was wrong.
void ExpectStackCommands(QWidget& window, bool enabled) {
  for (const QString& name : kStackCommands)
    EXPECT_EQ(Enabled(window, name), enabled) << name.toStdString();
  for (const QString& name : kAlwaysEnabled)
    EXPECT_TRUE(Enabled(window, name)) << name.toStdString();
}

QStringList ListEntries(QWidget& window) {
  QStringList entries;
  auto* list = Find<QComboBox>(window, "cboStacks");
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

QString PanelCaption(QWidget& window, const QString& name) {
  return Find<SSPanel>(window, name)->caption();
}

// Loads `fileName` from the test directory through the stack file dialog.
void LoadThroughDialog(TestApp& t, frmMain& window, const QString& fileName) {
  // The dialog opens in this directory, so the file name alone identifies the stack.
  t.app.StackFileName = t.Dir();
  t.modal.Expect("frmLoad", [fileName](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("txtActFile")->setText(fileName);
    dialog.findChild<QAbstractButton*>("cmdOK")->click();
  });
  window.mnuLoad_Click();
}

}  // namespace

TEST(MainWindowStart, WithoutStackListsNoneAndDisablesStackCommands) {
  TestApp t;
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;

  EXPECT_EQ(window.windowTitle(), "Zerrow 5.50");
  EXPECT_EQ(ListEntries(window), QStringList{"None"});
  // LastStack is the index of the last loaded stack, so -1 means an empty table. The "None" in the
  // list is a placeholder and does not count.
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_FALSE(Find<QComboBox>(window, "cboStacks")->isEditable());
  ExpectStackCommands(window, false);
  EXPECT_FALSE(Enabled(window, "mnuChangeTopic"));  // "General" is current
  EXPECT_EQ(Find<SSFrame>(window, "ssfFonts")->caption(), "General");
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "MS Sans Serif");
  EXPECT_EQ(PanelCaption(window, "sspBackFont"), "MS Sans Serif");
  // The first start writes the settings file with its one Topic.
  EXPECT_EQ(t.profile->GetString("TOPICS", "0", "", 21), "General");
  EXPECT_EQ(t.profile->GetString("General", "FRONTSIZE", "", 21), "8.25");
}

TEST(MainWindowStart, KeepsItsSizeButFollowsALongFontName) {
  TestApp t;
  WriteSettings(t, {"General", "Greek"}, {"MS Sans Serif", "A Font With A Very Long Name Indeed"});
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  window.show();
  // Lets the layout settle, so the size read below is the one the window keeps.
  QApplication::processEvents();
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  const QSize size = window.size();
  // Equal minimum and maximum fix the size, which is why the resize below has no effect.
  EXPECT_EQ(window.minimumSize(), size);
  EXPECT_EQ(window.maximumSize(), size);
  window.resize(size + QSize(300, 200));
  EXPECT_EQ(window.size(), size);
  // A Topic whose font name needs more room widens the window to show it whole.
  Find<QAction>(window, "mnuTopicName(1)")->trigger();
  // The widening follows through the event loop after the Topic changes, so the sizes cannot be
  // checked straight away.
  QTest::qWait(50);
  auto* panel = Find<SSPanel>(window, "sspFrontFont");
  EXPECT_EQ(panel->caption(), "A Font With A Very Long Name Indeed");
  // A panel at least as wide as its size hint has room for the whole name.
  EXPECT_GE(panel->width(), panel->sizeHint().width());
  EXPECT_GT(window.width(), size.width());
  // The window is fixed again at its new width, so the user still cannot stretch it.
  EXPECT_EQ(window.maximumSize(), window.size());
}

TEST(MainWindowStart, MenusCarryTheirCaptionsAndShortcuts) {
  TestApp t;
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  // Captions are compared with their "&" marks, so a moved access key fails too. The Alt+F4 of
  // mnuQuit is part of its caption text, spaces included.
  const std::pair<const char*, const char*> items[] = {{"mnuCreate", "&Create Cards..."},
                                                       {"mnuDel", "&Delete Cards..."},
                                                       {"mnuLoad", "&Load Cards..."},
                                                       {"mnuRemove", "&Remove Cards"},
                                                       {"mnuEdit", "&Edit Cards..."},
                                                       {"mnuPrint", "&Print Cards..."},
                                                       {"mnuQuit", "E&xit         Alt+F4"},
                                                       {"mnuRunItem(0)", "&Flasher..."},
                                                       {"mnuRunItem(1)", "S&peller..."},
                                                       {"mnuRunItem(2)", "&Chooser..."},
                                                       {"mnuTopicName(0)", "General"},
                                                       {"mnuAddTopic", "&Add Topic..."},
                                                       {"mnuDeleteTopic", "&Delete Topic..."},
                                                       {"mnuChangeTopic", "&Change Keys..."},
                                                       {"mnuChangeFont", "Change &Font..."},
                                                       {"mnuUsing", "&Using Help..."},
                                                       {"mnuHlp_Index", "&Index..."},
                                                       {"mnuMMHelp", "&Tool Bar..."},
                                                       {"mnuAbout", "&About..."}};
  for (const auto& [name, caption] : items) {
    auto* action = Find<QAction>(window, name);
    // Keeps a missing item from ending the run in a null access, so the rest of the table is still
    // checked.
    if (action) {
      EXPECT_EQ(action->text().toStdString(), caption) << name;
    }
  }
  QStringList menus;
  // Collected in bar order, so a menu out of place fails as well as a misnamed one.
  for (QAction* menu : window.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Run", "&Topics", "&Config", "&Help"}));
  EXPECT_EQ(Find<QAction>(window, "mnuRunItem(0)")->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_EQ(Find<QAction>(window, "mnuRunItem(1)")->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(Find<QAction>(window, "mnuRunItem(2)")->shortcut(), QKeySequence(Qt::Key_F8));
  // The order differs from the Run menu: Label1(1) is Chooser and Label1(2) Speller, while
  // mnuRunItem(1) is Speller and mnuRunItem(2) Chooser. An index from one cannot be used for the
  // other.
  const char* labels[] = {"Flasher", "Chooser", "Speller",    "Creater",  "Editer",
                          "Printer", "Topic",   "Front Font", "Back Font"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(Find<QLabel>(window, QString("Label1(%1)").arg(i))->text().toStdString(), labels[i]);
  EXPECT_EQ(Find<SSFrame>(window, "ssfCardsLoaded")->caption(), "Cards Loaded List");
}

TEST(MainWindowStart, CommandLineStackIsCurrentWithItsTopic) {
  TestApp t;
  WriteSettings(t, {"General", "French"}, {"Arial", "Courier New"});
  // No extension given: ".ZRC" is added.
  WriteStack(t, "verbs.ZRC", "French", 5);
  // The argument has no extension, and the file above is written as ".ZRC" in capitals because
  // that is what gets added; on a file system that tells case apart, "verbs.zrc" would not be
  // found.
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "verbs");
  frmMain& window = *mainWindow;

  // The list shows the file name without directory or extension and with a capital first letter:
  // "verbs" becomes "Verbs".
  EXPECT_EQ(ListEntries(window), QStringList{"Verbs"});
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(t.app.Stacks[0].CardCount, 5);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  // After a load just the directory is kept, and the next file dialog starts from it.
  EXPECT_EQ(t.app.StackFileName, t.Dir());
  EXPECT_EQ(Find<SSFrame>(window, "ssfFonts")->caption(), "French");
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "Courier New");
  EXPECT_TRUE(Find<QAction>(window, "mnuTopicName(1)")->isChecked());
  EXPECT_FALSE(Find<QAction>(window, "mnuTopicName(0)")->isChecked());
  EXPECT_TRUE(Enabled(window, "mnuChangeTopic"));
  ExpectStackCommands(window, true);

  // The stack file dialog opens in the stack's directory.
  t.modal.Expect("frmLoad", [&t](QDialog& dialog) {
    // Canonical paths are compared because the same directory may be spelled differently, for
    // instance with a trailing slash or through a symbolic link.
    EXPECT_EQ(QDir(static_cast<frmLoad&>(dialog).ListPath()).canonicalPath(),
              QDir(t.Dir()).canonicalPath());
    dialog.reject();
  });
  window.mnuLoad_Click();
}

TEST(MainWindowStart, CommandLineFileThatFailsGivesMessageAndEmptyTable) {
  // Every failure gives the same text; only the file name differs.
  const std::pair<const char*, const char*> cases[] = {
      {"nothere", "Error: File not found\nCan't load file: nothere.ZRC"},
      // Header lines only: the file is there but holds no card.
      {"broken.zrc", "Error: File not found\nCan't load file: broken.zrc"},
      // A directory where the file was expected.
      {"adir.zrc", "Error: File not found\nCan't load file: adir.zrc"},
  };
  for (const auto& [argument, message] : cases) {
    // A new TestApp for each case, since the start-up state is what is being tested.
    TestApp t;
    t.WriteFile("broken.zrc", "General\r\nNo cards\r\n");
    QDir(t.Dir()).mkdir("adir.zrc");
    // Expected before the window is opened, because the message comes up during start-up.
    // "nothere" is reported with the added extension; the other two names already have theirs and
    // stay as given.
    t.prompts.Expect(message, MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    const auto mainWindow = OpenMainWindow(t.app, t.Dir() + argument);
    frmMain& window = *mainWindow;
    EXPECT_EQ(ListEntries(window), QStringList{"None"}) << argument;
    EXPECT_EQ(t.app.LastStack, -1);
    // The current index stays 0 with an empty table, where entry 0 holds the "None" placeholder.
    // LastStack is therefore the value that tells whether a stack is loaded.
    EXPECT_EQ(t.app.CurrentStack, 0);
    ExpectStackCommands(window, false);
  }
}

TEST(MainWindowStart, UnreadableSettingsAreToldOnceAndNeverReplaced) {
  TestApp t;
  const QString path = t.profile->Path();
  // A directory at the settings path makes reading fail on any platform, with no need for file
  // permissions.
  ASSERT_TRUE(QDir().mkpath(path));  // not a file the program can read
  WriteStack(t, "verbs.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  frmMain& window = *mainWindow;
  // The program runs on the defaults, with the stack loaded.
  EXPECT_EQ(ListEntries(window), QStringList{"Verbs"});
  EXPECT_EQ(Find<SSFrame>(window, "ssfFonts")->caption(), "General");
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "MS Sans Serif");
  EXPECT_FALSE(t.prompts.Shown());  // not before the window is up
  // Expected after the window has opened, and shown once the event loop runs in the wait below. An
  // earlier message would have failed the check just above.
  t.prompts.Expect("The settings file\n" + path +
                       "\ncannot be read (Path/File access error).\n\nZerrow starts with its "
                       "standard settings, and settings will not be saved this session.",
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  QTest::qWait(20);
  t.prompts.ExpectAllShown();
  // Choosing a Topic again would write its missing fonts: refused, and not told twice.
  Find<QAction>(window, "mnuTopicName(0)")->trigger();
  QTest::qWait(20);
  EXPECT_TRUE(QFileInfo(path).isDir());
  // Still a directory and still empty, so the refused write neither replaced it nor left a file
  // inside.
  EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The stack is really loaded, with LastStack at 0, yet the commands stay off: the name "None"
// decides, not the number of stacks.
TEST(MainWindowStart, StackNamedNoneKeepsStackCommandsDisabled) {
  TestApp t;
  WriteStack(t, "none.zrc", "General", 2);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "none.zrc");
  frmMain& window = *mainWindow;
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(ListEntries(window), QStringList{"None"});
  ExpectStackCommands(window, false);
}

TEST(MainWindowStackList, ChoosingAStackOfAnotherTopicChangesTopicAndFonts) {
  TestApp t;
  WriteSettings(t, {"General", "French", "German"}, {"Arial", "Courier New", "Serif"});
  WriteStack(t, "verbs.zrc", "French", 4);
  WriteStack(t, "nouns.zrc", "French", 4);
  WriteStack(t, "zahlen.zrc", "German", 4);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  frmMain& window = *mainWindow;
  LoadThroughDialog(t, window, "nouns.zrc");
  LoadThroughDialog(t, window, "zahlen.zrc");
  // The checks below choose entries by index, so they mean nothing unless the three stacks are
  // listed in load order.
  ASSERT_EQ(ListEntries(window), QStringList({"Verbs", "Nouns", "Zahlen"}));
  EXPECT_EQ(t.app.CurrentStack, 2);
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "Serif");

  auto* list = Find<QComboBox>(window, "cboStacks");
  // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so the
  // signal is emitted by hand to stand in for the click.
  list->setCurrentIndex(0);
  emit list->activated(0);
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(Find<SSFrame>(window, "ssfFonts")->caption(), "French");
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "Courier New");
  EXPECT_TRUE(Find<QAction>(window, "mnuTopicName(1)")->isChecked());
  EXPECT_FALSE(Find<QAction>(window, "mnuTopicName(2)")->isChecked());

  // Same Topic: only the current stack changes; the fonts are not reread.
  t.profile->WriteString("French", "FRONTFONT", "Changed");
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(t.app.CurrentStack, 1);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "Courier New");
}

TEST(MainWindowStackList, LoadingAStackOfTheShownTopicRereadsItsFonts) {
  TestApp t;
  WriteSettings(t, {"General", "French"}, {"Arial", "Courier New"});
  WriteStack(t, "verbs.zrc", "French", 4);
  WriteStack(t, "nouns.zrc", "French", 4);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "verbs.zrc");
  frmMain& window = *mainWindow;
  // The same planted font as in the test above, with the opposite outcome: a load rereads the
  // Topic's fonts even when that Topic is already current, while a choice in the list does not.
  t.profile->WriteString("French", "FRONTFONT", "Changed");
  LoadThroughDialog(t, window, "nouns.zrc");
  EXPECT_EQ(t.app.CurrentStack, 1);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(t.app.FrontFontName, "Changed");
  EXPECT_EQ(PanelCaption(window, "sspFrontFont"), "Changed");
}

TEST(MainWindowStackList, FirstStackLoadedReplacesNone) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  LoadThroughDialog(t, window, "animals.zrc");
  // The new stack takes over entry 0, so "None" disappears instead of staying above it, and
  // LastStack goes from -1 to 0.
  EXPECT_EQ(ListEntries(window), QStringList{"Animals"});
  EXPECT_EQ(t.app.LastStack, 0);
  ExpectStackCommands(window, true);
}

TEST(MainWindowStackList, CancelledLoadLeavesListAndCurrentStack) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  t.modal.Expect("frmLoad", [](QDialog& dialog) {
    // The same dialog class serves several file commands, so its mode has to be checked to know
    // that Load opened it.
    EXPECT_EQ(static_cast<frmLoad&>(dialog).Mode(), FileDialogRole::Load);
    dialog.reject();
  });
  window.mnuLoad_Click();
  EXPECT_EQ(ListEntries(window), QStringList{"Animals"});
  EXPECT_EQ(t.app.CurrentStack, 0);
}

// The edit window renames the current entry when it saves under another name;
// the list follows the table once the window has closed.
TEST(MainWindowRemove, OnlyStackBringsBackNoneAndDisablesCommands) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  ExpectStackCommands(window, true);
  window.mnuRemove_Click();
  EXPECT_EQ(ListEntries(window), QStringList{"None"});
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_EQ(t.app.CurrentStack, 0);
  // The table never loses entry 0: removing its last stack turns that entry back into the
  // placeholder, named "None" and without cards.
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "None");
  EXPECT_EQ(t.app.Stacks[0].CardCount, 0);
  ExpectStackCommands(window, false);
}

TEST(MainWindowRemove, MiddleEntryMovesLaterOnesDownAndSelectsThePrevious) {
  TestApp t;
  WriteSettings(t, {"General", "French"});
  // The card counts 1, 2 and 3 differ so that an entry can be recognised after it has moved.
  WriteStack(t, "a.zrc", "General", 1);
  WriteStack(t, "b.zrc", "General", 2);
  WriteStack(t, "c.zrc", "French", 3);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "a.zrc");
  frmMain& window = *mainWindow;
  LoadThroughDialog(t, window, "b.zrc");
  LoadThroughDialog(t, window, "c.zrc");
  auto* list = Find<QComboBox>(window, "cboStacks");
  list->setCurrentIndex(1);
  emit list->activated(1);
  window.mnuRemove_Click();
  EXPECT_EQ(ListEntries(window), QStringList({"A", "C"}));
  EXPECT_EQ(t.app.LastStack, 1);
  // Entry 1 was removed, so the one before it, 0, becomes current, and the list box has to follow.
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(list->currentIndex(), 0);
  // The three cards are C's, which shows that the whole entry moved from index 2 to 1 and not just
  // its name in the list.
  EXPECT_EQ(t.app.Stacks[1].CardCount, 3);

  // Removing entry 0 of two leaves the former entry 1 current, with its Topic.
  window.mnuRemove_Click();
  EXPECT_EQ(ListEntries(window), QStringList({"C"}));
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(Find<SSFrame>(window, "ssfFonts")->caption(), "French");
}

TEST(MainWindowRemove, RibbonActsOnlyWhenItsValueTurnsTrue) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 3);
  const auto mainWindow = OpenMainWindow(t.app, t.Dir() + "animals.zrc");
  frmMain& window = *mainWindow;
  auto* unload = Find<SSRibbon>(window, "ssrUnLoad");
  // A ribbon also signals when it is released; acting on that too would remove a second stack with
  // one click.
  emit unload->Click(false);
  EXPECT_EQ(t.app.LastStack, 0);
  QTest::mouseClick(unload, Qt::LeftButton);
  EXPECT_EQ(t.app.LastStack, -1);
  // The button comes back up by itself, so the next click turns it on again and is acted upon.
  EXPECT_FALSE(unload->value());
}

TEST(MainWindowTopics, AddAtElevenTopicsAndDeleteWithOnlyGeneralRefuse) {
  {
    TestApp t;
    QStringList topics{"General"};
    for (int i = 1; i <= 10; ++i) topics << QString("Topic%1").arg(i);
    WriteSettings(t, topics);
    const auto mainWindow = OpenMainWindow(t.app);
    frmMain& window = *mainWindow;
    // Index 10 exists, so the menu is full: General and ten others. The "10" in the message leaves
    // General out.
    EXPECT_NE(window.findChild<QAction*>("mnuTopicName(10)"), nullptr);
    t.prompts.Expect("Cannot Add.  Maximum of 10 Topics", MsgButtons::OK, MsgIcon::Exclamation,
                     MsgResult::OK);
    window.mnuAddTopic_Click();  // the modal script fails on any dialog
  }
  {
    TestApp t;
    // No settings are written first, so General is the one Topic there is, and it cannot be
    // deleted.
    const auto mainWindow = OpenMainWindow(t.app);
    frmMain& window = *mainWindow;
    t.prompts.Expect("Nothing to Delete.", MsgButtons::OK, MsgIcon::Question, MsgResult::OK);
    window.mnuDeleteTopic_Click();
  }
}

TEST(MainWindowHelp, HelpItemsOpenTheirContexts) {
  TestApp t;
  std::vector<int> contexts;
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  // Replaces the help viewer with a recorder, so the contexts are checked without opening any
  // help.
  t.app.Hooks.ShowHelp = [&](int context) { contexts.push_back(context); };
  for (const char* name : {"mnuUsing", "mnuHlp_Index", "mnuMMHelp"})
    Find<QAction>(window, name)->trigger();
  // The order is that of the names in the loop, so each number is tied to its menu item: 0 to
  // mnuUsing, 256 to mnuHlp_Index and 259 to mnuMMHelp.
  EXPECT_EQ(contexts, (std::vector<int>{0, 256, 259}));
}

TEST(MainWindowHelp, AboutOpensTheAboutBox) {
  TestApp t;
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  // Accepts the box at once; it is modal, and the trigger below would otherwise not return.
  t.modal.Expect("frmAboutBox", [](QDialog& dialog) { dialog.accept(); });
  Find<QAction>(window, "mnuAbout")->trigger();
}

TEST(MainWindowActivation, RestoresTheNormalPointer) {
  TestApp t;
  const auto mainWindow = OpenMainWindow(t.app);
  frmMain& window = *mainWindow;
  // Set twice because Qt stacks override cursors: undoing one would leave the other showing, and
  // overrideCursor() is null only when the stack is empty.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEvent activate(QEvent::WindowActivate);
  // Sent directly to the window, so the test does not depend on the desktop giving it focus, and
  // the handler has finished when the call returns.
  QApplication::sendEvent(&window, &activate);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
