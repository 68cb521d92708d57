// The stack named on the command line, without a window.

#include <gtest/gtest.h>

#include <QDir>

#include "core/StackTable.h"
#include "main_test_support.h"
#include "shell/CommandLine.h"

// Follows a path from the program's arguments to a loaded stack. The string steps come first:
// splitting into folder and file name, making a path absolute against a start folder, and joining
// several words into one path. The later tests use real files, to match the case of an added
// extension and to load a stack into the table. Those that load call InitStackTable first.
TEST(MainCommandLine, SplitsAtTheLastSlashAndAddsTheExtension) {
  struct Case {
    const char* argument;
    const char* directory;
    const char* fileName;
  };
  // The extension is added when the part after the last slash has no dot, so "my.verbs" stays as
  // it is. Quotes count as part of the name, and an empty name becomes ".ZRC" alone.
  const Case cases[] = {
      {"french", "", "french.ZRC"},
      {"french.zrc", "", "french.zrc"},
      {"a/b/french", "a/b/", "french.ZRC"},
      {"/x/my.verbs", "/x/", "my.verbs"},
      {"dir.v2/stack", "dir.v2/", "stack.ZRC"},  // a dot in the directory does not count
      {"\"quoted name\"", "", "\"quoted name\".ZRC"},
      {"/tmp/", "/tmp/", ".ZRC"},
  };
  for (const Case& c : cases) {
    const CommandLinePath path = SplitCommandLine(c.argument);
    EXPECT_EQ(path.directory.toStdString(), c.directory) << c.argument;
    EXPECT_EQ(path.fileName.toStdString(), c.fileName) << c.argument;
  }
}

// A stack handed to the running program names the same file as the start's
// own command line would have, from the start's own folder.
TEST(MainCommandLine, AHandedOverPathNamesTheSameFile) {
  const QString start = QStringLiteral("/home/ann/stacks");
  const char* arguments[] = {
      "french", "french.zrc", "a/b/french", "/x/my.verbs", "\"quoted name\"", "../up/verbs", ""};
  for (const char* argument : arguments) {
    const CommandLinePath local = SplitCommandLine(argument);
    const QString handed = AbsoluteCommandLine(argument, start);
    const CommandLinePath there = SplitCommandLine(handed);
    EXPECT_EQ(there.fileName, local.fileName) << argument;
    // An empty argument must stay empty. Joined to the start folder it would look like a path to
    // load.
    if (QString(argument).isEmpty()) {
      EXPECT_TRUE(handed.isEmpty());
    } else {
      EXPECT_TRUE(handed.startsWith(QLatin1Char('/'))) << argument;
      // The expected folder is plain joining, so "../up/" stays in the path behind the start
      // folder and is not resolved.
      const QString localDirectory = local.directory.startsWith(QLatin1Char('/'))
                                         ? local.directory
                                         : start + QLatin1Char('/') + local.directory;
      EXPECT_EQ(there.directory, localDirectory) << argument;
    }
  }
  // The start folder given with its trailing slash.
  EXPECT_EQ(AbsoluteCommandLine(QStringLiteral("french"), QStringLiteral("/")),
            QStringLiteral("/french"));
}

TEST(MainCommandLine, EverythingAfterTheProgramNameIsOnePath) {
  // The program name is skipped and the remaining words are joined with one blank; quotes are
  // kept.
  const std::pair<QStringList, const char*> cases[] = {
      {{"zerrow"}, ""},
      {{"zerrow", "/x/verbs.zrc"}, "/x/verbs.zrc"},
      // A path with a blank that reached the program as two words.
      {{"zerrow", "/x/my", "verbs"}, "/x/my verbs"},
      {{"zerrow", "\"a b\""}, "\"a b\""},
  };
  for (const auto& [arguments, text] : cases)
    EXPECT_EQ(CommandLineText(arguments).toStdString(), text) << arguments.join('|').toStdString();
}

TEST(MainCommandLine, AddedExtensionFindsTheFileInAnyCase) {
  TestApp t;
  t.WriteFile("lower.zrc", "x");
  t.WriteFile("upper.ZRC", "x");
  // Begins with the wanted name but goes on after it, so it must not be taken for a match.
  t.WriteFile("lower.ZRC.bak", "x");
  EXPECT_EQ(MatchExtensionCase(t.Dir(), "lower.ZRC"), "lower.zrc");
  EXPECT_EQ(MatchExtensionCase(t.Dir(), "upper.ZRC"), "upper.ZRC");
  EXPECT_EQ(MatchExtensionCase(t.Dir(), "LOWER.ZRC"), "LOWER.ZRC");  // only the extension
  EXPECT_EQ(MatchExtensionCase(t.Dir(), "missing.ZRC"), "missing.ZRC");
}

TEST(MainCommandLine, RelativeDirectoryIsTakenFromTheCurrentDirectory) {
  TestApp t;
  QDir(t.Dir()).mkpath("sub dir");
  WriteStack(t, "sub dir/verbs.zrc", "General", 2);
  // The current directory belongs to the whole process. It is put back before the checks, because
  // a failing ASSERT leaves the test at once and later tests would run in this folder.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(t.Dir()));
  InitStackTable(t.app);
  LoadCommandLineStack(t.app, "sub dir/verbs");
  QDir::setCurrent(previous);
  // The canonical path is compared because the system may report the current directory with
  // symbolic links resolved.
  EXPECT_EQ(t.app.StackFileName, QDir(t.Dir()).canonicalPath() + "/sub dir/");
  ASSERT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "Verbs");
  EXPECT_EQ(t.app.Stacks[0].CardCount, 2);
}

TEST(MainCommandLine, BareNameIsReadFromTheStartDirectory) {
  TestApp t;
  WriteStack(t, "animals.zrc", "General", 3);
  InitStackTable(t.app);
  // "animals" names no folder, so the one set here is used; it has to be set before the load.
  t.app.StackFileName = t.Dir();
  LoadCommandLineStack(t.app, "animals");
  ASSERT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "Animals");
}
