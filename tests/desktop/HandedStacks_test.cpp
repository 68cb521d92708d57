// Stacks that later starts hand to the running program: loaded one after the
// other as the command-line stack is, never under a modal window, and a file
// that cannot be read gives the command line's message and changes nothing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <memory>

#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "support/TestApp.h"

namespace {

// The entries of the window's stack list in their order. If the box is not found the list is
// empty, so a check fails with a message instead of crashing.
QStringList ListedStacks(frmMain& window) {
  auto* list = window.findChild<QComboBox*>(QStringLiteral("cboStacks"));
  QStringList items;
  for (int i = 0; list && i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Runs the main window inside the test over a TestApp, with stacks handed in through the
// SingleInstance signal. The order of the members matters: `instance` takes its socket path from
// `t`, so `t` must be built first and destroyed last.
class HandedStacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ::StartProgram(t.app, QString(), mainWindow);
    AcceptHandedStacks(instance, mainWindow);
    // The window may not exist yet when StartProgram returns, so the pointer is tested before it
    // is used, while the event loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow && mainWindow->isVisible(); }, 5000));
  }
  // The window goes while the application state and the instance it was connected to still exist.
  void TearDown() override { mainWindow.reset(); }

  // Writes a stack of one card: Topic line, description filled to 64 characters, then front and
  // back. The list shows the stack by its file name, so birds.zrc appears as "Birds".
  QString Stack(const QString& name, const QByteArray& front) {
    return t.WriteFile(name, "General\r\n" + QByteArray("Animals").leftJustified(64, ' ') + "\r\n" +
                                 front + "  \r\nback  \r\n");
  }
  // Emits the signal directly, so these tests need neither a second process nor a connection.
  void Hand(const QString& path) { Q_EMIT instance.StackReceived(path); }

  TestApp t;
  SingleInstance instance{t.Path(QStringLiteral("socket"))};
  std::unique_ptr<frmMain> mainWindow;
};

TEST_F(HandedStacks, WaitUntilTheModalWindowClosesThenLoadInTheirOrder) {
  const QString first = Stack(QStringLiteral("birds.zrc"), "owl");
  const QString second = Stack(QStringLiteral("fish.zrc"), "trout");

  QDialog dialog(mainWindow.get());
  dialog.setModal(true);
  // show() returns at once, where exec() would hold the test until the dialog closed.
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  Hand(first);
  Hand(second);
  // The event loop runs meanwhile, so a load that did not wait for the dialog would have time to
  // appear in the list.
  QTest::qWait(400);
  EXPECT_EQ(ListedStacks(*mainWindow), QStringList{QStringLiteral("None")})
      << "a stack was loaded under the modal window";

  dialog.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListedStacks(*mainWindow).size() == 2; }, 5000))
      << ListedStacks(*mainWindow).join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(ListedStacks(*mainWindow),
            (QStringList{QStringLiteral("Birds"), QStringLiteral("Fish")}));
  // The stack handed over last ends up as the current one, which confirms the order as well as the
  // list does.
  EXPECT_EQ(t.app.Stacks[t.app.CurrentStack].Text[1][Side::Front].trimmed(),
            QStringLiteral("trout"));
}

TEST_F(HandedStacks, AnUnreadableFileGivesTheCommandLinesMessageAndChangesNothing) {
  Hand(Stack(QStringLiteral("birds.zrc"), "owl"));
  // The size alone would not do: before the load the list also has one entry, "None".
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return ListedStacks(*mainWindow).size() == 1 && ListedStacks(*mainWindow)[0] == "Birds";
      },
      5000));
  // The path handed over has no extension, while the message names missing.ZRC: the extension is
  // added before the file is looked for.
  t.prompts.Expect(QStringLiteral("Error: File not found\nCan't load file: missing.ZRC"),
                   MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  Hand(t.Path(QStringLiteral("missing")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return t.prompts.Done(); }, 5000));
  // The message may come before the end of the handling, so a late change to the list or the
  // current stack gets time to show.
  QTest::qWait(200);
  EXPECT_EQ(ListedStacks(*mainWindow), QStringList{QStringLiteral("Birds")});
  EXPECT_EQ(t.app.Stacks[t.app.CurrentStack].TrimmedName(), QStringLiteral("Birds"));
}

}  // namespace
