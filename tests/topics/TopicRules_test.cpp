// The Topic dialog's rules: roles and lists, which names a new Topic may
// have, and what deleting a Topic does to stacks, study windows and the
// current Topic.

#include "topics/TopicRules.h"

#include <gtest/gtest.h>

#include <QDir>

#include "TopicTestSupport.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "platform/Profile.h"
#include "settings/Topics.h"
#include "support/TestApp.h"

namespace {

struct TopicRulesTest : ::testing::Test {
  TopicRulesTest() {
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kFiveTopics);
    LoadTopicMenu(t.app);
  }
  // Loads stacks with these Topic indexes.
  void LoadStacks(std::initializer_list<qint16> topics) {
    for (qint16 topic : topics) {
      AddStackEntry(t.app);
      CurrentRecord(t.app).Topic = topic;
    }
  }
  std::vector<qint16> StackTopics() const {
    std::vector<qint16> topics;
    for (qint16 i = 0; i <= t.app.LastStack; ++i) topics.push_back(t.app.Stacks[i].Topic);
    return topics;
  }
  TaggedWindow& OpenWindow(const QString& stackName, const QString& topic, qint16 stack = -1) {
    windows.push_back(
        std::make_unique<TaggedWindow>(FixedLength(stackName, kNameLength) + topic, stack));
    const qint16 slot = FindFreeStudySlot(t.app);
    t.app.StudyWindows[slot] = windows.back().get();
    return *windows.back();
  }

  TestApp t;
  std::vector<std::unique_ptr<TaggedWindow>> windows;
};

TEST(TopicDialogRoles, CaptionsAndListRows) {
  struct Case {
    TopicDialogRole role;
    const char *window, *action, *cancel;
  };
  const Case cases[] = {
      {TopicDialogRole::Add, "Add Topic", "&Continue", "Ca&ncel"},
      {TopicDialogRole::Change, "Change Topic", "&Change", "Ca&ncel"},
      {TopicDialogRole::Delete, "Delete Topic", "&Delete", "Do&ne"},
  };
  for (const Case& c : cases) {
    const TopicDialogCaptions captions = CaptionsFor(c.role);
    EXPECT_EQ(captions.window, c.window);
    EXPECT_EQ(captions.action, c.action);
    EXPECT_EQ(captions.cancel, c.cancel);
  }

  const QStringList names{"General", "Spanish", "Art"};
  EXPECT_EQ(TopicListEntries(names, 2, TopicDialogRole::Change), names);
  EXPECT_EQ(TopicListEntries(names, 2, TopicDialogRole::Delete), (QStringList{"Spanish", "Art"}));
  EXPECT_TRUE(TopicListEntries(names, 2, TopicDialogRole::Add).isEmpty());
  EXPECT_TRUE(TopicListEntries({"General"}, 0, TopicDialogRole::Delete).isEmpty());
  // A count beyond the names mirrored so far lists only what there is.
  EXPECT_EQ(TopicListEntries(names, 5, TopicDialogRole::Delete), (QStringList{"Spanish", "Art"}));

  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Change, 0), 0);
  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Change, 2), 2);
  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Delete, 0), 1);
  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Delete, 2), 3);
  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Delete, -1), -1);
  EXPECT_EQ(TopicIndexOfRow(TopicDialogRole::Change, -1), -1);
}

TEST_F(TopicRulesTest, NamesANewTopicMayNotHave) {
  struct Case {
    QString name;
    QString refusal;  // empty: accepted
  };
  const QString blank = "A Topic name cannot begin or end with a blank.  Re-enter.";
  const Case cases[] = {
      {"Latin", ""},
      {"Latin & Greek (2)", ""},
      {QString::fromLatin1("Fran\xe7"
                           "ais"),
       ""},
      {"12345678901234567890", ""},
      {"Spanish", "Spanish already exists.  Re-enter."},
      {"Spanish   ", "Spanish already exists.  Re-enter."},
      {"General", "General already exists.  Re-enter."},
      // Sections are found ignoring case, so these would share one.
      {"spanish", "spanish already exists as Spanish.  Re-enter."},
      {"GENERAL", "GENERAL already exists as General.  Re-enter."},
      {"Topics", "Topics cannot be a Topic name: the Topic list is kept under it.  Re-enter."},
      {"Latin ", blank},
      {" Latin", blank},
      {"\tLatin", blank},
      {"   ", blank},
      {"[Latin]", "A Topic name cannot hold \"[\".  Re-enter."},
      {"Latin]", "A Topic name cannot hold \"]\".  Re-enter."},
      {"a=b", "A Topic name cannot hold \"=\".  Re-enter."},
      {"Lat\r\nin", "A Topic name cannot hold a line break.  Re-enter."},
      {"Lat\nin", "A Topic name cannot hold a line break.  Re-enter."},
      {"Lat\tin", "A Topic name cannot hold a control character.  Re-enter."},
      {"123456789012345678901", "A Topic name has at most 20 characters.  Re-enter."},
      // The settings file keeps the code page only.
      {QStringLiteral("Prices in \u20ac"), ""},
      {QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439"),
       QStringLiteral("A Topic name cannot hold \"\u0420\".  Re-enter.")},
      {QStringLiteral("Greek \u03b1\u03b2"),
       QStringLiteral("A Topic name cannot hold \"\u03b1\".  Re-enter.")},
      {QStringLiteral("Emoji \U0001F600"),
       QStringLiteral("A Topic name cannot hold \"\U0001F600\".  Re-enter.")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TopicNameRefusal(t.app, c.name), c.refusal) << qPrintable(c.name);
}

TEST(TopicDialogTexts, DeleteQuestionDropsTrailingBlanks) {
  EXPECT_EQ(DeleteTopicQuestion("Art   "), "Delete Art and its keys?");
  EXPECT_EQ(DeleteTopicQuestion(" Art"), "Delete  Art and its keys?");
}

TEST(TopicDeletion, CurrentTopicFollowsTheDeletion) {
  struct Case {
    qint16 current, deleted, after;
  };
  const Case cases[] = {
      {2, 2, 0},                             // the current one goes: General
      {4, 2, 3},                             // a later one keeps its Topic at the new index
      {1, 2, 1},                             // an earlier one is untouched
      {0, 3, 0},                             // General stays
      {10, 10, 0}, {10, 1, 9}, {-1, 2, -1},  // none selected yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(CurrentTopicAfterDeletion(c.current, c.deleted), c.after)
        << c.current << " " << c.deleted;
}

TEST_F(TopicRulesTest, StacksOfTheTopicGoToGeneralAndLaterOnesFollow) {
  LoadStacks({2, 0, 1, 3, 2, 4});
  MoveStacksToGeneral(t.app, 2);
  EXPECT_EQ(StackTopics(), (std::vector<qint16>{0, 0, 1, 2, 0, 3}));

  // The placeholder of an empty table is no stack.
  TestApp empty;
  InitStackTable(empty.app);
  empty.app.Stacks[0].Topic = 2;
  MoveStacksToGeneral(empty.app, 1);
  EXPECT_EQ(empty.app.Stacks[0].Topic, 2);
}

TEST_F(TopicRulesTest, DeletingATopicKeepsEveryStackWithItsTopicName) {
  LoadStacks({2, 4, 3, 1});
  t.app.CurrentTopic = 4;
  const QStringList before = t.app.TopicNames;
  ASSERT_EQ(DeleteTopic(t.app, 2), 0);

  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "French", "Verbs"}));
  // Each stack names the same Topic as before, or General for Art's.
  const QStringList expected{"General", "Verbs", "French", "Spanish"};
  for (qint16 i = 0; i <= t.app.LastStack; ++i)
    EXPECT_EQ(t.app.TopicNames.at(t.app.Stacks[i].Topic), expected[i]) << i;
  EXPECT_EQ(t.app.TopicNames.at(t.app.CurrentTopic), "Verbs");
  EXPECT_FALSE(t.profile->Sections().contains("Art", Qt::CaseInsensitive));
  EXPECT_EQ(t.profile->GetString("Spanish", "KEYS", "", 121), "13Ea");

  // Deleting the current Topic makes General current.
  ASSERT_EQ(DeleteTopic(t.app, 3), 0);
  EXPECT_EQ(t.app.CurrentTopic, 0);
  EXPECT_EQ(t.app.Stacks[1].Topic, 0);
  EXPECT_EQ(t.app.Stacks[2].Topic, 2);
}

// Deleting a Topic closes the study windows over its stacks and no other:
// a tag says nothing sure (a Topic's name can be part of a stack's name or of
// another Topic's, and a stack may have changed Topics since its window opened).
TEST_F(TopicRulesTest, DeletingATopicClosesExactlyTheStudyWindowsOfItsStacks) {
  LoadStacks({2, 0, 2, 1, 0});
  struct Case {
    const char* stackName;
    const char* topicInTag;
    qint16 stack;
    bool closed;
  };
  const Case cases[] = {
      {"Paintings", "Art", 0, true},
      {"Statues", "ART", 2, true},
      {"Parts of a ship", "General", 1, false},  // "art" in the stack's name
      {"Birds", "Spanish", 3, false},
      {"Moved to Art", "Spanish", 2, true},  // opened before its stack moved to Art
      {"Moved away", "Art", 4, false},       // its stack has left Art since
      {"Artists", "Spanish", 3, false},
  };
  for (const Case& c : cases) OpenWindow(c.stackName, c.topicInTag, c.stack);
  ASSERT_EQ(DeleteTopic(t.app, 2), 0);
  std::vector<bool> freed{false};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(windows[i]->closed, cases[i].closed) << cases[i].stackName;
    freed.push_back(cases[i].closed);
  }
  EXPECT_EQ(t.app.StudyWindowFree, freed);
}

TEST_F(TopicRulesTest, AFailedDeletionChangesNoIndexAndClosesNoWindow) {
  LoadStacks({2, 3});
  t.app.CurrentTopic = 3;
  TaggedWindow& art = OpenWindow("Paintings", "Art", 0);
  // A settings file that cannot be written: a directory stands where it should be.
  const QString blocked = t.Path(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  Profile unwritable(blocked);
  t.app.Settings = &unwritable;
  EXPECT_NE(DeleteTopic(t.app, 2), 0);
  EXPECT_EQ(t.app.TopicCount, 4);
  EXPECT_EQ(StackTopics(), (std::vector<qint16>{2, 3}));
  EXPECT_EQ(t.app.CurrentTopic, 3);
  EXPECT_FALSE(art.closed);
}

TEST_F(TopicRulesTest, GeneralAndIndexesBeyondTheListAreNeverDeleted) {
  LoadStacks({1, 2});
  const QByteArray before = TestApp::ReadBytes(t.profile->Path());
  for (qint16 index : {0, -1, 5, 11}) {
    EXPECT_EQ(DeleteTopic(t.app, index), 0) << index;
    EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), before) << index;
    EXPECT_EQ(StackTopics(), (std::vector<qint16>{1, 2}));
  }
}

}  // namespace
