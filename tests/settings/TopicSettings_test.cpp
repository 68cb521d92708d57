// A Topic's section: fonts with their defaults, and the KEYS value.

#include <gtest/gtest.h>

#include <QDir>
#include <limits>

#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/TestApp.h"

namespace {

// Takes plain char16_t values, so a letter, a numeric key code such as 186 and a character such as
// 0x20AC can be passed the same way. The argument order is the order of the four characters in a
// stored KEYS group.
KeyAssignment Key(char16_t side, char16_t modifiers, char16_t key, char16_t character) {
  return KeyAssignment{QChar(side), QChar(modifiers), QChar(key), QChar(character)};
}

// Spanish is the last section and has no KEYS entry, so a KEYS line added to it ends the file and
// can be checked by plain concatenation.
const QByteArray kTwoTopics =
    "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n1=Spanish\r\n"
    "[General]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
    "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n"
    "[Spanish]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 12\r\nBACKFONT=Times\r\nBACKSIZE= 10.5\r\n";

struct TopicSettingsTest : ::testing::Test {
  TopicSettingsTest() {
    // The file has to be in place before LoadTopicMenu reads the names from it; afterwards
    // TopicCount is 1, the index of Spanish.
    t.WriteFile(QStringLiteral("ZRWSETUP.INI"), kTwoTopics);
    LoadTopicMenu(t.app);
  }
  QByteArray Bytes() const { return TestApp::ReadBytes(t.profile->Path()); }
  QString Value(const QString& section, const char* key) const {
    return t.profile->GetString(section, key, QStringLiteral("<none>"), 1000);
  }
  TestApp t;
};

// A minus sign takes the place of the leading blank, so -2.5 has none, while negative zero is
// written like zero. 10.2f has to come out as 10.2 and not with the further digits of its binary
// value.
TEST(FontSize, IsWrittenAsShortestTextWithALeadingBlank) {
  const struct {
    float size;
    const char* text;
  } cases[] = {{8.25f, " 8.25"}, {10.0f, " 10"}, {10.2f, " 10.2"}, {12.75f, " 12.75"},
               {0.0f, " 0"},     {-0.0f, " 0"},  {-2.5f, "-2.5"},  {7.1f, " 7.1"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFontSize(c.size).toStdString(), c.text) << c.size;
}

TEST(FontSize, IsReadFromTheLeadingNumber) {
  const struct {
    const char* text;
    float size;
  } cases[] = {{" 8.25", 8.25f}, {"8.25", 8.25f}, {"10pt", 10.0f}, {"abc", 0.0f}, {"", 0.0f}};
  // Text after the number is ignored, so 10pt gives 10. Text without a number gives 0, which
  // LoadTopicSettings later turns into the default size.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ReadFontSize(c.text), c.size) << c.text;
  // Beyond the range of float: the largest size, never an undefined conversion.
  EXPECT_FLOAT_EQ(ReadFontSize(QString(60, QLatin1Char('9'))), std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(ReadFontSize("-" + QString(60, QLatin1Char('9'))),
                  -std::numeric_limits<float>::max());
}

TEST_F(TopicSettingsTest, MissingSectionGetsTheFourDefaultsWrittenAndNoKeys) {
  // A stale count, so that the 0 expected below must come from the load.
  t.app.KeyCount = 5;
  LoadTopicSettings(t.app, "Latin");
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  EXPECT_EQ(t.app.BackFontName, "MS Sans Serif");
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 8.25f);
  EXPECT_FLOAT_EQ(t.app.BackFontSize, 8.25f);
  EXPECT_EQ(t.app.KeyCount, 0);
  // The new section goes to the end of the file with its keys in this fixed order, and no KEYS
  // line is written for it.
  EXPECT_TRUE(
      Bytes().endsWith("[Latin]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
                       "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n"));
}

TEST_F(TopicSettingsTest, OnlyTheMissingKeyGetsItsDefault) {
  // With one key gone and the other three present, the load has to fill in each key on its own and
  // not the section as a whole.
  t.profile->RemoveKey("Spanish", "FRONTFONT");
  LoadTopicSettings(t.app, "Spanish");
  EXPECT_EQ(Value("Spanish", "FRONTFONT"), "MS Sans Serif");
  EXPECT_EQ(t.app.FrontFontName, "MS Sans Serif");
  EXPECT_EQ(t.app.BackFontName, "Times");
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 12.0f);
  EXPECT_EQ(Value("Spanish", "KEYS"), "<none>");  // KEYS has no default
}

TEST_F(TopicSettingsTest, FontKeysAreReadUpToTheirLengths) {
  // Ten characters more than the 50 that a font name is read with.
  const QString longFont(60, QLatin1Char('F'));
  t.profile->WriteString("Spanish", "BACKFONT", longFont);
  t.profile->WriteString("Spanish", "FRONTSIZE", "12.3456789");
  t.profile->WriteString("Spanish", "BACKSIZE", "big");
  LoadTopicSettings(t.app, "Spanish");
  EXPECT_EQ(t.app.BackFontName, longFont.left(50));
  // The text is cut to 12.34567 before it is converted. The uncut 12.3456789 differs by about nine
  // float steps, more than the four that EXPECT_FLOAT_EQ allows, so the check does tell the two
  // apart.
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 12.34567f);  // eight characters
  EXPECT_FLOAT_EQ(t.app.BackFontSize, 8.25f);       // no number: the default
}

// A hand-edited size the font dialog could not produce would grow the study
// window past the screen, or give it no text at all: such a size is the default.
TEST_F(TopicSettingsTest, SizesOutsideWhatTheFontDialogMakesReadAsTheDefault) {
  // 32 is still accepted and 32.5 is not; at the low end 0.5 passes while 0 and negative sizes
  // fall back. The number ends at the letter e, so 1e9 reads as 1, which is in range.
  const struct {
    const char* text;
    float size;
  } cases[] = {{" 5000", 8.25f}, {" 32.5", 8.25f}, {" 32", 32.0f}, {" 0.5", 0.5f},
               {" 0", 8.25f},    {"-3", 8.25f},    {" 1e9", 1.0f}, {" 14", 14.0f}};
  for (const auto& c : cases) {
    t.profile->WriteString("Spanish", "FRONTSIZE", c.text);
    LoadTopicSettings(t.app, "Spanish");
    EXPECT_FLOAT_EQ(t.app.FrontFontSize, c.size) << c.text;
    // Trimmed because reading a value drops the blanks around it. The default replaces the size in
    // memory without correcting the stored text.
    EXPECT_EQ(Value("Spanish", "FRONTSIZE"), QString(c.text).trimmed());  // the file keeps it
  }
}

TEST_F(TopicSettingsTest, SaveTopicFontsWritesTheFourKeys) {
  // The section exists already, so its four values are replaced where they stand and the order of
  // the keys is kept.
  SaveTopicFonts(t.app, "Spanish", "Courier New", 9.75f, "Arial", 14.0f);
  EXPECT_TRUE(
      Bytes().endsWith("[Spanish]\r\nFRONTFONT=Courier New\r\nFRONTSIZE= 9.75\r\n"
                       "BACKFONT=Arial\r\nBACKSIZE= 14\r\n"));
  LoadTopicSettings(t.app, "Spanish");
  EXPECT_EQ(t.app.FrontFontName, "Courier New");
  EXPECT_FLOAT_EQ(t.app.FrontFontSize, 9.75f);
  EXPECT_FLOAT_EQ(t.app.BackFontSize, 14.0f);
}

TEST_F(TopicSettingsTest, ThreeAssignmentsAreTwelveCharactersAndBlanks) {
  // Assignments are counted from 1, so slot 0 stays unused here and in the loops over the list.
  KeyAssignmentList list{};
  list[1] = Key('1', '2', 'E', 0xE9);    // é
  list[2] = Key('2', '6', 186, 0xF1);    // ñ, semicolon key
  list[3] = Key('3', '3', 'A', 0x20AC);  // €
  const QByteArray before = Bytes();
  // Three groups of four characters make 12, and 108 blanks fill the value up to 120, room for 30
  // groups. In the file each character is one byte: 186 becomes BA and the euro sign 80, as in
  // Windows-1252. The expected literal is split after the escapes because a following digit would
  // be taken as part of the hex number.
  SaveTopicKeys(t.app, "Spanish", list, 3);
  // Only KEYS was written: the fonts and the list stay as they were.
  const QByteArray keys = QByteArray(
                              "12E\xE9"
                              "26\xBA\xF1"
                              "33A\x80") +
                          QByteArray(108, ' ');
  EXPECT_EQ(Bytes(), before + "KEYS=" + keys + "\r\n");
  // Saving keys for a Topic that is already listed neither adds an entry nor makes that Topic
  // current.
  EXPECT_EQ(t.app.TopicCount, 1);
  EXPECT_EQ(t.app.CurrentTopic, 0);

  // Emptied first, so that the matches below can come from the file alone.
  t.app.KeyList = KeyAssignmentList{};
  LoadTopicSettings(t.app, "Spanish");
  ASSERT_EQ(t.app.KeyCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.app.KeyList[i], list[i]) << i;
}

TEST_F(TopicSettingsTest, EmptiedSlotsAreLeftOut) {
  KeyAssignmentList list{};
  list[1] = Key('1', '2', 'E', 0xE9);
  // The blank in the modifiers marks the slot as empty; its other three characters are still
  // filled in.
  list[2] = Key('1', ' ', 'F', 'x');  // emptied by a deletion
  list[3] = Key('2', '4', 'N', 0xF1);
  // Differs from slot 3 in the modifiers alone, so that field must decide what is left out.
  list[4] = Key('2', ' ', 'N', 0xF1);
  SaveTopicKeys(t.app, "Spanish", list, 4);
  EXPECT_EQ(Value("Spanish", "KEYS"), QString::fromUtf8("12E\u00E924N\u00F1"));
  LoadTopicSettings(t.app, "Spanish");
  ASSERT_EQ(t.app.KeyCount, 2);
  // The groups are written without gaps, so what was slot 3 comes back as slot 2.
  EXPECT_EQ(t.app.KeyList[2], list[3]);
}

TEST_F(TopicSettingsTest, NoAssignmentsReadBackAsNone) {
  // An empty list still writes a full value of 120 blanks, which replaces earlier assignments and
  // has to read back as none.
  SaveTopicKeys(t.app, "Spanish", KeyAssignmentList{}, 0);
  EXPECT_TRUE(Bytes().endsWith("KEYS=" + QByteArray(120, ' ') + "\r\n"));
  t.app.KeyCount = 4;
  LoadTopicSettings(t.app, "Spanish");
  EXPECT_EQ(t.app.KeyCount, 0);
}

TEST_F(TopicSettingsTest, AssignmentsEndingInBlankOrTabReadBack) {
  // The read drops blanks after the value; a last character that is itself a
  // blank, a tab or a no-break space must not cost the assignment.
  for (char16_t last : {u' ', u'\t', char16_t(0xA0)}) {
    KeyAssignmentList list{};
    list[1] = Key('1', '2', 'E', 0xE9);
    // With a blank as the last character, the trimmed value has seven characters, and 7 / 4 would
    // count one group instead of two.
    list[2] = Key('2', '2', 'B', last);
    SaveTopicKeys(t.app, "Spanish", list, 2);
    LoadTopicSettings(t.app, "Spanish");
    ASSERT_EQ(t.app.KeyCount, 2) << int(last);
    EXPECT_EQ(t.app.KeyList[2], list[2]) << int(last);
  }
}

// The count is the length divided by four, rounded down and limited to 30: 14 characters give 3,
// and 200 would give 50 but stop at 30.
TEST_F(TopicSettingsTest, ParseKeysCountsWholeGroups) {
  const struct {
    int length;
    qint16 count;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {14, 3}, {120, 30}, {200, 30}};
  for (const auto& c : cases) {
    QString keys;
    // Each group is one digit repeated four times, 1111 then 2222 then 3333, so no blank can make
    // a group look empty.
    for (int i = 0; i < c.length; ++i) keys += QChar(u'1' + (i / 4) % 3);
    ParseKeys(t.app, keys);
    EXPECT_EQ(t.app.KeyCount, c.count) << c.length;
  }
  ParseKeys(t.app, "12Ea13Fb");
  EXPECT_EQ(t.app.KeyList[2], Key('1', '3', 'F', 'b'));
}

TEST_F(TopicSettingsTest, OverlongKeysReadAsThirtyAssignments) {
  QString keys;
  // Forty groups, ten more than fit. The last character runs through the alphabet, so the group at
  // i = 29 ends in D, since 29 % 26 is 3; that is assignment 30.
  for (int i = 0; i < 40; ++i) keys += QStringLiteral("12E") + QChar(u'A' + i % 26);
  t.profile->WriteString("Spanish", "KEYS", keys);
  LoadTopicSettings(t.app, "Spanish");
  EXPECT_EQ(t.app.KeyCount, 30);
  EXPECT_EQ(t.app.KeyList[30].Character, QChar(u'A' + 29 % 26));
}

TEST_F(TopicSettingsTest, ANewNameAddsTheTopicWithTheCurrentFonts) {
  t.app.FrontFontName = "Arial";
  t.app.FrontFontSize = 12.0f;
  t.app.BackFontName = "Times New Roman";
  t.app.BackFontSize = 10.5f;
  KeyAssignmentList list{};
  list[1] = Key('3', '6', 'A', 0xC0);
  // Latin is not in the list, so this call also adds the name under the next index, makes it
  // current and writes a font section from the values set above.
  SaveTopicKeys(t.app, "Latin", list, 1);
  EXPECT_EQ(t.app.TopicCount, 2);
  EXPECT_EQ(t.app.CurrentTopic, 2);
  EXPECT_EQ(FindTopic(t.app, "Latin"), 2);
  // The index key joins the end of the TOPICS section, ahead of General, while the new Topic's own
  // section goes to the end of the file.
  EXPECT_TRUE(Bytes().contains("1=Spanish\r\n2=Latin\r\n[General]"));
  EXPECT_TRUE(
      Bytes().endsWith("[Latin]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 12\r\nBACKFONT=Times New Roman\r\n"
                       "BACKSIZE= 10.5\r\nKEYS=36A\xC0" +
                       QByteArray(116, ' ') + "\r\n"));
  // Reading the file again shows that it holds the same list as memory did after the save.
  LoadTopicMenu(t.app);
  EXPECT_EQ(t.app.TopicNames, (QStringList{"General", "Spanish", "Latin"}));
}

TEST_F(TopicSettingsTest, ATwelfthTopicIsWrittenUnderKeyElevenAndNeverListed) {
  // Together with General and Spanish this fills keys 0 to 10, all that the menu reads.
  for (int i = 2; i <= 10; ++i)
    t.profile->WriteString("TOPICS", QString::number(i), QStringLiteral("T%1").arg(i));
  LoadTopicMenu(t.app);
  ASSERT_EQ(t.app.TopicCount, 10);
  SaveTopicKeys(t.app, "Extra", KeyAssignmentList{}, 0);
  EXPECT_EQ(Value("TOPICS", "11"), "Extra");
  LoadTopicMenu(t.app);
  EXPECT_EQ(t.app.TopicCount, 10);
  EXPECT_EQ(FindTopic(t.app, "Extra"), -1);
}

TEST_F(TopicSettingsTest, FailedWritesAreReportedAndAddNoTopic) {
  // A settings file that cannot be written: a directory stands where it should be.
  const QString blocked = t.dir.path() + QStringLiteral("/blocked");
  // A directory cannot be opened as a file for writing, so saving fails here whatever rights the
  // user has.
  ASSERT_TRUE(QDir().mkpath(blocked));
  Profile unwritable(blocked);
  t.app.Settings = &unwritable;
  const QStringList names = t.app.TopicNames;
  KeyAssignmentList list{};
  list[1] = Key('1', '2', 'E', 0xE9);

  // A result other than 0 means failure. The names, the count and the current Topic must then stay
  // as they were, so that memory does not run ahead of the file.
  EXPECT_NE(SaveTopicKeys(t.app, "Latin", list, 1), 0) << "a new Topic";
  EXPECT_EQ(t.app.TopicNames, names);
  EXPECT_EQ(t.app.TopicCount, 1);
  EXPECT_EQ(t.app.CurrentTopic, 0);
  EXPECT_NE(SaveTopicKeys(t.app, "Spanish", list, 1), 0) << "a known Topic";
  EXPECT_NE(SaveTopicFonts(t.app, "Spanish", "Arial", 9.0f, "Arial", 9.0f), 0);
  EXPECT_NE(DeleteTopicEntry(t.app, 1), 0);
  EXPECT_EQ(t.app.TopicNames, names) << "nothing was deleted";

  // Settings is a plain pointer to the local Profile, so it is set back to the fixture's own
  // before that object goes out of scope.
  t.app.Settings = t.profile.get();
  EXPECT_EQ(Bytes(), kTwoTopics);
  EXPECT_EQ(SaveTopicKeys(t.app, "Latin", list, 1), 0);
  EXPECT_EQ(SaveTopicFonts(t.app, "Latin", "Arial", 9.0f, "Arial", 9.0f), 0);
  // Latin was added as index 2. Deleting it takes away both its index key and its section, which
  // brings the file back to its first bytes.
  EXPECT_EQ(DeleteTopicEntry(t.app, 2), 0);
  EXPECT_EQ(Bytes(), kTwoTopics);
}

}  // namespace
