// What a stack cannot hold is reported, card by card, and left out.

#include "ExchangeTestSupport.h"
#include "exchange/StackCards.h"

namespace {

struct FitCase {
  const char* name;
  ExchangeSide side;  // the back of card 1
  const char* loss;   // the report, "" for none
  ExchangeSide held;  // what the stack holds
};

TEST(StackFit, EachThingAStackCannotHoldIsOneLoss) {
  const QString long300(300, 'x');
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
      {"a character outside the code page",
       {QStringLiteral("\u65E5\u672C"), {}, {}},
       "card 1: back text holds \"\u65E5\u672C\", which the stack cannot hold",
       {"??", {}, {}}},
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
    cards.cards.append(ExchangeCard{{ExchangeSide{"front", {}, {}}, c.side}});
    ExchangeReport report;
    const CardSet fitted = FitToStack(cards, report);
    const QString losses = report.losses.join('\n');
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
  cards.description = QString(70, 'd');
  cards.cards.append(ExchangeCard{});
  ExchangeReport report;
  const CardSet fitted = FitToStack(cards, report);
  EXPECT_TRUE(report.losses.contains("description 70 characters, the stack holds 64"));
  EXPECT_EQ(fitted.description, QString(64, 'd'));
  EXPECT_EQ(fitted.topic, "Japanese ?");
}

TEST(StackFit, MoreThan300CardsGoToNumberedStacks) {
  EXPECT_EQ(StackFileNames("/d/verbs.zrc", 300), QStringList{"/d/verbs.zrc"});
  EXPECT_EQ(StackFileNames("/d/verbs.zrc", 301), (QStringList{"/d/verbs-1.zrc", "/d/verbs-2.zrc"}));
  EXPECT_EQ(StackFileNames("rel/v.x.zrc", 601),
            (QStringList{"rel/v.x-1.zrc", "rel/v.x-2.zrc", "rel/v.x-3.zrc"}));
}

}  // namespace
