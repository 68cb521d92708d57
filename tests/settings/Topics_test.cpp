// The Topic list: first start, the menu's names, choosing, finding, linking
// a stack to its Topic and removing a Topic.

#include <gtest/gtest.h>

#include <QDir>

#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/TestApp.h"
#include "support/TopicFixtures.h"

namespace {

// What a start without a settings file must leave behind, byte for byte: General as the default
// and sole Topic, its four font keys and no KEYS entry.
const QByteArray kFirstStart =
    "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n"
    "[General]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
    "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n";

// The hooks record what the Topic functions report to the user interface: how often the menu was
// rebuilt and which index was selected, in order. They are set in the constructor body, when the
// counter and the vector already exist.
struct TopicsTest : ::testing::Test {
  TopicsTest() {
    t.app.Hooks.TopicMenuChanged = [this] { ++menuRebuilt; };
    t.app.Hooks.TopicSelected = [this](int index) { selected.push_back(index); };
  }
  QString Ini() const { return t.profile->Path(); }
  QByteArray Bytes() const { return TestApp::ReadBytes(Ini()); }
  // Loads the list without EnsureSettingsFile and without selecting a Topic, so a test sees just
  // the step it calls itself. The load counts as one menu rebuild.
  void Start(const QByteArray& file) {
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), file);
    LoadTopicMenu(t.app);
  }
  // The limit of 256 is well above the 20 characters of a menu caption, so a stored name comes
  // back uncut.
  QString Key(const char* section, const char* key) const {
    return t.profile->GetString(section, key, QStringLiteral("<none>"), 256);
  }

  TestApp t;
  int menuRebuilt = 0;
  std::vector<int> selected;
};

TEST_F(TopicsTest, FirstStartWritesTheInitialSettingsAndSelectsGeneral) {
  // The order of a program start: the file is completed first, then the names are read from it,
  // and then DEFAULT is looked up among those names.
  EnsureSettingsFile(t.app);
  LoadTopicMenu(t.app);
  SelectDefaultTopic(t.app);
  EXPECT_EQ(Bytes(), kFirstStart);
  EXPECT_EQ(t.app.TopicNames, QStringList{"General"});
  // TopicCount is the index of the last Topic, not the number of names, so General alone gives 0.
  EXPECT_EQ(t.app.TopicCount, 0);
  EXPECT_EQ(t.app.CurrentTopic, 0);
  EXPECT_EQ(t.app.CheckedTopic, 0);
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 8.25f);
  EXPECT_FLOAT_EQ(t.app.BackFontSize, 8.25f);
  EXPECT_EQ(t.app.KeyCount, 0);
  EXPECT_EQ(menuRebuilt, 1);
  EXPECT_EQ(selected, std::vector<int>{0});
  // Making General current wrote nothing more.
  EXPECT_EQ(Bytes(), kFirstStart);
}

// What killed saves of the settings file left beside it goes at start-up;
// a copy the user made stays.
TEST_F(TopicsTest, StartingRemovesTheSettingsFilesLeftovers) {
  Start(kFiveTopics);
  // Two forms of leftover names: a suffix of zrw~ with six characters, and a bare suffix of six
  // letters in mixed case.
  const QStringList leftovers{"ZRWSETUP.INI.zrw~a1b2c3", "ZRWSETUP.INI.zrw~ZZZZZZ",
                              "ZRWSETUP.INI.AbxyCd"};
  for (const QString& name : leftovers) t.WriteFile(name, "[TOPICS]\r\n");
  // The suffix backup has six letters as well, so the length of a suffix is not enough to tell a
  // user's copy from a leftover.
  t.WriteFile("ZRWSETUP.INI.backup", kFiveTopics);
  EnsureSettingsFile(t.app);
  // entryList sorts by name, so the expected list can be compared in a fixed order.
  QStringList left = QDir(t.dir.path()).entryList(QDir::Files);
  EXPECT_EQ(left, (QStringList{"ZRWSETUP.INI", "ZRWSETUP.INI.backup"}));
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicsTest, AnExistingTopicListIsLeftAlone) {
  t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kFiveTopics);
  EnsureSettingsFile(t.app);
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicsTest, AListWithoutDefaultIsGivenTheInitialSettings) {
  // DEFAULT is missing here. That is enough for EnsureSettingsFile to write the initial settings,
  // but they are merged into the file, so Spanish stays in the list.
  t.WriteFile(QStringLiteral("ZRWSETUP.INI"), "[TOPICS]\r\n0=General\r\n1=Spanish\r\n");
  EnsureSettingsFile(t.app);
  LoadTopicMenu(t.app);
  EXPECT_EQ(Key("TOPICS", "DEFAULT"), "0");
  EXPECT_EQ(Key("General", "FRONTFONT"), "MS Sans Serif");
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish"}));
}

TEST_F(TopicsTest, MenuFollowsTheListAndCutsLongNames) {
  Start(kFiveTopics);
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "Art", "French", "Verbs"}));
  EXPECT_EQ(t.app.TopicCount, 4);
  // An entry with an empty name counts as no entry, so Verbs drops out of the menu.
  t.profile->WriteString("TOPICS", "4", "");
  // The name has 21 characters; the caption keeps 20 and loses the exclamation mark.
  t.profile->WriteString("TOPICS", "3", "A name of twenty-one!");
  LoadTopicMenu(t.app);
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "Art", "A name of twenty-one"}));
  EXPECT_EQ(t.app.TopicCount, 3);
  // One rebuild from Start and one from the second load.
  EXPECT_EQ(menuRebuilt, 2);
  // Reading cut the caption, not the stored name.
  EXPECT_EQ(Key("TOPICS", "3"), "A name of twenty-one!");
  // A cut that ends at a blank leaves none at the caption's end, so the
  // Topic is found by its caption.
  t.profile->WriteString("TOPICS", "3", "Nineteen characters and more");
  // The first 20 characters are the 19 of the two words and one blank, and the blank is dropped
  // from the caption.
  LoadTopicMenu(t.app);
  EXPECT_EQ(t.app.TopicNames.value(3), "Nineteen characters");
  EXPECT_EQ(FindTopic(t.app, t.app.TopicNames.value(3)), 3);
}

TEST_F(TopicsTest, HandEditedGapsAreClosedAndDefaultFallsBackToGeneral) {
  // In the gap case the entries 0, 1, 3 and 7 become 0 to 3, and DEFAULT=2 is taken as a place in
  // that closed list, so it means Art although the file had no key 2. Without key 0 General is put
  // in front. A DEFAULT that is negative, too high or not a number selects 0.
  const struct {
    const char* name;
    QByteArray topics;
    QStringList names;
    qint16 current;
  } cases[] = {
      {"gap",
       "[TOPICS]\r\nDEFAULT=2\r\n0=General\r\n1=Spanish\r\n3=Art\r\n7=Verbs\r\n",
       {"General", "Spanish", "Art", "Verbs"},
       2},
      {"no key 0", "[TOPICS]\r\nDEFAULT=1\r\n1=Spanish\r\n", {"General", "Spanish"}, 1},
      {"default too high",
       "[TOPICS]\r\nDEFAULT=5\r\n0=General\r\n1=Spanish\r\n",
       {"General", "Spanish"},
       0},
      {"default negative", "[TOPICS]\r\nDEFAULT=-3\r\n0=General\r\n", {"General"}, 0},
      {"default not a number",
       "[TOPICS]\r\nDEFAULT=x\r\n0=General\r\n1=Art\r\n",
       {"General", "Art"},
       0},
  };
  for (const auto& c : cases) {
    // Each case overwrites the whole file, so no entry of the case before is left over.
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), c.topics);
    LoadTopicMenu(t.app);
    SelectDefaultTopic(t.app);
    EXPECT_EQ(t.app.TopicNames, c.names) << c.name;
    EXPECT_EQ(t.app.TopicCount, c.names.size() - 1) << c.name;
    EXPECT_EQ(t.app.CurrentTopic, c.current) << c.name;
    EXPECT_EQ(t.app.CheckedTopic, c.current) << c.name;
    // The file's index keys are consecutive again: key i holds Topic i.
    for (int i = 0; i <= 10; ++i) {
      // Beyond the last name, value(i) gives an empty string, the same as the default used here,
      // so the loop also checks that no old key such as 7 is left behind.
      const QString stored = t.profile->GetString("TOPICS", QString::number(i), "", 256);
      EXPECT_EQ(stored, c.names.value(i)) << c.name << " key " << i;
    }
  }
}

TEST_F(TopicsTest, GapsStayWhenANameCannotBeWrittenBack) {
  // A lone carriage return inside a value reads as part of the name.
  const QByteArray file = "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n2=Sp\ranish\r\n3=Art\r\n";
  const QStringList names{"General", "Sp\ranish", "Art"};
  // The list in memory is closed to indexes 0, 1 and 2 all the same. In the file nothing moves,
  // not even Art, whose name could be written, so no half-renumbered list is stored.
  Start(file);
  EXPECT_EQ(t.app.TopicNames, names);
  EXPECT_EQ(Bytes(), file);
  // A second load starts from the same gaps and has to arrive at the same names.
  LoadTopicMenu(t.app);
  EXPECT_EQ(t.app.TopicNames, names);
}

TEST_F(TopicsTest, ChoosingATopicMakesItCurrentWithItsFontsAndKeys) {
  Start(kFiveTopics);
  // One click sets the current and the checked index, loads the fonts and keys of the Topic's
  // section and reports the index through the hook.
  mnuTopicName_Click(t.app, 1);
  EXPECT_EQ(t.app.CurrentTopic, 1);
  EXPECT_EQ(t.app.CheckedTopic, 1);
  EXPECT_EQ(t.app.FrontFontName, "Arial");
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 12.0f);
  EXPECT_EQ(t.app.BackFontName, "Times");
  EXPECT_FLOAT_EQ(t.app.BackFontSize, 10.5f);
  ASSERT_EQ(t.app.KeyCount, 1);
  // The stored group 13Ea, one character for each field.
  EXPECT_EQ(t.app.KeyList[1], (KeyAssignment{'1', '3', 'E', 'a'}));
  mnuTopicName_Click(t.app, 2);
  EXPECT_EQ(t.app.FrontFontName, "Courier");
  // Art has no assignments, so the one loaded for Spanish must not remain.
  EXPECT_EQ(t.app.KeyCount, 0);
  // An index the list does not have means General rather than a crash.
  mnuTopicName_Click(t.app, 9);
  EXPECT_EQ(t.app.CurrentTopic, 0);
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  // The hook is given the index that was really selected, 0, and not the 9 that was asked for.
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 0}));
}

TEST_F(TopicsTest, FindTopicIsExact) {
  Start(kFiveTopics);
  // Case counts, and so do leading blanks and a tab at the end; blanks at the end are ignored. An
  // empty or blank name matches nothing, not even General.
  const struct {
    const char* name;
    qint16 index;
  } cases[] = {{"Spanish", 1},   {"spanish", -1}, {"SPANISH", -1},   {"Spanish   ", 1},
               {" Spanish", -1}, {"Span", -1},    {"Spanish\t", -1}, {"General", 0},
               {"Verbs", 4},     {"", -1},        {"   ", -1}};
  for (const auto& c : cases) EXPECT_EQ(FindTopic(t.app, c.name), c.index) << c.name;
}

// The list reads names back with at most 20 characters: a stack's longer
// Topic line finds the Topic of its first 20, as the menu shows it.
TEST_F(TopicsTest, ALongTopicLineFindsTheTopicOfItsFirstTwentyCharacters) {
  Start(kFiveTopics);
  // Exactly 20 characters, so the list keeps the name whole.
  ASSERT_EQ(t.profile->WriteString("TOPICS", "5", "Latin and Greek root"), 0);
  LoadTopicMenu(t.app);
  // A name is cut to 20 characters first and then loses its trailing blanks. The line ending in
  // roots of words is cut to Latin and Greek root and matches. Latin and Greek ro has 18
  // characters and finds nothing, because the shorter name is not completed. The last entry is cut
  // to Spanish and more tha, which is no Topic.
  const struct {
    const char* name;
    qint16 index;
  } cases[] = {
      {"Latin and Greek roots of words", 5},
      {"Latin and Greek root", 5},
      {"Latin and Greek roots   ", 5},
      {"Latin and Greek rooT of words", -1},
      {"Latin and Greek ro", -1},
      {"Spanish             and more", 1},  // blanks up to the cut
      {"Spanish and more than twenty", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindTopic(t.app, c.name), c.index) << c.name;
  // ResolveTopic follows the same rule, so the long line raises no question.
  EXPECT_EQ(ResolveTopic(t.app, "Latin and Greek roots of words"), 5);
  EXPECT_EQ(t.prompts.Shown(), 0);
}

TEST_F(TopicsTest, StackWithoutTopicGetsGeneralAfterTheMessage) {
  Start(kFiveTopics);
  for (const char* name : {"", "    "}) {
    // Each expected message is announced before the call that shows it, together with the answer
    // to give. An empty name and one made of blanks get the same message.
    t.prompts.Expect("No Topic for this file.\nAdd one with the Edit CardStack Function.",
                     MsgButtons::OK, MsgIcon::Question, MsgResult::OK);
    EXPECT_EQ(ResolveTopic(t.app, name), 0);
  }
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicsTest, KnownTopicNeedsNoQuestion) {
  Start(kFiveTopics);
  // The blanks at the end are ignored here too, as in FindTopic.
  EXPECT_EQ(ResolveTopic(t.app, "French  "), 3);
  EXPECT_EQ(t.prompts.Shown(), 0);
}

TEST_F(TopicsTest, UnknownTopicAnsweredNoGetsGeneralAndWritesNothing) {
  Start(kFiveTopics);
  // A value other than 0, to show that falling back to General for the stack leaves the current
  // Topic alone.
  t.app.CurrentTopic = 2;
  bool dialogOpened = false;
  t.app.Hooks.RunTopicDialog = [&](const QString&) { dialogOpened = true; };
  // The question shows the name without the trailing blanks that the call below passes in.
  t.prompts.Expect("Latin is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, MsgResult::No);
  EXPECT_EQ(ResolveTopic(t.app, "Latin   "), 0);
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(Bytes(), kFiveTopics);
}

TEST_F(TopicsTest, UnknownTopicAnsweredYesButAbandonedGetsGeneral) {
  Start(kFiveTopics);
  t.app.CurrentTopic = 3;
  QString proposed;
  // Stands in for a dialog the user leaves without saving: it notes the proposed name but adds
  // nothing to the list.
  t.app.Hooks.RunTopicDialog = [&](const QString& NewTopicName) {
    proposed = NewTopicName;
    t.app.CurrentTopic = 1;  // whatever the dialog did before it was left
  };
  t.prompts.Expect("Latin is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, MsgResult::Yes);
  // After the dialog the name is looked up again; Latin is still missing, so the result is
  // General.
  EXPECT_EQ(ResolveTopic(t.app, "Latin"), 0);
  EXPECT_EQ(proposed, "Latin");
  // ResolveTopic puts back the Topic that was current before the dialog, undoing the change to 1.
  EXPECT_EQ(t.app.CurrentTopic, 3);
  EXPECT_EQ(Bytes(), kFiveTopics);

  // With no Topic dialog at all the answer is the same.
  t.app.Hooks.RunTopicDialog = nullptr;
  // The question is asked even though no dialog can follow it.
  t.prompts.Expect("Latin is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, MsgResult::Yes);
  EXPECT_EQ(ResolveTopic(t.app, "Latin"), 0);
}

TEST_F(TopicsTest, UnknownTopicAddedInTheDialogIsTheStacksTopic) {
  Start(kFiveTopics);
  t.app.CurrentTopic = 2;
  t.app.Hooks.RunTopicDialog = [&](const QString& NewTopicName) {
    // What the dialogs do when the user goes through: keys saved, menu rebuilt.
    SaveTopicKeys(t.app, NewTopicName, KeyAssignmentList{}, 0);
    // Reads the list back from the file, as captions of at most 20 characters.
    LoadTopicMenu(t.app);
  };
  const QString longName = QStringLiteral("Latin and Greek roots of words");
  // The question names the Topic in full, while the dialog is handed the shortened name.
  t.prompts.Expect(longName + " is not a configured Topic.  Add it?", MsgButtons::YesNo,
                   MsgIcon::Question, MsgResult::Yes);
  // The five Topics take the indexes 0 to 4, so the new one gets 5.
  EXPECT_EQ(ResolveTopic(t.app, longName), 5);
  // Saving the keys of a new Topic makes it current, so the 2 here shows that the earlier choice
  // was put back.
  EXPECT_EQ(t.app.CurrentTopic, 2);
  // Proposed at the length the list reads back, so the new Topic is found again.
  EXPECT_EQ(t.app.TopicNames.value(5), "Latin and Greek root");
  EXPECT_EQ(FindTopic(t.app, "Latin and Greek root"), 5);
  EXPECT_EQ(Key("Latin and Greek root", "FRONTFONT"), "MS Sans Serif");
  // The next load of the stack finds it, without a question.
  EXPECT_EQ(ResolveTopic(t.app, longName), 5);
}

TEST_F(TopicsTest, DeletingTopicTwoMovesTheLaterNamesDown) {
  Start(kFiveTopics);
  t.app.CurrentTopic = 4;
  // Start has already caused one rebuild, which must not be counted with the deletion's own.
  menuRebuilt = 0;
  // Art goes from index 2, French moves from 3 to 2 and Verbs from 4 to 3. Key 4 is then removed,
  // or Verbs would be listed twice.
  DeleteTopicEntry(t.app, 2);
  EXPECT_EQ(Key("TOPICS", "2"), "French");
  EXPECT_EQ(Key("TOPICS", "3"), "Verbs");
  EXPECT_EQ(Key("TOPICS", "4"), "<none>");
  EXPECT_FALSE(t.profile->Sections().contains("Art", Qt::CaseInsensitive));
  // The sections are found by name, so those of the other Topics need no change when the indexes
  // move.
  EXPECT_EQ(Key("French", "FRONTSIZE"), "8");
  EXPECT_EQ(Key("Spanish", "KEYS"), "13Ea");
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "French", "Verbs"}));
  EXPECT_EQ(t.app.TopicCount, 3);
  EXPECT_EQ(menuRebuilt, 1);
  // Index 4 now lies beyond TopicCount, which is 3, so whoever deletes a Topic has to select
  // another one afterwards.
  EXPECT_EQ(t.app.CurrentTopic, 4);  // left to the Topic dialog
}

TEST_F(TopicsTest, DeletingTheLastTopicAndRefusingGeneral) {
  Start(kFiveTopics);
  // No later name has to move up here; the last index key and the section are simply dropped.
  DeleteTopicEntry(t.app, 4);
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "Art", "French"}));
  EXPECT_EQ(Key("TOPICS", "4"), "<none>");
  const QByteArray before = Bytes();
  // General is the fallback for unknown Topics and cannot be deleted. Index 7 is past the end of
  // the list. Both calls must leave the file as it is.
  DeleteTopicEntry(t.app, 0);
  DeleteTopicEntry(t.app, 7);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(t.app.TopicCount, 3);
}

}  // namespace
