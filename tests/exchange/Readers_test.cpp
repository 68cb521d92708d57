// The readers on files written by hand, and on files they must refuse.

#include <QDir>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "exchange/DelimitedText.h"
#include "exchange/StackCards.h"

namespace {

// A side with a picture but no sound needs {} in the middle, as in T("", {}, "house.gif").
ExchangeSide T(const QString& text, const QString& sound = {}, const QString& picture = {}) {
  return ExchangeSide{text, sound, picture};
}

TEST(TabTextReader, NoteExportWithHeaderLinesHtmlAndSkippedColumns) {
  ExchangeReport report;
  const CardSet set = TabFromBytes(FileBytes(FixturePath("exchange/notes.tsv")), {}, report);
  ASSERT_FALSE(report.Failed()) << report.error.toStdString();
  // Line breaks inside a text come out as CR LF. The no-break space of the fourth card must
  // survive as text and not be trimmed to an empty front.
  ExpectCards(set, {
                       {T("to go\r\n(irregular)"), T("aller & venir", "aller.wav")},
                       {T("", {}, "house.gif"), T("la \"maison\"")},
                       {T("two\r\nlines"), T(QStringLiteral("bold <b> \u00E9t\u00E9"))},
                       {T(QStringLiteral("\u00A0")), T("")},
                   });
  // The notetype, deck and tags columns are read and skipped: nothing lost.
  EXPECT_TRUE(report.losses.isEmpty()) << report.losses.join('\n').toStdString();
}

TEST(TabTextReader, CommaSeparatedWithHeaderRowBomAndCrLf) {
  TabTextOptions options;
  options.separator = ',';
  // With header lines off and a header row on, the first row is dropped as column names and not
  // searched for # settings.
  options.headerLines = false;
  options.headerRow = true;
  ExchangeReport report;
  const CardSet set = TabFromBytes(FileBytes(FixturePath("exchange/tricky.csv")), options, report);
  ASSERT_FALSE(report.Failed()) << report.error.toStdString();
  ExpectCards(set, {
                       {T("plain"), T("with, comma")},
                       {T("say \"hi\""), T("")},
                       {T("line one\r\nline two"), T("x")},
                       {T(""), T("empty front")},
                       {T("  spaced  "), T("a\"quote")},
                       {T("last"), T("no line end")},
                   });
  EXPECT_EQ(set.cards.at(2).line, 4);
  EXPECT_EQ(set.cards.at(4).line, 8);  // after the card of two lines and a blank line
}

// Small files that show one rule each.
struct TabCase {
  const char* name;
  QByteArray bytes;
  // Only the starting value: an #html:true line in the bytes turns HTML on even when this is
  // false.
  bool html;
  std::vector<SidePair> cards;
};

TEST(TabTextReader, Cases) {
  // With the semicolon header, "a;b\tc" splits only at the semicolon and the tab stays in the
  // back. With the html option, the img tag becomes the picture and leaves an empty text, and
  // "[sound:s.wav] &#x41;&unknown;" gives the sound s.wav and the text "A&unknown;": hex 41 is the
  // letter A, an entity the reader does not know stays as written, and the blank after the sound
  // tag goes.
  const TabCase cases[] = {
      {"LF and CR LF and a bare CR end lines alike",
       "a\tb\nc\td\r\ne\tf\rg\th",
       false,
       {{T("a"), T("b")}, {T("c"), T("d")}, {T("e"), T("f")}, {T("g"), T("h")}}},
      {"a separator header changes the separator",
       "#separator:semicolon\na;b\tc\n",
       false,
       {{T("a"), T("b\tc")}}},
      {"a quoted field holds tabs, quotes and a line break",
       "\"x\ty\"\t\"q\"\"\r\nr\"\n",
       false,
       {{T("x\ty"), T("q\"\r\nr")}}},
      {"a quoted first field that starts with # is a card, not a header",
       "\"#1\"\tone\n",
       false,
       {{T("#1"), T("one")}}},
      {"# lines are headers only before the first card",
       "a\tb\n#c\td\n",
       false,
       {{T("a"), T("b")}, {T("#c"), T("d")}}},
      {"without HTML, tags and sound tags are text",
       "<b>x</b>\t[sound:y.wav]\n",
       false,
       {{T("<b>x</b>"), T("[sound:y.wav]")}}},
      {"#html:true turns HTML on",
       "#html:true\n<i>x</i>&lt;\ta<br/>b<BR >c\n",
       false,
       {{T("x<"), T("a\r\nb\r\nc")}}},
      {"the html option turns HTML on",
       "<img src='p.jpg' alt=x>\t[sound:s.wav] &#x41;&unknown;\n",
       true,
       {{T("", {}, "p.jpg"), T("A&unknown;", "s.wav")}}},
      {"a lone < is text", "a < b\t1<2\n", true, {{T("a < b"), T("1<2")}}},
      {"a row of one field has an empty back", "alone\n", false, {{T("alone"), T("")}}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    TabTextOptions options;
    options.html = c.html;
    ExchangeReport report;
    const CardSet set = TabFromBytes(c.bytes, options, report);
    // A refused file ends the whole test here, while a mismatch in ExpectCards only fails its own
    // case and the loop goes on.
    ASSERT_FALSE(report.Failed()) << report.error.toStdString();
    ExpectCards(set, c.cards);
  }
}

TEST(TabTextReader, ReportsWhatACardCannotTake) {
  ExchangeReport report;
  TabTextOptions options;
  options.html = true;
  const CardSet set =
      TabFromBytes("a\tb\tthird\n[sound:1.wav][sound:2.wav]\tx\t\n", options, report);
  ASSERT_EQ(set.cards.size(), 2);
  // A side holds one sound, so the first stays and the second is reported.
  EXPECT_EQ(set.cards.at(1).sides[Side::Front].sound, "1.wav");
  // Both rows have a third field, but the one on row 2 is empty, so leaving it out is no loss. The
  // two losses are row 1's "third" and row 2's second sound.
  ASSERT_EQ(report.losses.size(), 2) << report.losses.join('\n').toStdString();
  EXPECT_TRUE(report.losses.at(0).startsWith("card 1 (line 1): field 3 left out"));
  EXPECT_TRUE(report.losses.at(1).contains("card 2: front 2.wav"));
}

// Shared by the refusal tests of all three readers. error is only the start of the expected
// message, so the wording after it may change freely.
struct BadInput {
  const char* name;
  QByteArray bytes;
  const char* error;
};

TEST(TabTextReader, RefusesBadInputWithItsLine) {
  const BadInput cases[] = {
      {"a quote that never ends", "a\tb\nc\t\"open\nstill open\n", "line 2: a quoted field"},
      {"a NUL byte", QByteArray("a\tb\nc\0d\te\n", 11), "line 2: a NUL byte"},
      {"bytes that are not UTF-8", "a\tb\n\xC3\x28\tx\n", "line 2: not UTF-8 text"},
      {"an unknown separator", "#separator:two\na\tb\n", "line 1: unknown separator"},
      {"a column that is no number", "#deck column:x\na\tb\n", "line 1: \"x\" is not a column"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    ExchangeReport report;
    const CardSet set = TabFromBytes(QByteArray(c.bytes), {}, report);
    EXPECT_TRUE(set.cards.isEmpty());
    EXPECT_TRUE(report.error.startsWith(QLatin1String(c.error))) << report.error.toStdString();
  }
}

TEST(TabTextReader, ARowOrACardPastTheCapsIsRefusedWithoutReadingOn) {
  QByteArray bytes = "a\tb\n";
  // The long row has no line end, so a reader that waited for one before checking the length would
  // take in all of it.
  bytes += QByteArray(DelimitedReader::kMaxRowBytes + 10, 'x');
  ExchangeReport report;
  TabFromBytes(bytes, {}, report);
  EXPECT_TRUE(report.error.startsWith("line 2: a row longer than")) << report.error.toStdString();

  // Short rows without end fill memory as surely as one long row.
  QByteArray rows;
  // The loop runs from 0 up to and including the cap, which makes one row too many. Each row is
  // one line, so the error falls on line kMaxExchangeCards + 1.
  for (qsizetype n = 0; n <= kMaxExchangeCards; ++n) rows += "a\n";
  ExchangeReport many;
  EXPECT_TRUE(TabFromBytes(rows, {}, many).cards.isEmpty());
  EXPECT_EQ(many.error, QStringLiteral("line %1: more than %2 cards")
                            .arg(kMaxExchangeCards + 1)
                            .arg(kMaxExchangeCards));
  // Takes off the last "a\n". Exactly as many cards as the cap must still be read.
  rows.chop(2);
  ExchangeReport enough;
  EXPECT_EQ(TabFromBytes(rows, {}, enough).cards.size(), kMaxExchangeCards);
}

TEST(KvtmlReader, LessonsInOrderThenTheRestWithMissingSidesNoted) {
  ExchangeReport report;
  const CardSet set = KvtmlFromBytes(FileBytes(FixturePath("exchange/lessons.kvtml")), report);
  ASSERT_FALSE(report.Failed()) << report.error.toStdString();
  EXPECT_EQ(set.description, "Animals");
  ExpectCards(set, {
                       {T("cat", {}, "cat.gif"), T("")},
                       {T("fish & chips"), T("poisson\r\nfrites")},
                       {T("dog"), T("chien", "chien.wav")},
                       {T("bird"), T("oiseau <bleu>")},
                   });
  // A missing translation leaves a side empty but throws nothing away, so it goes to the notes and
  // not to the losses. So does the third identifier, of which a two-sided card has no use.
  EXPECT_TRUE(report.losses.isEmpty());
  const QString notes = report.notes.join('\n');
  EXPECT_TRUE(notes.contains("3 identifiers")) << notes.toStdString();
  EXPECT_TRUE(notes.contains("card 1 (line 21): no translation 1 (French), its back is empty"))
      << notes.toStdString();
}

TEST(KvtmlReader, SidesPickOtherTranslations) {
  ExchangeReport report;
  // The first identifier is the front and the second the back, here 2 (German) and 0 (English).
  // The cards keep the order of the lessons, and those without German get an empty front.
  const CardSet set = KvtmlFromBytes(FileBytes(FixturePath("exchange/lessons.kvtml")), report,
                                     KvtmlOptions{"2", "0"});
  ASSERT_FALSE(report.Failed());
  ASSERT_EQ(set.cards.size(), 4);
  ExpectCards(set, {
                       {T("Katze"), T("cat", {}, "cat.gif")},
                       {T(""), T("fish & chips")},
                       {T("Hund"), T("dog")},
                       {T(""), T("bird")},
                   });

  // An identifier the file lacks is an error, unlike a single entry lacking a translation. The
  // message lists the choices the file does have.
  ExchangeReport unknown;
  KvtmlFromBytes(FileBytes(FixturePath("exchange/lessons.kvtml")), unknown, KvtmlOptions{"0", "9"});
  EXPECT_EQ(unknown.error, "no identifier \"9\"; the file has 0 (English), 1 (French), 2 (German)");
}

TEST(KvtmlReader, RefusesHostileAndMalformedFilesWithThePosition) {
  const QByteArray laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n <!ENTITY a \"lol\">\n"
      " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
      " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
      " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
      " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
      " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
      " <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
      " <!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n]>\n"
      "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>&i;</text>"
      "</translation></entry></entries></kvtml>\n";
  const QByteArray external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [ <!ENTITY x SYSTEM \"file:///etc/passwd\"> ]>\n"
      "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>&x;</text>"
      "</translation></entry></entries></kvtml>\n";
  // The length 31 is 21 for the opening tag, 2 NULs and 8 for the closing tag. The html and
  // version 1 cases are well-formed XML, so they must be refused for what they contain. The
  // expected texts stop at "column", which leaves the exact column open.
  const BadInput cases[] = {
      {"billion laughs", laughs, "line 12, column"},
      {"an external entity", external, "line 2, column"},
      {"an entity nobody declared", "<kvtml version=\"2.0\">\n<entries>&x;</entries></kvtml>",
       "line 2, column"},
      {"NUL bytes", QByteArray("<kvtml version=\"2.0\">\0\0</kvtml>", 31), "line 1, column"},
      {"another XML document", "<?xml version=\"1.0\"?>\n<html><body/></html>", "line 2, column"},
      {"a file cut short", "<kvtml version=\"2.0\">\n<entries><entry id=\"0\">", "line 2, column"},
      {"version 1", "<kvtml version=\"1.0\"></kvtml>", "line 1, column"},
      {"not XML", "dog\tchien\n", "line 1, column"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    ExchangeReport report;
    const CardSet set = KvtmlFromBytes(c.bytes, report);
    EXPECT_TRUE(set.cards.isEmpty());
    EXPECT_TRUE(report.error.startsWith(QLatin1String(c.error))) << report.error.toStdString();
  }
}

TEST(StackReader, ReadsTheProgramsOwnStacksAsTheProgramDoes) {
  ExchangeReport report;
  const CardSet set = ReadStackCards(FixturePath("animals.zrc"), report);
  ASSERT_FALSE(report.Failed()) << report.error.toStdString();
  EXPECT_EQ(set.topic, "General");
  EXPECT_EQ(set.description, "Animal sounds");
  // Only the first three cards are compared, so the fixture may grow at its end. The assertion
  // makes sure that there are three.
  ASSERT_GE(set.cards.size(), 3);
  ExpectCards(CardSet{{}, {}, set.cards.mid(0, 3)},
              {
                  {T("dog", "dog.wav", "dog.bmp"), T("le chien\r\n(masculine)", "chien.wav")},
                  {T("cat", {}, "cat.jpg"), T("le chat")},
                  {T("2^3"), T("eight")},
              });

  // Stacks of the older .zrs kind go through a reader of their own, which fills the same CardSet.
  ExchangeReport legacy;
  const CardSet old = ReadLegacyStackCards(FixturePath("verbs.zrs"), legacy);
  ASSERT_FALSE(legacy.Failed()) << legacy.error.toStdString();
  EXPECT_EQ(old.description, "My verbs");
  ASSERT_FALSE(old.cards.isEmpty());
  EXPECT_EQ(old.cards.at(0).sides[Side::Front].sound, "bark.wav");
}

TEST(StackReader, RefusesAStackThatEndsInsideACardOrHoldsNul) {
  QTemporaryDir dir;
  const BadInput cases[] = {
      {"a front without its back", "General\r\nd\r\nfront  \r\nback  \r\nlonely  \r\n",
       "line 6: the file ends inside a card"},
      {"only one header line", "General\r\n", "line 2: the file ends before"},
      {"a NUL byte", QByteArray("General\r\nd\r\nf\0  \r\nb  \r\n", 22), "line 3: a NUL byte"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so Truncate has to clear the longer first case before the shorter
    // second one is written.
    const QString path = dir.filePath("bad.zrc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    // Closing flushes the bytes; the reader opens the path by itself and could otherwise find an
    // empty file.
    file.close();
    ExchangeReport report;
    // The first case holds one complete card before the lonely front, and that card is not
    // returned either.
    EXPECT_TRUE(ReadStackCards(path, report).cards.isEmpty());
    EXPECT_TRUE(report.error.startsWith(QLatin1String(c.error))) << report.error.toStdString();
  }
}

}  // namespace
