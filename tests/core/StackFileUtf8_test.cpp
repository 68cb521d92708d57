// Stacks in any script: UTF-8 stack files with the byte-order mark, read,
// saved and read again, beside the code-page stacks that must not change.
#include <gtest/gtest.h>

#include <QFile>

#include "CoreTestSupport.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"
#include "settings/StackLoading.h"
#include "support/TestApp.h"

namespace {

// The three bytes EF BB BF. A code-page reader would take them for three characters of text.
const QByteArray kMark(codepage::kUtf8Mark);

// LoadStackFile wants directory and name apart; splitting a full path here lets the tests load
// fixtures and freshly saved files alike.
StackFileContents Load(const QString& path) {
  return LoadStackFile(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), kReadWholeStack);
}

// Media are compared by file name alone, because the two records may have been read from different
// directories. The count is asserted first: with unequal counts the loop would compare cards that
// one of the stacks does not have.
void ExpectSameCards(const StackRecord& a, const StackRecord& b) {
  ASSERT_EQ(a.CardCount, b.CardCount);
  for (int card = 1; card <= a.CardCount; ++card)
    for (Side side : kSides) {
      EXPECT_EQ(a.Text[card][side], b.Text[card][side]) << card << "/" << SideName(side);
      EXPECT_EQ(QFileInfo(a.Sound[card][side]).fileName(),
                QFileInfo(b.Sound[card][side]).fileName());
      EXPECT_EQ(QFileInfo(a.Picture[card][side]).fileName(),
                QFileInfo(b.Picture[card][side]).fileName());
    }
}

// Load, save, load, save: the texts, names and bytes stay; `same` says
// whether the first save gives back the file's own bytes.
void ExpectRoundTrip(const QString& path, bool same) {
  SCOPED_TRACE(path.toStdString());
  TestApp t;
  const StackFileContents read = Load(path);
  ASSERT_EQ(read.error, 0);
  const QByteArray original = TestApp::ReadBytes(path);
  // The mark alone decides how a stack is read, so the flag has to agree with the first bytes of
  // the file.
  EXPECT_EQ(read.record.ReadAsUtf8, original.startsWith(kMark));
  ASSERT_EQ(SaveStack(read.record, read.topicName, t.Path("first.zrc")), 0);
  const QByteArray first = TestApp::ReadBytes(t.Path("first.zrc"));
  if (same) {
    // Comparing inside EXPECT_TRUE keeps a failure to one message instead of printing both files.
    EXPECT_TRUE(first == original) << "the save changed the file's bytes";
  }
  const StackFileContents again = Load(t.Path("first.zrc"));
  ASSERT_EQ(again.error, 0);
  EXPECT_EQ(again.topicName, read.topicName);
  EXPECT_EQ(again.description, read.description);
  ExpectSameCards(again.record, read.record);
  ASSERT_EQ(SaveStack(again.record, again.topicName, t.Path("second.zrc")), 0);
  // This holds even when the first save changed the bytes: whatever loading cut or adjusted must
  // be settled after one round.
  EXPECT_TRUE(TestApp::ReadBytes(t.Path("second.zrc")) == first);
}

struct Script {
  const char* file;
  const char* topic;
  int cards;
  int card;
  Side side;  // one text checked as the reader must give it
  QString text;
};

// The texts are picked for what a reader could spoil: the final space in Polish, Greek accents as
// separate combining marks that must not be merged, a line break inside a Russian card, digits
// within right-to-left text, and Chinese and Japanese characters that take two UTF-16 units each.
const Script kScripts[] = {
    {"polish", "Polish", 5, 4, Side::Back, QStringLiteral("ŁÓDŹ ł ą ę ś ź ż ć ń ó ")},
    {"turkish", "Turkish", 5, 1, Side::Back, QStringLiteral("İstanbul")},
    {"greek", "Greek", 5, 4, Side::Back,
     QStringLiteral("α\u0301 ε\u0301 η\u0301 ι\u0301 ο\u0301 υ\u0301 ω\u0301 ι\u0308\u0301")},
    {"russian", "Russian", 5, 5, Side::Back, QStringLiteral("дом\r\n(мужской род)")},
    {"arabic", "Arabic", 4, 2, Side::Back, QStringLiteral("عندي 3 قطط و 12 كلبا")},
    {"hebrew", "Hebrew", 4, 2, Side::Back, QStringLiteral("יש לי 2 ילדים")},
    {"hindi", "Hindi", 4, 4, Side::Back, QStringLiteral("ज्ञान")},
    {"chinese", "Chinese", 4, 4, Side::Back, QStringLiteral("𠀀𠀁")},
    {"japanese", "Japanese", 4, 3, Side::Back, QStringLiteral("𠮷野家")},
};

TEST(Utf8Stacks, EveryScriptReadsSavesAndReadsBackTheSame) {
  for (const Script& s : kScripts) {
    SCOPED_TRACE(s.file);
    const QString path = TestApp::Fixture(QStringLiteral("scripts/%1.zrc").arg(s.file));
    const StackFileContents found = Load(path);
    ASSERT_EQ(found.error, 0);
    const StackRecord& r = found.record;
    EXPECT_TRUE(r.ReadAsUtf8);
    EXPECT_EQ(r.InvalidSequences, 0);
    EXPECT_EQ(r.CardCount, s.cards);
    EXPECT_EQ(r.Text[s.card][s.side], s.text);
    EXPECT_EQ(found.topicName, s.topic) << "the mark is no part of the Topic";
    // The count is in code points, since QString::size would count a character outside the basic
    // plane twice.
    EXPECT_EQ(codepage::CodePointCount(found.description), kDescriptionLength);
    // The Japanese file holds a text longer than a card keeps. Loading cuts it, so its first save
    // cannot give back the original bytes.
    ExpectRoundTrip(path, QString(s.file) != "japanese");
  }
}

// 255 characters, one outside the basic plane, 44 more: the cut keeps 256
// characters and the pair whole, and the saved stack keeps them.
TEST(Utf8Stacks, LongTextIsCutAtItsCharacterNeverInsideAPair) {
  const StackFileContents found = Load(TestApp::Fixture("scripts/japanese.zrc"));
  ASSERT_EQ(found.error, 0);
  const QString& text = found.record.Text[4][Side::Back];
  EXPECT_EQ(codepage::CodePointCount(text), 256);
  // 255 single units and one surrogate pair make 256 characters but 257 units. A cut at 256 units
  // would have left half a pair at the end.
  EXPECT_EQ(text.size(), 257);
  EXPECT_EQ(text.right(2), QStringLiteral("𠮷"));
}

TEST(Utf8Stacks, CodePageStacksSaveByteForByte) {
  ExpectRoundTrip(TestApp::Fixture("animals.zrc"), true);
  ExpectRoundTrip(TestApp::Example("french.zrc"), true);
  ExpectRoundTrip(TestApp::Example("spanish.zrc"), true);
}

TEST(Utf8Stacks, OneCharacterOutsideTheCodePageMakesTheFileUtf8) {
  TestApp t;
  StackFileContents found = Load(TestApp::Fixture("animals.zrc"));
  ASSERT_EQ(found.error, 0);
  const QByteArray original = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  // The ł has no place in the code page, so this one text moves the whole file to UTF-8.
  found.record.Text[3][Side::Back] = QStringLiteral("eight ł");
  ASSERT_EQ(SaveStack(found.record, found.topicName, t.Path("typed.zrc")), 0);
  QByteArray expected = original;
  // C5 82 is ł in UTF-8, and the two spaces end the card line as before. The other bytes can stay
  // as they are because ASCII is the same in both encodings.
  expected.replace("eight  ", "eight \xC5\x82  ");
  EXPECT_EQ(TestApp::ReadBytes(t.Path("typed.zrc")), kMark + expected);
  // Read back it is a UTF-8 stack, and stays one without the "ł".
  StackFileContents typed = Load(t.Path("typed.zrc"));
  ASSERT_EQ(typed.error, 0);
  EXPECT_TRUE(typed.record.ReadAsUtf8);
  EXPECT_EQ(typed.record.Text[3][Side::Back], "eight ł");
  // Every text fits the code page again, yet the save keeps UTF-8 because the record still carries
  // ReadAsUtf8. The result is the original with the mark in front.
  typed.record.Text[3][Side::Back] = QStringLiteral("eight");
  ASSERT_EQ(SaveStack(typed.record, typed.topicName, t.Path("again.zrc")), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("again.zrc")), kMark + original);
}

// The edit window writes its cards after the header: a line outside the
// code page late in the file still makes all of it UTF-8.
TEST(Utf8Stacks, WriterTurnsToUtf8AtTheFirstLineOutsideTheCodePage) {
  struct Case {
    const char* what;
    QStringList lines;
    bool utf8;
  };
  // The euro sign and é are in the code page, ł and U+20BB7 are not. In the "last line" case é is
  // handed over before the ł arrives, so the writer must still be able to turn earlier lines into
  // UTF-8 and put the mark before them.
  const Case cases[] = {
      {"code page only", {"General", "caf\u00e9 \u20ac", "x  "}, false},
      {"last line", {"General", "caf\u00e9", "a  ", "\u0142  "}, true},
      {"first line", {"\u0142", "caf\u00e9"}, true},
      {"pair", {"a", "\U00020BB7  "}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    qint16 error = -1;
    StackFileWriter writer(t.Path("w.zrc"), error);
    ASSERT_EQ(error, 0);
    QByteArray expected = c.utf8 ? kMark : QByteArray();
    for (const QString& line : c.lines) {
      EXPECT_EQ(writer.WriteLine(line), 0);
      // One encoding holds for the complete file, so the expected bytes follow the case's flag and
      // not the line at hand.
      expected += (c.utf8 ? line.toUtf8() : codepage::Encode(line)) + "\r\n";
    }
    EXPECT_EQ(writer.IsUtf8(), c.utf8);
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_EQ(TestApp::ReadBytes(t.Path("w.zrc")), expected);
  }
}

// As the program loads it: the stack loads, the user is told once.
TEST(Utf8Stacks, InvalidBytesLoadAsReplacementCharactersWithOneMessage) {
  TestApp t;
  t.app.TopicNames = QStringList{"General"};
  t.app.TopicCount = 0;
  // C5 announces a second byte but a space follows, and E6 97 is a three-byte character broken off
  // after two. Each counts as one invalid sequence and shows as one U+FFFD, which makes 2. F0 9F
  // 98 80 is complete and loads as U+1F600.
  const QByteArray bytes = kMark + "General\r\n" + QByteArray(64, ' ') +
                           "\r\nbad \xC5 byte  \r\nx\xE6\x97  \r\n\xF0\x9F\x98\x80  \r\nok  \r\n";
  t.WriteFile("bad.zrc", bytes);
  t.prompts.Expect("bad.zrc holds bytes that are not UTF-8: they show as \uFFFD.", MsgButtons::OK,
                   MsgIcon::Exclamation, MsgResult::OK);
  QString dir = t.Dir();
  ASSERT_EQ(LoadStackIntoTable(t.app, dir, "bad.zrc"), 0);
  EXPECT_EQ(t.prompts.Shown(), 1);
  const StackRecord& r = CurrentRecord(t.app);
  ASSERT_EQ(r.CardCount, 2);
  EXPECT_EQ(r.Text[1][Side::Front], "bad \uFFFD byte");
  EXPECT_EQ(r.Text[1][Side::Back], "x\uFFFD");
  EXPECT_EQ(r.Text[2][Side::Front], "\U0001F600");
  EXPECT_EQ(r.InvalidSequences, 2);
  EXPECT_EQ(r.Topic, 0);
}

TEST(Utf8Stacks, HeaderAndDescriptionCountCharacters) {
  TestApp t;
  // 70 characters, the 64th outside the basic plane.
  const QString description = QString(63, QChar(0x0142)) + QStringLiteral("𠮷") + "abcdef";
  // The description has 63 + 1 + 6 = 70 characters in 71 UTF-16 units. The first 64 characters
  // take 65 units, which is why the check below uses left(65).
  const QByteArray bytes =
      kMark + QStringLiteral("Żurek\r\n").toUtf8() + description.toUtf8() + "\r\na  \r\nb  \r\n";
  const StackFileContents found = ReadBytes(t, bytes, "h.zrc", 0);
  ASSERT_EQ(found.error, 0);
  EXPECT_EQ(found.topicName, QStringLiteral("Żurek"));
  EXPECT_EQ(found.description, description.left(65));
  // Padding counts characters too: one character and two spaces make 3, though the string has 4
  // units.
  EXPECT_EQ(FixedLength(QStringLiteral("𠮷"), 3), QStringLiteral("𠮷  "));
}

// Legacy stacks are code page only: a mark there is three characters.
TEST(Utf8Stacks, LegacyStacksIgnoreTheMark) {
  TestApp t;
  // Read in the code page, C5 82 is two characters, Å and a low quotation mark, and not the single
  // ł it would be in UTF-8.
  const QByteArray bytes = kMark + "Verbs\r\n[Trevanix]\r\nQ1=\xC5\x82\r\nA1=b\r\n";
  const StackFileContents found = ReadBytes(t, bytes, "v.zrs", kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  EXPECT_TRUE(found.description.startsWith(QStringLiteral("\u00ef\u00bb\u00bfVerbs")));
  EXPECT_EQ(found.record.Text[1][Side::Front], QStringLiteral("\u00c5\u201a"));
  EXPECT_FALSE(found.record.ReadAsUtf8);
}

}  // namespace
