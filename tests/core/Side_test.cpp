// A side in each of the forms it is stored or passed in, and back.
#include <gtest/gtest.h>

#include <QString>

#include "core/Side.h"

namespace {

// Checks that a side survives conversion to its index, number, key character and name, and that
// the forms read back agree with it. The tests after it cover key list characters, which can stand
// for both sides at once, and the container that holds one value for each side.
TEST(Side, EachFormOfASideReadsBackAsThatSide) {
  struct Case {
    Side side;
    Side other;
    int index;
    int number;
    char16_t keyChar;
    const char* name;
  };
  // Index counts from 0 and number from 1, so the value 1 is the back as an index but the front as
  // a number.
  const Case cases[] = {
      {Side::Front, Side::Back, 0, 1, u'1', "front"},
      {Side::Back, Side::Front, 1, 2, u'2', "back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OtherSide(c.side), c.other);
    EXPECT_EQ(SideIndex(c.side), c.index);
    EXPECT_EQ(SideAtIndex(c.index), c.side);
    EXPECT_EQ(SideNumber(c.side), c.number);
    EXPECT_EQ(KeySideChar(c.side), QChar(c.keyChar));
    EXPECT_EQ(SideOfKeyChar(QChar(c.keyChar)), c.side);
    EXPECT_STREQ(SideName(c.side), c.name);
    EXPECT_EQ(kSides[static_cast<size_t>(c.index)], c.side);
  }
}

TEST(Side, KeyListCharactersTypeOnTheirSideAndBothOnEither) {
  struct Case {
    char16_t stored;
    bool front;
    bool back;
  };
  const Case cases[] = {{u'1', true, false}, {u'2', false, true}, {u'3', true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(QChar(c.stored)).toStdString());
    EXPECT_EQ(KeyCharTypesOn(QChar(c.stored), Side::Front), c.front);
    EXPECT_EQ(KeyCharTypesOn(QChar(c.stored), Side::Back), c.back);
  }
  // A '3' types on both sides, so it names no single one and the result is empty.
  EXPECT_EQ(SideOfKeyChar(QChar(u'3')), std::nullopt);
}

TEST(Side, BySideHoldsOneValueForEachSide) {
  BySide<QString> texts{QStringLiteral("f"), QStringLiteral("b")};
  EXPECT_EQ(texts[Side::Front], QStringLiteral("f"));
  EXPECT_EQ(texts[Side::Back], QStringLiteral("b"));
  texts[Side::Back] = QStringLiteral("x");
  // Comparing the whole pair also shows that writing the back left the front at "f".
  EXPECT_EQ(texts, (BySide<QString>{QStringLiteral("f"), QStringLiteral("x")}));
}

}  // namespace
