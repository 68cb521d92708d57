// Loading a stack file into the table: the entry, its Topic and its name,
// and a failed load that leaves the table as it was.

#include <gtest/gtest.h>

#include "core/StackTable.h"
#include "settings/StackLoading.h"
#include "settings/Topics.h"
#include "support/TestApp.h"
#include "support/TopicFixtures.h"

namespace {

const QString kNoTopic =
    QStringLiteral("No Topic for this file.\nAdd one with the Edit CardStack Function.");

// Each test starts with five Topics and an empty stack table. The settings file has to be on disk
// before the menu is loaded from it.
struct StackLoading : ::testing::Test {
  StackLoading() {
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kFiveTopics);
    LoadTopicMenu(t.app);
    InitStackTable(t.app);
  }
  // Writes the bytes as a file and loads it. The directory is passed without its final separator
  // and by reference, and the check that it comes back with one also runs when the load fails.
  qint16 Load(const QString& name, const QByteArray& bytes) {
    t.WriteFile(name, bytes);
    QString dir = t.dir.path();
    const qint16 error = LoadStackIntoTable(t.app, dir, name);
    EXPECT_EQ(dir, t.Dir()) << "the directory gets its separator";
    return error;
  }
  TestApp t;
};

TEST_F(StackLoading, AStackReadGetsAnEntryItsTopicAndItsName) {
  ASSERT_EQ(Load("verbs.zrc", "French\r\nIrregular\r\naller  \r\nto go  \r\n"), 0);
  ASSERT_EQ(t.app.LastStack, 0);
  // This refers into the vector of stacks, which the next load may reallocate, so the checks after
  // that load go by index.
  const StackRecord& first = CurrentRecord(t.app);
  // The first line of the file gives the Topic, French being number 3. The name comes from the
  // file name, with a capital and no extension, and the second line is the description, padded to
  // 64 characters.
  EXPECT_EQ(first.Topic, 3);
  EXPECT_EQ(first.TrimmedName(), "Verbs");
  EXPECT_EQ(first.Description, QStringLiteral("Irregular").leftJustified(64));
  EXPECT_EQ(first.Directory, t.Dir());
  EXPECT_EQ(first.Text[1][Side::Back], "to go");

  // The same file again is a second, independent entry.
  ASSERT_EQ(Load("verbs.zrc", "French\r\nIrregular\r\naller  \r\nto go  \r\n"), 0);
  ASSERT_EQ(t.app.LastStack, 1);
  EXPECT_EQ(t.app.CurrentStack, 1);
  t.app.Stacks[1].Text[1][Side::Front] = "changed";
  EXPECT_EQ(t.app.Stacks[0].Text[1][Side::Front], "aller");
  EXPECT_EQ(t.prompts.Shown(), 0) << "a known Topic needs no question";
}

TEST_F(StackLoading, UnknownTopicIsAskedAboutAfterTheRead) {
  // The answer No still lets the load succeed: the entry stays in the table with Topic 0.
  t.prompts.Expect("Latin is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, MsgResult::No);
  ASSERT_EQ(Load("latin.zrc", "Latin\r\nd\r\nf  \r\nb  \r\n"), 0);
  EXPECT_EQ(CurrentRecord(t.app).Topic, 0);
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "Latin");
}

// A legacy file has no Topic; sides that ran out unevenly are reported first.
TEST_F(StackLoading, LegacyFilesAskForATopicAfterAnyProblem) {
  const struct {
    const char* what;
    QByteArray bytes;
    int cards;
    bool uneven;
  } cases[] = {
      {"even", "[Trevanix]\r\nQ1=a\r\nA1=b\r\n", 1, false},
      {"uneven", "[Trevanix]\r\nQ1=a\r\nA1=b\r\nQ2=c\r\n", 1, true},
      {"no whole card", "[Trevanix]\r\nQ1=a\r\n", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Expected ahead of the Topic message, in the order the prompts appear. With Q2 but no A2, the
    // text ends in "after 1", the last whole card.
    if (c.uneven)
      t.prompts.Expect(QStringLiteral("Problem loading cards after %1").arg(c.cards),
                       MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK, kErrorTitle);
    t.prompts.Expect(kNoTopic, MsgButtons::OK, MsgIcon::Question, MsgResult::OK);
    // The table is not cleared between the cases, so each load is measured from the entry before
    // it.
    const qint16 before = t.app.LastStack;
    ASSERT_EQ(Load("old.zrs", c.bytes), 0);
    EXPECT_EQ(t.app.LastStack, before + 1);
    EXPECT_EQ(CurrentRecord(t.app).CardCount, c.cards);
    EXPECT_EQ(CurrentRecord(t.app).Topic, 0);
    EXPECT_EQ(CurrentRecord(t.app).Description,
              QStringLiteral("Trevanix Card Set").leftJustified(64));
  }
}

TEST_F(StackLoading, AFailedLoadLeavesTheTableAndAsksNothing) {
  const struct {
    const char* what;
    const char* name;
    QByteArray bytes;
    qint16 error;
  } cases[] = {
      {"empty", "a.zrc", "", 62},
      {"header only", "b.zrc", "Latin\r\nd\r\n", 62},
      {"last card without its back", "c.zrc", "Latin\r\nd\r\nf\r\nb\r\nf2\r\n", 62},
      {"legacy without a header", "d.zrs", "Cards\r\nQ1=a\r\nA1=b\r\n", 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int stacksBefore : {0, 2}) {
      InitStackTable(t.app);
      for (int i = 0; i < stacksBefore; ++i) {
        AddStackEntry(t.app);
        CurrentRecord(t.app).SetName(QStringLiteral("S%1").arg(i));
        CurrentRecord(t.app).CardCount = 1;
      }
      // With two entries the last one is index 1, so a failed load that moved the current stack to
      // the end would show up here.
      t.app.CurrentStack = 0;
      // A copy, so the comparison below does not follow changes made to the table itself.
      const std::vector<StackRecord> before = t.app.Stacks;
      const qint16 lastBefore = t.app.LastStack;
      EXPECT_EQ(Load(c.name, c.bytes), c.error);
      EXPECT_EQ(t.app.LastStack, lastBefore);
      EXPECT_EQ(t.app.CurrentStack, 0);
      ASSERT_EQ(t.app.Stacks.size(), before.size());
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(t.app.Stacks[i].Name, before[i].Name);
        EXPECT_EQ(t.app.Stacks[i].CardCount, before[i].CardCount);
      }
    }
  }
  QString dir = t.Dir();
  EXPECT_EQ(LoadStackIntoTable(t.app, dir, QStringLiteral("missing.zrc")), 53);
  // Two of the refused files name Latin, which is not a configured Topic. No prompt at all shows
  // that the question waits until the file has been read successfully.
  EXPECT_EQ(t.prompts.Shown(), 0);
}

}  // namespace
