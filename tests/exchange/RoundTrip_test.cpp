// Cards written by hand in each format, written to every other format and
// read back: the same cards, side for side.

#include <QFileInfo>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "core/StackFile.h"
#include "exchange/Conversion.h"
#include "exchange/StackCards.h"

namespace {

// Checks that a card set comes back unchanged after being written in another format and read
// again. ReadFixture turns a row of kSources into cards, which the looping tests send through a
// stack file, tab text, KVTML and comma text before ExpectSameCards compares them with the start.
// Other tests use cards built in code with awkward texts, or compare two readers of the same stack
// files. Writing and reading get separate reports, so that a loss or an error points at its own
// step.
struct Source {
  const char* file;
  ExchangeFormat format;
  bool header;  // a comma-separated file's first row names the columns
};

// A failed read is recorded but does not stop the test: the caller still gets whatever ReadCards
// returned, and its own comparisons run on that.
CardSet ReadFixture(const Source& source) {
  ConvertOptions options;
  options.in = FixturePath(source.file);
  options.header = source.header;
  ExchangeReport report;
  const CardSet set = ReadCards(options, source.format, report);
  EXPECT_FALSE(report.Failed()) << source.file << ": " << report.error.toStdString();
  return set;
}

// One sound or picture on a single side is enough. A set without cards gives false.
bool HasMedia(const CardSet& set) {
  for (const ExchangeCard& card : set.cards)
    for (const ExchangeSide& side : card.sides)
      if (!side.sound.isEmpty() || !side.picture.isEmpty()) return true;
  return false;
}

// A fixture added here runs through both looping tests, so its cards must fit a stack without a
// loss.
const Source kSources[] = {
    {"exchange/notes.tsv", ExchangeFormat::TabText, false},
    {"exchange/tricky.csv", ExchangeFormat::CommaText, true},
    {"exchange/lessons.kvtml", ExchangeFormat::Kvtml, false},
    {"animals.zrc", ExchangeFormat::Stack, false},
};

TEST(RoundTrip, EveryFixtureThroughAStackAndBack) {
  QTemporaryDir dir;
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.file);
    CardSet cards = ReadFixture(source);
    // Known short values replace the fixture's own header, so that it surely fits and can be
    // looked for after reading.
    cards.topic = "General";
    cards.description = "round trip";
    ExchangeReport report;
    const CardSet fitted = FitToStack(cards, report);
    EXPECT_TRUE(report.losses.isEmpty()) << report.losses.join('\n').toStdString();
    ExpectSameCards(fitted, cards);

    const QString path = dir.filePath("trip.zrc");
    // The result is the error text, empty on success. Without a written file there is nothing to
    // read, so the test stops here.
    ASSERT_EQ(WriteStackFiles({path}, fitted), "");
    ExchangeReport back;
    const CardSet read = ReadStackCards(path, back);
    ASSERT_FALSE(back.Failed()) << back.error.toStdString();
    // Compared with the cards before fitting, so the whole way there and back is covered, not just
    // the file.
    ExpectSameCards(read, cards);
    EXPECT_EQ(read.topic, "General");
    EXPECT_EQ(read.description, "round trip");
  }
}

// A stack in UTF-8 (the byte-order mark) is read as the program reads it.
TEST(RoundTrip, StacksInAnyScriptReadAsTheProgramReadsThem) {
  for (const char* file : {"scripts/greek.zrc", "scripts/japanese.zrc", "scripts/arabic.zrc"}) {
    SCOPED_TRACE(file);
    ExchangeReport report;
    const CardSet read = ReadStackCards(FixturePath(file), report);
    ASSERT_FALSE(report.Failed()) << report.error.toStdString();
    // This loader takes folder and file name apart: "scripts/greek.zrc" gives the folder's
    // absolute path and "greek.zrc".
    const StackFileContents stack = LoadStackFile(QFileInfo(FixturePath(file)).absolutePath(),
                                                  QFileInfo(file).fileName(), kReadWholeStack);
    ASSERT_EQ(stack.error, 0);
    EXPECT_EQ(read.topic, stack.topicName);
    // The exchange reader gives no trailing blanks, so they are cut from the other text before the
    // two are compared.
    EXPECT_EQ(read.description, TrimRight(stack.description));
    // The loop below indexes the record by the size of the read set, so a difference must stop the
    // test first.
    ASSERT_EQ(read.cards.size(), stack.record.CardCount);
    // The set counts cards from 0 and the record from 1: cards.at(0) is compared with Text[1].
    for (qsizetype c = 0; c < read.cards.size(); ++c)
      for (Side s : kSides)
        EXPECT_EQ(read.cards.at(c).sides[s].text, stack.record.Text[size_t(c + 1)][s])
            << c + 1 << "/" << SideName(s);
  }
}

TEST(RoundTrip, EveryFixtureThroughTabCommaAndKvtmlText) {
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.file);
    const CardSet cards = ReadFixture(source);

    ExchangeReport tabReport;
    const QByteArray tab = WriteTabText(cards, {}, tabReport);
    EXPECT_TRUE(tabReport.losses.isEmpty());
    ExchangeReport tabBack;
    ExpectSameCards(TabFromBytes(tab, {}, tabBack), cards);
    EXPECT_FALSE(tabBack.Failed()) << tabBack.error.toStdString();

    ExchangeReport kvtmlReport, kvtmlBack;
    ExpectSameCards(KvtmlFromBytes(WriteKvtml(cards, kvtmlReport), kvtmlBack), cards);
    EXPECT_TRUE(kvtmlReport.losses.isEmpty());
    EXPECT_FALSE(kvtmlBack.Failed()) << kvtmlBack.error.toStdString();

    TabTextOptions comma;
    // The same options go to the writer and the reader below, so both agree on the comma and on
    // having no header lines.
    comma.separator = ',';
    comma.headerLines = false;
    ExchangeReport commaReport;
    const QByteArray csv = WriteTabText(cards, comma, commaReport);
    // A comma-separated file holds no media: each one is a loss, said.
    EXPECT_EQ(commaReport.losses.isEmpty(), !HasMedia(cards));
    // The media are gone from the file, so the sides could not match. This is the last step of the
    // loop, so nothing else is skipped.
    if (HasMedia(cards)) continue;
    ExchangeReport commaBack;
    ExpectSameCards(TabFromBytes(csv, comma, commaBack), cards);
  }
}

TEST(RoundTrip, TabTextThatLooksLikeMarkupOrHeadersStaysText) {
  // Texts a careless writer would turn into something else on the way back.
  CardSet cards;
  // The first text stands at the very start of the file, where it could pass for a header line.
  // The second would change if tags or entities were interpreted.
  cards.cards.append(ExchangeCard{
      {ExchangeSide{"#html:true", {}, {}}, ExchangeSide{"<b>not bold</b> &amp;", {}, {}}}});
  // Blanks at both ends must stay. The typed sound tag must not become a sound, and the tab inside
  // the text must not split the column.
  cards.cards.append(ExchangeCard{{ExchangeSide{"  blanks around  ", "s.wav", {}},
                                   ExchangeSide{"[sound:typed.wav]\tx", {}, "p.gif"}}});
  ExchangeReport report;
  const QByteArray tab = WriteTabText(cards, {}, report);
  ExchangeReport back;
  ExpectSameCards(TabFromBytes(tab, {}, back), cards);
}

TEST(RoundTrip, ControlCharactersKvtmlCannotHoldAreLossesAndTheRestReadsBack) {
  CardSet cards;
  // The literal is split because a hex escape takes in every hex digit that follows: in "\x01eral"
  // the "e" would belong to the number.
  cards.topic = QString::fromUtf8(
      "Gen\x01"
      "eral");
  // Tab, carriage return and line feed are legal in XML and must come back; 0x01, 0x02 and 0x0b
  // are not.
  cards.cards.append(ExchangeCard{{ExchangeSide{"a\x01"
                                                "b\tc",
                                                "s\x02.wav",
                                                {}},
                                   ExchangeSide{"line\r\nbreak\x0b", {}, {}}}});
  ExchangeReport report;
  const QByteArray kvtml = WriteKvtml(cards, report);
  // The lists are compared whole, so the order counts too: Topic first, then the card's front
  // text, front sound and back text.
  EXPECT_EQ(report.losses,
            (QStringList{"Topic holds control characters, which KVTML cannot hold",
                         "card 1: front text holds control characters, which KVTML cannot hold",
                         "card 1: front sound name holds control characters, which KVTML cannot "
                         "hold",
                         "card 1: back text holds control characters, which KVTML cannot hold"}));
  ExchangeReport back;
  // The characters are dropped, not replaced: "s\x02.wav" comes back as "s.wav".
  ExpectCards(KvtmlFromBytes(kvtml, back),
              {{ExchangeSide{"ab\tc", "s.wav", {}}, ExchangeSide{"line\r\nbreak", {}, {}}}});
  EXPECT_FALSE(back.Failed()) << back.error.toStdString();
}

}  // namespace
