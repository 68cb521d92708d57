// Reading legacy stack files.
#include <gtest/gtest.h>

#include <QFile>

#include "CoreTestSupport.h"
#include "core/LegacyStackFile.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "support/TestApp.h"

namespace {

// Feeds legacy card sets to the reader and checks the record that comes back, along with its error
// code and uneven flag. Most tests join a few lines with CrLf and hand them to this helper, whose
// .zrs name sends LoadStackFile to the legacy reader; the fixture test calls that reader directly.
// The helper uses one file name, so two reads in the same TestApp share a file. The error is
// checked before the cards, and the last test carries its record on into SaveStack.
StackFileContents ReadLegacy(TestApp& t, const QByteArray& bytes, int mode = kReadWholeStack) {
  return ReadBytes(t, bytes, "cards.zrs", mode);
}

TEST(LegacyStack, Fixture) {
  TestApp t;
  t.CopyFixture("verbs.zrs");
  const StackFileContents found = ReadLegacyStackFile(t.dir.path(), "verbs.zrs", kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  EXPECT_EQ(found.topicName, "") << "a legacy file has no Topic";
  // Descriptions are held at a fixed width: the 8 characters of "My verbs" are followed by 56
  // blanks, in the result and in the record alike.
  EXPECT_EQ(found.description, QStringLiteral("My verbs").leftJustified(64));
  EXPECT_FALSE(found.unevenSides);

  const StackRecord& r = found.record;
  EXPECT_EQ(r.Directory, t.Dir());
  EXPECT_EQ(r.Description, QStringLiteral("My verbs").leftJustified(64));
  ASSERT_EQ(r.CardCount, 3);
  // The reader was given the directory without its closing separator, yet the record's Directory
  // has one, so a sound path is plain directory plus name.
  const QString d = t.Dir();
  struct SideCase {
    int card;
    Side side;
    QString text, sound;
  };
  const SideCase sides[] = {
      {1, Side::Front, "", d + "bark.wav"}, {1, Side::Back, " aboyer", d + "woof.WAV"},
      {2, Side::Front, " sure", ""},        {2, Side::Back, "2^3\r\nlines", ""},
      {3, Side::Front, "tagged", ""},       {3, Side::Back, "last", ""},
  };
  for (const SideCase& s : sides) {
    SCOPED_TRACE(testing::Message() << "card " << s.card << " side " << SideName(s.side));
    const size_t c = static_cast<size_t>(s.card);
    EXPECT_EQ(r.Text[c][s.side], s.text);
    EXPECT_EQ(r.Sound[c][s.side], s.sound);
    EXPECT_TRUE(r.Picture[c][s.side].isEmpty());
  }
}

TEST(LegacyStack, CardLines) {
  struct Case {
    QString line, text, sound;
  };
  // Each line shows one rule on its own. The key may follow other characters and be in either
  // case, and its first "=" ends it, so "Q1==x" leaves "=x". Text up to a "%" is dropped. The tags
  // <abc> and <def> go, but the shorter <ab> and <a> stay as text. A single caret becomes CR LF
  // and a doubled one a caret. A sound loses its path, so "../../up.wav" becomes "up.wav" in the
  // stack's own directory. Text is cut at 256 characters.
  const Case cases[] = {
      {"Q1=dog", "dog", ""},
      {"xq1=text", "text", ""},
      {"Q1=100% sure", " sure", ""},
      {"Q1=%Bonjour", "Bonjour", ""},
      {"Q1=<wav>bark.wav", "", "bark.wav"},
      {"Q1=<abc><def>x<ef>", "x<ef>", ""},
      {"Q1=<ab><cd>x", "<ab><cd>x", ""},
      {"Q1=<a>b", "<a>b", ""},
      {"Q1=<>ab>c", "ab>c", ""},
      {"Q1=a^b^^c", "a\r\nb^c", ""},
      {"Q1==x", "=x", ""},
      {"Q1=>../../up.wav text", "> text", "up.wav"},
      {"Q1=" + QString(300, QLatin1Char('z')), QString(256, QLatin1Char('z')), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.left(40).toStdString());
    TestApp t;
    const StackFileContents found = ReadLegacy(t, CrLf({"[Trevanix]", c.line, "A1=back"}));
    ASSERT_EQ(found.error, 0);
    const StackRecord& r = found.record;
    EXPECT_EQ(r.Text[1][Side::Front], c.text);
    // A side without a sound must hold an empty string, not the bare directory, which would look
    // like a sound.
    EXPECT_EQ(r.Sound[1][Side::Front], c.sound.isEmpty() ? QString() : t.Dir() + c.sound);
    EXPECT_EQ(r.Text[1][Side::Back], "back");
  }
}

// A card line is found by its whole number: "Q12=" is not the front of card
// 2, "A21=" not the back of card 2, "Q02=" neither.
TEST(LegacyStack, CardNumbersMatchWhole) {
  TestApp t;
  const StackFileContents found =
      ReadLegacy(t, CrLf({"[Trevanix]", "Q1=a", "A1=b", "xQ12=no", "Q02=no", "Q2=c", "A21=no",
                          "a2=d", "Q3=\u00e9=e", "zA3=f"}));
  ASSERT_EQ(found.error, 0);
  const StackRecord& r = found.record;
  ASSERT_EQ(r.CardCount, 3);
  // The "no" lines come before the real ones, so a looser match on "Q02=" or "A21=" would show up
  // here as "no" in card 2.
  EXPECT_EQ(r.Text[2][Side::Front], "c");
  EXPECT_EQ(r.Text[2][Side::Back], "d");
  EXPECT_EQ(r.Text[3][Side::Front], "\u00e9=e");
  EXPECT_EQ(r.Text[3][Side::Back], "f");
}

TEST(LegacyStack, HeaderAndDescription) {
  struct Case {
    const char* what;
    QStringList lines;
    QString description;
    int cards;
  };
  // The description is the first line unless that line holds the header, in which case a default
  // title stands in. Card lines ahead of the header don't count, so "Q1=skipped" must not become
  // card 1. A first line of 80 characters is cut to 64.
  const Case cases[] = {
      {"header first, any case", {"[TREVANIX]", "Q1=a", "A1=b"}, "Trevanix Card Set", 1},
      {"header inside the first line", {"x [Trevanix] y", "Q1=a", "A1=b"}, "Trevanix Card Set", 1},
      {"description, then lines before the header",
       {"My verbs", "Q1=skipped", "A1=skipped", "[Trevanix]", "Q1=a", "A1=b"},
       "My verbs",
       1},
      {"long first line",
       {QString(80, QLatin1Char('d')), "[Trevanix]", "Q1=a", "A1=b"},
       QString(64, QLatin1Char('d')),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    // Mode 0 stops at the header, so the description is there but the card count stays 0 even
    // though the file has a card.
    const StackFileContents header = ReadLegacy(t, CrLf(c.lines), 0);
    EXPECT_EQ(header.error, 0);
    EXPECT_EQ(header.description, c.description.leftJustified(64));
    EXPECT_EQ(header.topicName, "");
    EXPECT_EQ(header.record.CardCount, 0);

    const StackFileContents whole = ReadLegacy(t, CrLf(c.lines));
    ASSERT_EQ(whole.error, 0);
    EXPECT_EQ(whole.record.Description, c.description.leftJustified(64));
    EXPECT_EQ(whole.record.CardCount, c.cards);
    EXPECT_EQ(whole.record.Text[1][Side::Front], "a");
  }
}

TEST(LegacyStack, UnbalancedSidesAreReported) {
  struct Case {
    const char* what;
    QStringList lines;
    int cards;
  };
  // Each side counts up on its own and takes just its next number; the card count is the smaller
  // of the two. In the last case "Q2=cat" comes while front 1 is due and is skipped, then Q1, A1
  // and "Q2=c" are taken: 2 fronts and 1 back give 1 card.
  const Case cases[] = {
      {"two fronts, one back", {"[Trevanix]", "Q1=dog", "A1=chien", "Q2=cat"}, 1},
      {"back before front", {"[Trevanix]", "A1=chien", "A2=chat", "Q1=dog"}, 1},
      {"out of order lines are skipped", {"[Trevanix]", "Q2=cat", "Q1=dog", "A1=chien", "Q2=c"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    const StackFileContents found = ReadLegacy(t, CrLf(c.lines));
    ASSERT_EQ(found.error, 0);
    // Uneven sides are no error: the code stays 0 and the whole cards remain usable, so callers
    // have to look at this flag separately.
    EXPECT_TRUE(found.unevenSides);
    const StackRecord& r = found.record;
    EXPECT_EQ(r.CardCount, c.cards);
    EXPECT_EQ(r.Text[1][Side::Front], "dog");
    EXPECT_EQ(r.Text[1][Side::Back], "chien");
  }
}

TEST(LegacyStack, At300CardsTheRestIsIgnored) {
  struct Case {
    int cards;
    bool frontsFirst;  // all Q lines, then all A lines
  };
  for (const Case c : {Case{300, false}, Case{301, false}, Case{300, true}, Case{301, true}}) {
    SCOPED_TRACE(testing::Message() << c.cards << (c.frontsFirst ? " fronts first" : ""));
    TestApp t;
    QStringList fronts, backs;
    for (int card = 1; card <= c.cards; ++card) {
      // Both %1 marks take the number, giving "Q300=f300", so the text itself tells which line
      // landed in a card.
      fronts << QStringLiteral("Q%1=f%1").arg(card);
      backs << QStringLiteral("A%1=b%1").arg(card);
    }
    QStringList lines{"[Trevanix]"};
    if (c.frontsFirst) {
      lines << fronts << backs;
    } else {
      for (int i = 0; i < c.cards; ++i) lines << fronts[i] << backs[i];
    }
    // A full side waits for the other: no card is lost and nothing is reported.
    const StackFileContents found = ReadLegacy(t, CrLf(lines));
    ASSERT_EQ(found.error, 0);
    // With 301 cards, the extra front and the extra back are both dropped, leaving 300 against
    // 300. Counting lines past the limit on one side would wrongly raise the flag.
    EXPECT_FALSE(found.unevenSides);
    const StackRecord& r = found.record;
    EXPECT_EQ(r.CardCount, 300);
    EXPECT_EQ(r.Text[300][Side::Front], "f300");
    EXPECT_EQ(r.Text[300][Side::Back], "b300");
  }
}

// Without a header, or with nothing after it, the read fails. Lines after
// the header that make no whole card give an empty stack.
TEST(LegacyStack, FilesWithoutAWholeCard) {
  struct Case {
    const char* what;
    QStringList lines;
    qint16 error;
    bool uneven;
  };
  const Case cases[] = {
      {"empty file", {}, 62, false},
      {"no header", {"Cards", "Q1=a", "A1=b"}, 62, false},
      {"header is the last line", {"Desc", "[Trevanix]"}, 62, false},
      {"header, then no card line", {"[Trevanix]", "", "; nothing"}, 0, false},
      {"a front without a back", {"[Trevanix]", "Q1=a"}, 0, true},
      {"a back without a front", {"[Trevanix]", "x", "A1=b"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    const StackFileContents found = ReadLegacy(t, CrLf(c.lines));
    ASSERT_EQ(found.error, c.error);
    if (c.error != 0) continue;
    // One front against no back is uneven although the count is 0; no card lines at all is 0
    // against 0, hence even.
    EXPECT_EQ(found.unevenSides, c.uneven);
    EXPECT_EQ(found.record.CardCount, 0);
  }
}

TEST(LegacyStack, SavedAsCardFileWithTheCurrentTopic) {
  TestApp t;
  StackFileContents found = ReadLegacy(t, CrLf({"[Trevanix]", "Q1=<wav>bark.wav", "A1=chien"}));
  ASSERT_EQ(found.error, 0);
  // A legacy file brings no topic name, so the current topic has to be set before StackTopicLine
  // is called, and supplies the saved file's first line.
  t.app.TopicNames << "French";
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  ASSERT_EQ(SaveStack(found.record, StackTopicLine(t.app, found.record), t.Path("cards.zrc")), 0);
  // The sound goes out as its bare name, without the directory the record holds. The front has no
  // text, so its line is a blank, the name and a blank; the back ends in two blanks.
  EXPECT_EQ(TestApp::ReadBytes(t.Path("cards.zrc")),
            CrLf({"French", QStringLiteral("Trevanix Card Set").leftJustified(64), " bark.wav ",
                  "chien  "}));
}

}  // namespace
