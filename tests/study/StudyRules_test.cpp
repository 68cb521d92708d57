// The study window's rules that need no window: wrapping, checking a typed
// answer, picking the Chooser's choices and the card order of a run.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <random>
#include <set>

#include "study/CardOrder.h"
#include "study/ChooserRules.h"
#include "study/SpellerRules.h"
#include "study/WrapText.h"
#include "ui/CardTextRules.h"

namespace {

QStringList Lines(const QString& wrapped) { return wrapped.split(QStringLiteral("\r\n")); }

// A text of `length` characters with spaces at the given 1-based positions.
QString TextWithSpaces(int length, std::initializer_list<int> spaces) {
  QString text;
  for (int i = 0; i < length; ++i) text += QChar(QLatin1Char('a' + i % 26));
  for (int position : spaces) text[position - 1] = QLatin1Char(' ');
  return text;
}

TEST(WrapText, ShortTextsStayOnOneLine) {
  EXPECT_EQ(WrapText(QString()), QString());
  const QString forty = TextWithSpaces(40, {5, 39});
  EXPECT_EQ(WrapText(forty), forty);
  // A line break inside the text counts as two ordinary characters.
  const QString withBreak = QStringLiteral("Bonjour\r\n") + TextWithSpaces(31, {});
  EXPECT_EQ(withBreak.size(), 40);
  EXPECT_EQ(WrapText(withBreak), withBreak);
}

TEST(WrapText, BreaksAfterTheLastSpaceInTheFirstForty) {
  const QString text = TextWithSpaces(41, {20});
  const QStringList lines = Lines(WrapText(text));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], text.left(20));
  EXPECT_TRUE(lines[0].endsWith(QLatin1Char(' ')));
  EXPECT_EQ(lines[1], text.mid(20));
  EXPECT_EQ(lines[1].size(), 21);
}

TEST(WrapText, WithoutASpaceTheRemainderStaysWhole) {
  const QString text = TextWithSpaces(100, {50, 60, 70});
  const QStringList lines = Lines(WrapText(text));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], text.left(40));
  EXPECT_EQ(lines[1], text.mid(40));
  EXPECT_EQ(lines[1].size(), 60);
}

TEST(WrapText, BreaksEveryLongLine) {
  const QString text = TextWithSpaces(90, {10, 20, 30, 40, 50, 60, 70, 80, 90});
  const QStringList lines = Lines(WrapText(text));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].size(), 40);
  EXPECT_EQ(lines[1].size(), 40);
  EXPECT_EQ(lines[2].size(), 10);
  EXPECT_TRUE(lines[0].endsWith(QLatin1Char(' ')));
  EXPECT_TRUE(lines[1].endsWith(QLatin1Char(' ')));
  EXPECT_EQ(lines.join(QString()), text);
}

// Texts without blanks break where Unicode lets a line break; characters
// are counted as a reader sees them.
TEST(WrapText, TextsWithoutBlanksBreakWhereUnicodeAllows) {
  const QString kanji = QString::fromUtf16(u"\u6f22\u5b57\u304b\u306a");  // four characters
  const QString wide = QString::fromUtf16(u"\U00020000");                 // one, outside the plane
  const QString stop = QString::fromUtf16(u"\u3002");                     // no line starts with it
  const QString water = QString::fromUtf16(u"\u092a\u093e\u0928\u0940");  // two letters, two marks
  struct Case {
    const char* what;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"Japanese in lines of 40",
       kanji.repeated(25),
       {kanji.repeated(10), kanji.repeated(10), kanji.repeated(5)}},
      {"a full stop keeps its character on its line",
       kanji.repeated(10) + stop + kanji,
       {kanji.repeated(9) + kanji.left(3), kanji.right(1) + stop + kanji}},
      {"characters outside the plane count once",
       wide.repeated(45),
       {wide.repeated(40), wide.repeated(5)}},
      {"a mark stays with its letter",
       "x" + water.repeated(11),
       {"x" + water.repeated(9) + water.left(2), water.mid(2) + water}},
      {"a break in the text is no place to wrap",
       "Bonjour\r\n" + TextWithSpaces(45, {}),
       {"Bonjour", TextWithSpaces(31, {}), TextWithSpaces(45, {}).mid(31)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lines(WrapText(c.text)), c.lines);
  }
}

TEST(CheckAnswer, IgnoresCaseAndTrailingSpacesOnly) {
  struct Case {
    const char16_t* typed;
    const char16_t* answer;
    bool right;
  };
  const Case cases[] = {
      {u"maison  ", u"Maison", true},
      {u"maison", u"Maison ", true},
      {u" maison", u"Maison", false},
      {u"", u"", true},
      {u"", u"   ", true},
      {u"", u"Maison", false},
      {u"la  maison", u"la maison", false},
      {u"maison.", u"maison", false},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", true},  // accented capitals of the code page
      {u"\u0153uvre", u"\u0152UVRE", true},        // oe ligature, 0x9C and 0x8C
      {u"stra\u00dfe", u"STRA\u00dfE", true},      // sharp s has no capital: kept as is
      {u"stra\u00dfe", u"STRASSE", false},
      {u"un\r\ndeux", u"UN\r\nDEUX", true},
      {u"undeux", u"un\r\ndeux", false},
      {u"maison\t", u"maison", false},  // only spaces are trailing blanks
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    const QString answer = QString::fromUtf16(c.answer);
    EXPECT_EQ(CheckAnswer(typed, answer), c.right)
        << typed.toStdString() << " / " << answer.toStdString();
  }
}

TEST(CheckAnswer, TypedLineBreaksBecomeCardLineBreaks) {
  const QString raw = QStringLiteral("un") + QChar(QChar::ParagraphSeparator) +
                      QStringLiteral("deux") + QChar(QChar::LineSeparator) +
                      QStringLiteral("trois\nquatre\u00a0");
  EXPECT_EQ(cardtext::StoredText(raw), QStringLiteral("un\r\ndeux\r\ntrois\r\nquatre\u00a0"));
  EXPECT_TRUE(
      CheckAnswer(cardtext::StoredText(QStringLiteral("un\ndeux")), QStringLiteral("un\r\ndeux")));
}

TEST(PickChoices, FourDifferentCardsWithTheRightOneAtAnyPosition) {
  std::mt19937 rng(2024);
  std::array<int, 4> rightAt{};
  std::map<int, int> offered;
  constexpr int kDraws = 4000;
  for (int draw = 0; draw < kDraws; ++draw) {
    const ChoiceList choices = PickChoices(7, 10, rng);
    EXPECT_EQ(choices[4], 0);
    std::set<qint16> distinct(choices.begin(), choices.begin() + 4);
    ASSERT_EQ(distinct.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      ASSERT_GE(choices[i], 1);
      ASSERT_LE(choices[i], 10);
      if (choices[i] == 7)
        ++rightAt[i];
      else
        ++offered[choices[i]];
    }
  }
  // Each position holds the right card a quarter of the time: 1000 expected,
  // standard deviation about 27.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(rightAt[i], kDraws / 4, 150) << "position " << i;
  }
  // The three others come evenly from the nine other cards: 1333 each expected.
  ASSERT_EQ(offered.size(), 9u);
  for (const auto& [card, times] : offered) {
    EXPECT_NEAR(times, kDraws * 3 / 9, 150) << "card " << card;
  }
}

TEST(PickChoices, AStackOfFourOffersEveryCard) {
  std::mt19937 rng(7);
  for (int draw = 0; draw < 50; ++draw) {
    const ChoiceList choices = PickChoices(2, 4, rng);
    EXPECT_EQ(std::set<qint16>(choices.begin(), choices.begin() + 4),
              (std::set<qint16>{1, 2, 3, 4}));
  }
}

TEST(PickChoices, AStackThatShrankLeavesEmptyPositions) {
  std::mt19937 rng(7);
  const ChoiceList choices = PickChoices(2, 2, rng);
  std::multiset<qint16> got(choices.begin(), choices.begin() + 4);
  EXPECT_EQ(got, (std::multiset<qint16>{0, 0, 1, 2}));
}

// Draws until nothing is left, returning how often each card came up.
std::map<int, int> DrawAll(StudyRun& run, int count, std::mt19937& rng) {
  std::map<int, int> seen;
  while (run.Draw(count, rng)) ++seen[run.CurrentCard()];
  return seen;
}

TEST(StudyRun, EveryCardComesUpOncePerRun) {
  std::mt19937 rng(99);
  StudyRun run;
  run.Restart();
  for (int round = 0; round < 3; ++round) {
    const std::map<int, int> seen = DrawAll(run, 25, rng);
    ASSERT_EQ(seen.size(), 25u) << "round " << round;
    for (const auto& [card, times] : seen) {
      EXPECT_GE(card, 1);
      EXPECT_LE(card, 25);
      EXPECT_EQ(times, 1);
    }
    EXPECT_EQ(run.CardsDrawn(), 25);
    EXPECT_TRUE(run.AllDrawn(25));
    EXPECT_FALSE(run.Draw(25, rng));
    run.Restart();
    EXPECT_EQ(run.CardsDrawn(), 0);
  }
}

TEST(StudyRun, RedoPutsTheCardBackOnly) {
  std::mt19937 rng(5);
  StudyRun run;
  run.PutBack();  // before any draw: nothing to put back
  EXPECT_EQ(run.CardsDrawn(), 0);

  std::map<int, int> seen;
  int redone = 0;
  while (run.Draw(12, rng)) {
    // Put every third card back: it must still come up exactly once in the end.
    if (run.CardsDrawn() % 3 == 0 && redone < 6) {
      const qint16 drawn = run.CardsDrawn();
      run.PutBack();
      EXPECT_EQ(run.CardsDrawn(), drawn - 1);
      EXPECT_FALSE(run.CardUsed(run.CurrentCard()));
      ++redone;
      continue;
    }
    ++seen[run.CurrentCard()];
  }
  EXPECT_EQ(redone, 6);
  ASSERT_EQ(seen.size(), 12u);
  for (const auto& entry : seen) EXPECT_EQ(entry.second, 1);

  // Putting back twice gives back only one card.
  run.Restart();
  ASSERT_TRUE(run.Draw(12, rng));
  run.PutBack();
  run.PutBack();
  EXPECT_EQ(run.CardsDrawn(), 0);
}

TEST(StudyRun, FollowsAStackThatChangedSize) {
  std::mt19937 rng(3);
  StudyRun run;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Draw(10, rng));
  EXPECT_TRUE(run.AllDrawn(10));

  // Cards removed: the run is still complete and the count follows.
  run.FitToCount(6);
  EXPECT_EQ(run.CardsDrawn(), 6);
  EXPECT_TRUE(run.AllDrawn(6));
  EXPECT_FALSE(run.Draw(6, rng));

  // Cards added: only the new ones are left to draw.
  const std::map<int, int> seen = DrawAll(run, 9, rng);
  EXPECT_EQ(seen, (std::map<int, int>{{7, 1}, {8, 1}, {9, 1}}));

  // No cards at all, or a count out of range, never loops.
  StudyRun empty;
  EXPECT_TRUE(empty.AllDrawn(0));
  EXPECT_FALSE(empty.Draw(0, rng));
  EXPECT_FALSE(empty.Draw(-5, rng));
  EXPECT_EQ(UsableCardCount(1000), kMaxCards);
}

// Cards 2 and 5 of six taken out, the rest moved up: the drawn cards that are
// left stay drawn under their new numbers, and only the others come up.
TEST(StudyRun, FollowsItsCardsToTheirNewNumbers) {
  CardNumbers numbers{};
  const std::map<int, int> moved = {{1, 1}, {3, 2}, {4, 3}, {6, 4}};
  for (const auto& [from, to] : moved) numbers[static_cast<size_t>(from)] = static_cast<qint16>(to);
  for (const int onDisplay : {2, 4}) {
    SCOPED_TRACE(onDisplay);
    std::mt19937 rng(static_cast<unsigned>(onDisplay));
    StudyRun run;
    std::set<int> drawn;
    while (run.Draw(6, rng)) {
      drawn.insert(run.CurrentCard());
      if (run.CurrentCard() == onDisplay) break;
    }
    run.Renumber(numbers);
    EXPECT_EQ(run.CurrentCard(), onDisplay == 2 ? 0 : 3);
    std::set<int> left;
    for (const auto& [from, to] : moved) {
      EXPECT_EQ(run.CardUsed(to), drawn.count(from) == 1) << from;
      if (!drawn.count(from)) left.insert(to);
    }
    EXPECT_EQ(run.CardsDrawn(), static_cast<int>(moved.size() - left.size()));
    std::set<int> next;
    for (const auto& entry : DrawAll(run, 4, rng)) next.insert(entry.first);
    EXPECT_EQ(next, left);
  }
}

}  // namespace
