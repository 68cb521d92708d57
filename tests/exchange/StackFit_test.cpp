// What a stack cannot hold is reported, card by card, and left out.

#include <QFile>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "exchange/StackCards.h"

namespace {

// Checks how FitToStack cuts a card set down to what a stack file can hold. It returns the set as
// the stack would give it back and puts the losses in the report; the tests compare both. A table
// supplies the back of a single card, and a separate test does the same for Topic and description.
// The last two tests cover what follows the fitting: the encoding of the written file and the
// names used when the cards need more than one stack.
struct FitCase {
  const char* name;
  ExchangeSide side;  // the back of card 1
  const char* loss;   // the report, "" for none
  ExchangeSide held;  // what the stack holds
};

TEST(StackFit, EachThingAStackCannotHoldIsOneLoss) {
  const QString long300(300, 'x');
  // The limit of 256 counts whole characters, not UTF-16 units: 300 emoji are 600 units, and the
  // 256 kept are 512. Half a pair becomes "?". A media path is reduced to its file name without a
  // loss. Text and media names share a line, so "a" with "my dog.wav" comes back as the text "a
  // my" and the sound "dog.wav".
  const FitCase cases[] = {
      {"a plain side", {"chien\r\nle", "c.WAV", "c.jpg"}, "", {"chien\r\nle", "c.WAV", "c.jpg"}},
      {"a text too long",
       {long300, {}, {}},
       "card 1: back text 300 characters, the stack holds 256",
       {QString(256, 'x'), {}, {}}},
      {"a sound of another kind",
       {"a", "a.mp3", {}},
       "card 1: back sound a.mp3: the stack holds .wav sounds only",
       {"a", {}, {}}},
      {"a picture of another kind",
       {"a", {}, "a.png"},
       "card 1: back picture a.png: the stack holds .bmp, .jpg and .gif pictures only",
       {"a", {}, {}}},
      {"every script",
       {QStringLiteral("\u65E5\u672C \u0142\u0141\u20AC \u05E9\u05DC\u05D5\u05DD"), {}, {}},
       "",
       {QStringLiteral("\u65E5\u672C \u0142\u0141\u20AC \u05E9\u05DC\u05D5\u05DD"), {}, {}}},
      {"a name in another script",
       {"a", QStringLiteral("\u732B.wav"), {}},
       "",
       {"a", QStringLiteral("\u732B.wav"), {}}},
      {"a text too long, counted in characters",
       {QString(300, QChar(0x65E5)), {}, {}},
       "card 1: back text 300 characters, the stack holds 256",
       {QString(256, QChar(0x65E5)), {}, {}}},
      {"characters beyond the basic plane count once and are never split",
       {QStringLiteral("\U0001F600").repeated(300), {}, {}},
       "card 1: back text 300 characters, the stack holds 256",
       {QStringLiteral("\U0001F600").repeated(256), {}, {}}},
      {"half a surrogate pair",
       {QString(QChar(0xD800)) + QStringLiteral("a"), {}, {}},
       "card 1: back text holds half a surrogate pair",
       {"?a", {}, {}}},
      {"a media name in the text", {"see x.WAV now", {}, {}}, "", {"see x.WAV now", {}, {}}},
      {"two percent signs",
       {"100%%", {}, {}},
       "reads back from the stack as \"100^\"",
       {"100^", {}, {}}},
      {"blanks beside a sound", {" a ", "a.wav", {}}, "", {" a ", "a.wav", {}}},
      {"a media path", {"a", "sounds/a.wav", "img/a.gif"}, "", {"a", "a.wav", "a.gif"}},
      {"a sound name with a blank",
       {"a", "my dog.wav", {}},
       "card 1: back sound \"my dog.wav\" and picture \"\" read back from the stack as \"dog.wav\" "
       "and \"\"",
       {"a my", "dog.wav", {}}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardSet cards;
    cards.topic = "General";
    cards.description = "d";
    // The front is plain and fits, so a loss can only come from the back under test.
    cards.cards.append(ExchangeCard{{ExchangeSide{"front", {}, {}}, c.side}});
    ExchangeReport report;
    const CardSet fitted = FitToStack(cards, report);
    const QString losses = report.losses.join('\n');
    // An empty string demands an empty report. Otherwise the text is searched for in the joined
    // losses, so a row may give just a part of the line, and further losses would not fail it.
    if (QByteArrayView(c.loss).isEmpty())
      EXPECT_TRUE(losses.isEmpty()) << losses.toStdString();
    else
      EXPECT_TRUE(losses.contains(QString::fromUtf8(c.loss))) << losses.toStdString();
    ExpectCards(fitted, {{ExchangeSide{"front", {}, {}}, c.held}});
  }
}

TEST(StackFit, HeaderLinesThatDoNotFit) {
  CardSet cards;
  cards.topic = QStringLiteral("Japanese \u65E5");
  // Six characters over the limit of 64, so the fitted description below is the first 64.
  cards.description = QString(70, 'd');
  // The card is empty so that only the header has something to lose.
  cards.cards.append(ExchangeCard{});
  ExchangeReport report;
  const CardSet fitted = FitToStack(cards, report);
  EXPECT_TRUE(report.losses.contains("description 70 characters, the stack holds 64"));
  EXPECT_EQ(fitted.description, QString(64, 'd'));
  // A Topic name holds fewer characters than a card text: the same character that a side keeps in
  // the table above becomes "?" here.
  EXPECT_EQ(fitted.topic, "Japanese ?");
  EXPECT_TRUE(report.losses.contains(QStringLiteral(
      "header \"Japanese \u65E5\" holds \"\u65E5\", which a Topic name cannot hold")));
}

// A stack with characters outside the code page is written as UTF-8 and
// reads back as it was fitted.
TEST(StackFit, AStackInAnotherScriptIsWrittenAsUtf8) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CardSet cards;
  cards.topic = "Japanese";
  cards.description = QStringLiteral("\u65E5\u672C\u8A9E");
  cards.cards.append(ExchangeCard{
      {ExchangeSide{QStringLiteral("\u732B"), {}, {}}, ExchangeSide{"cat", "neko.wav", {}}}});
  ExchangeReport report;
  const CardSet fitted = FitToStack(cards, report);
  // Unlike the Topic, the description may hold any script, so nothing is reported.
  EXPECT_TRUE(report.losses.isEmpty()) << report.losses.join('\n').toStdString();
  const QString path = dir.filePath("japanese.zrc");
  ASSERT_EQ(WriteStackFiles({path}, fitted), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The raw bytes are checked because reading the cards back would not show which encoding was
  // used. These three are the UTF-8 byte-order mark.
  EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF"));
  ExchangeReport again;
  const CardSet read = ReadStackCards(path, again);
  EXPECT_TRUE(again.error.isEmpty()) << again.error.toStdString();
  EXPECT_EQ(read.description, cards.description);
  // The sound shares its line with the text and has to come apart from it again in this encoding
  // as well.
  ExpectCards(read, {{ExchangeSide{QStringLiteral("\u732B"), {}, {}},
                      ExchangeSide{"cat", "neko.wav", {}}}});
}

TEST(StackFit, MoreThan300CardsGoToNumberedStacks) {
  // Exactly 300 cards still fit one stack, and the name stays as given.
  EXPECT_EQ(StackFileNames("/d/verbs.zrc", 300), QStringList{"/d/verbs.zrc"});
  // One card more takes a second stack, and then the first is numbered too, from 1.
  EXPECT_EQ(StackFileNames("/d/verbs.zrc", 301), (QStringList{"/d/verbs-1.zrc", "/d/verbs-2.zrc"}));
  // 601 cards are two full stacks and one card. The number goes before the extension, the other
  // dot in the name stays, and a relative path stays relative.
  EXPECT_EQ(StackFileNames("rel/v.x.zrc", 601),
            (QStringList{"rel/v.x-1.zrc", "rel/v.x-2.zrc", "rel/v.x-3.zrc"}));
}

}  // namespace
