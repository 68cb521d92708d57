// Stacks in any script: UTF-8 stack files with the byte-order mark, read,
// saved and read again, beside the code-page stacks that must not change.
#include <gtest/gtest.h>

#include <QFile>

#include "CoreTestSupport.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"
#include "support/TestApp.h"

namespace {

// The UTF-8 byte-order mark. It serves both as the prefix expected files must have and as the way
// to tell which kind a fixture is.
const QByteArray kMark(codepage::kUtf8Mark);

// The stack in `path` loaded as the current entry, under the Topic `topic`.
qint16 Load(TestApp& t, const QString& path, const QString& topic) {
  // A Topic is added once, so a second Load under the same name finds the same index again.
  if (!t.app.TopicNames.contains(topic)) t.app.TopicNames << topic;
  const qint16 index = static_cast<qint16>(t.app.TopicNames.indexOf(topic));
  // Every Topic name resolves to this index, whatever name the file holds. The index is captured
  // by value because the hook stays in `t.app` after this function returns.
  t.app.Hooks.ResolveTopic = [index](const QString&) { return index; };
  t.app.CurrentTopic = index;
  QString dir = QFileInfo(path).absolutePath();
  // Starts at -1, so that a load which left the code unset could not pass for the 0 the tests ask
  // for.
  qint16 error = -1;
  LoadStackFile(t.app, dir, QFileInfo(path).fileName(), error, kReadWholeStack);
  return error;
}

qint16 SaveAs(TestApp& t, const QString& name) {
  t.app.FileDialogMode = FileDialogRole::SaveNew;
  // A file left under this name goes first, so that the bytes a test reads afterwards come from
  // this save.
  QFile::remove(t.Path(name));
  QString dir = t.Dir();
  qint16 error = -1;
  SaveStack(t.app, dir, name, error);
  return error;
}

// Compares card by card, counting cards from 1 and sides from 0. Sounds and pictures are compared
// by file name alone, as the two stacks may have been loaded from different folders. A differing
// CardCount ends this function before it indexes cards that one of the stacks lacks; the calling
// test goes on.
void ExpectSameCards(const StackRecord& a, const StackRecord& b) {
  ASSERT_EQ(a.CardCount, b.CardCount);
  for (int card = 1; card <= a.CardCount; ++card)
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(a.Text[card][side], b.Text[card][side]) << card << "/" << side;
      EXPECT_EQ(QFileInfo(a.Sound[card][side]).fileName(),
                QFileInfo(b.Sound[card][side]).fileName());
      EXPECT_EQ(QFileInfo(a.Picture[card][side]).fileName(),
                QFileInfo(b.Picture[card][side]).fileName());
    }
}

// Load, save, load, save: the texts, names and bytes stay; `same` says
// whether the first save gives back the file's own bytes.
void ExpectRoundTrip(const QString& path, const QString& topic, bool same) {
  SCOPED_TRACE(path.toStdString());
  TestApp t;
  ASSERT_EQ(Load(t, path, topic), 0);
  // A copy, not a reference: the load of first.zrc below must be compared with the record as it
  // was before it.
  const StackRecord read = CurrentRecord(t.app);
  const QByteArray original = TestApp::ReadBytes(path);
  // What to expect comes from the file's own first bytes, so the same helper serves marked and
  // code-page stacks.
  EXPECT_EQ(read.ReadAsUtf8, original.startsWith(kMark));
  ASSERT_EQ(SaveAs(t, "first.zrc"), 0);
  const QByteArray first = TestApp::ReadBytes(t.Path("first.zrc"));
  // A stack whose text is cut on reading cannot give its own bytes back. Its second save must
  // still equal the first, which shows that one pass settles the content.
  if (same) {
    EXPECT_TRUE(first == original) << "the save changed the file's bytes";
  }
  ASSERT_EQ(Load(t, t.Path("first.zrc"), topic), 0);
  ExpectSameCards(CurrentRecord(t.app), read);
  ASSERT_EQ(SaveAs(t, "second.zrc"), 0);
  EXPECT_TRUE(TestApp::ReadBytes(t.Path("second.zrc")) == first);
  // No message may appear anywhere in the two loads and two saves.
  EXPECT_EQ(t.prompts.Shown(), 0);
}

// One fixture under scripts/, with the Topic in its header, the number of cards it must give and
// one text to check. `card` counts from 1; `side` is 0 or 1.
struct Script {
  const char* file;
  const char* topic;
  int cards;
  int card, side;  // one text checked as the reader must give it
  QString text;
};

// The texts are picked for what can go wrong: Greek accents as separate combining characters that
// must not be composed, a line break inside a Russian card, digits within right-to-left text, and
// Chinese and Japanese characters that take two UTF-16 units each.
const Script kScripts[] = {
    {"polish", "Polish", 5, 4, 1, QStringLiteral("ŁÓDŹ ł ą ę ś ź ż ć ń ó ")},
    {"turkish", "Turkish", 5, 1, 1, QStringLiteral("İstanbul")},
    {"greek", "Greek", 5, 4, 1,
     QStringLiteral("α\u0301 ε\u0301 η\u0301 ι\u0301 ο\u0301 υ\u0301 ω\u0301 ι\u0308\u0301")},
    {"russian", "Russian", 5, 5, 1, QStringLiteral("дом\r\n(мужской род)")},
    {"arabic", "Arabic", 4, 2, 1, QStringLiteral("عندي 3 قطط و 12 كلبا")},
    {"hebrew", "Hebrew", 4, 2, 1, QStringLiteral("יש לי 2 ילדים")},
    {"hindi", "Hindi", 4, 4, 1, QStringLiteral("ज्ञान")},
    {"chinese", "Chinese", 4, 4, 1, QStringLiteral("𠀀𠀁")},
    {"japanese", "Japanese", 4, 3, 1, QStringLiteral("𠮷野家")},
};

TEST(Utf8Stacks, EveryScriptReadsSavesAndReadsBackTheSame) {
  for (const Script& s : kScripts) {
    SCOPED_TRACE(s.file);
    const QString path = TestApp::Fixture(QStringLiteral("scripts/%1.zrc").arg(s.file));
    {
      // This program lives in its own block, so it is gone before ExpectRoundTrip makes another.
      TestApp t;
      ASSERT_EQ(Load(t, path, s.topic), 0);
      const StackRecord& r = CurrentRecord(t.app);
      EXPECT_TRUE(r.ReadAsUtf8);
      EXPECT_EQ(r.CardCount, s.cards);
      EXPECT_EQ(r.Text[s.card][s.side], s.text);
      EXPECT_EQ(t.app.StackTopicName, s.topic) << "the mark is no part of the Topic";
      // Counted in characters, not in QString's UTF-16 units, which would be more for a
      // description with surrogate pairs.
      EXPECT_EQ(codepage::CodePointCount(t.app.StackDescription), kDescriptionLength);
    }
    // The Japanese stack has a text longer than the limit, cut when read, so its first save
    // differs from the fixture.
    ExpectRoundTrip(path, s.topic, QString(s.file) != "japanese");
  }
}

// 255 characters, one outside the basic plane, 44 more: the cut keeps 256
// characters and the pair whole, and the saved stack keeps them.
TEST(Utf8Stacks, LongTextIsCutAtItsCharacterNeverInsideAPair) {
  TestApp t;
  ASSERT_EQ(Load(t, TestApp::Fixture("scripts/japanese.zrc"), "Japanese"), 0);
  const QString& text = CurrentRecord(t.app).Text[4][1];
  EXPECT_EQ(codepage::CodePointCount(text), 256);
  // 255 characters of one unit and a last one of two: 255 + 2 = 257. A cut at 256 units would have
  // left half of the pair.
  EXPECT_EQ(text.size(), 257);
  EXPECT_EQ(text.right(2), QStringLiteral("𠮷"));
}

// `same` is true for all three, so the first save must already equal the file, and ExpectRoundTrip
// checks that ReadAsUtf8 agrees with the mark.
TEST(Utf8Stacks, CodePageStacksSaveByteForByte) {
  ExpectRoundTrip(TestApp::Fixture("animals.zrc"), "General", true);
  ExpectRoundTrip(TestApp::Example("french.zrc"), "French", true);
  ExpectRoundTrip(TestApp::Example("spanish.zrc"), "Spanish", true);
}

TEST(Utf8Stacks, OneCharacterOutsideTheCodePageMakesTheFileUtf8) {
  TestApp t;
  ASSERT_EQ(Load(t, TestApp::Fixture("animals.zrc"), "General"), 0);
  const QByteArray original = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  CurrentRecord(t.app).Text[3][1] = QStringLiteral("eight ł");
  ASSERT_EQ(SaveAs(t, "typed.zrc"), 0);
  QByteArray expected = original;
  // The two blanks are the ones that end the card's line in the file, so the new letter goes
  // before them as its two UTF-8 bytes. The rest of the fixture can stay as it is only while it is
  // plain ASCII, which both encodings write alike.
  expected.replace("eight  ", "eight \xC5\x82  ");
  EXPECT_EQ(TestApp::ReadBytes(t.Path("typed.zrc")), kMark + expected);
  // Read back it is a UTF-8 stack, and stays one without the "ł".
  ASSERT_EQ(Load(t, t.Path("typed.zrc"), "General"), 0);
  EXPECT_TRUE(CurrentRecord(t.app).ReadAsUtf8);
  EXPECT_EQ(CurrentRecord(t.app).Text[3][1], "eight ł");
  CurrentRecord(t.app).Text[3][1] = QStringLiteral("eight");
  ASSERT_EQ(SaveAs(t, "again.zrc"), 0);
  // All characters fit the code page again, yet the mark stays: having been read as UTF-8 is
  // enough to keep the file so.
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
  // The é and € are in the code page and the ł is not. In "last line" the writer has already taken
  // three lines when the ł arrives; in "first line" the é comes after the change.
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
      // Each line is expected in the encoding the whole file ends up with, including lines written
      // before the first outside character. In "last line" the é must thus be the bytes C3 A9,
      // though it fitted the code page when it was written.
      expected += (c.utf8 ? line.toUtf8() : codepage::Encode(line)) + "\r\n";
    }
    EXPECT_EQ(writer.IsUtf8(), c.utf8);
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_EQ(TestApp::ReadBytes(t.Path("w.zrc")), expected);
  }
}

TEST(Utf8Stacks, InvalidBytesLoadAsReplacementCharactersWithOneMessage) {
  TestApp t;
  TopicRecorder topics(t.app, 0);
  // Two broken sequences and a sound one: C5 wants a second byte but meets a blank, E6 97 is a
  // three-byte character without its third, and F0 9F 98 80 is a complete U+1F600.
  const QByteArray bytes = kMark + "General\r\n" + QByteArray(64, ' ') +
                           "\r\nbad \xC5 byte  \r\nx\xE6\x97  \r\n\xF0\x9F\x98\x80  \r\nok  \r\n";
  // Expected before the load, which shows it. Two bad places in the file still give a single
  // message.
  t.prompts.Expect("bad.zrc holds bytes that are not UTF-8: they show as \uFFFD.", MsgButtons::OK,
                   MsgIcon::Exclamation, MsgResult::OK);
  ASSERT_EQ(LoadBytes(t, bytes, "bad.zrc", kReadWholeStack), 0);
  EXPECT_EQ(t.prompts.Shown(), 1);
  const StackRecord& r = CurrentRecord(t.app);
  ASSERT_EQ(r.CardCount, 2);
  EXPECT_EQ(r.Text[1][0], "bad \uFFFD byte");
  EXPECT_EQ(r.Text[1][1], "x\uFFFD");
  EXPECT_EQ(r.Text[2][0], "\U0001F600");
  // Counts sequences, not bytes: E6 97 is one, shown as one replacement character.
  EXPECT_EQ(r.InvalidSequences, 2);
}

TEST(Utf8Stacks, HeaderAndDescriptionCountCharacters) {
  TestApp t;
  // 70 characters, the 64th outside the basic plane.
  const QString description = QString(63, QChar(0x0142)) + QStringLiteral("𠮷") + "abcdef";
  const QByteArray bytes =
      kMark + QStringLiteral("Żurek\r\n").toUtf8() + description.toUtf8() + "\r\na  \r\nb  \r\n";
  ASSERT_EQ(LoadBytes(t, bytes, "h.zrc", 0), 0);
  EXPECT_EQ(t.app.StackTopicName, QStringLiteral("Żurek"));
  // 65 units are 64 characters here: 63 of one unit and the pair. Counting units would have cut
  // the pair in half.
  EXPECT_EQ(t.app.StackDescription, description.left(65));
  // Filled up to three characters, with the pair counted as one, so two blanks follow and the
  // string has four units.
  EXPECT_EQ(FixedLength(QStringLiteral("𠮷"), 3), QStringLiteral("𠮷  "));
}

// Legacy stacks are code page only: a mark there is three characters.
TEST(Utf8Stacks, LegacyStacksIgnoreTheMark) {
  TestApp t;
  TopicRecorder topics(t.app, 0);
  // In the code page the bytes C5 82 are two characters, Å and a low quotation mark; read as UTF-8
  // they would be a single ł.
  const QByteArray bytes = kMark + "Verbs\r\n[Trevanix]\r\nQ1=\xC5\x82\r\nA1=b\r\n";
  const qint16 error = LoadBytes(t, bytes, "v.zrs", kReadWholeStack);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(t.app.StackDescription.startsWith(QStringLiteral("\u00ef\u00bb\u00bfVerbs")));
  EXPECT_EQ(CurrentRecord(t.app).Text[1][0], QStringLiteral("\u00c5\u201a"));
  EXPECT_FALSE(CurrentRecord(t.app).ReadAsUtf8);
}

}  // namespace
