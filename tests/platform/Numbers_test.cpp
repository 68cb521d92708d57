// Reading the number at the start of a text, and rounding halves to even.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

namespace {

// Blanks are skipped even inside the number, so "1 5" gives 15 and "- 4" gives -4. A second point
// ends it ("1.2.3" gives 1.2), and there are no exponents or hex: "1e3" gives 1, "0x10" gives 0.
TEST(LeadingNumber, TakesTheNumberAtTheStart) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"8.25", 8.25},  {" 8.25", 8.25}, {"  10", 10}, {"10pt", 10}, {"1 5", 15},
      {"-3.5x", -3.5}, {"+2", 2},       {".5", 0.5},  {"5.", 5},    {"1.2.3", 1.2},
      {"1e3", 1},      {"abc", 0},      {"", 0},      {"-", 0},     {".", 0},
      {"--5", 0},      {"- 4", -4},     {"\t7", 7},   {"0x10", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(LeadingNumber, StaysFiniteOnHugeDigitStrings) {
  // 400 nines come to about 1e400, past the largest double of about 1.8e308.
  const double value = LeadingNumber(QString(400, QLatin1Char('9')));
  EXPECT_TRUE(std::isfinite(value));
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    long long expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2},   {-0.5, 0}, {-1.5, -2},
               {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},    {1e18, 1000000000000000000LL}};
  // 1.5 and 2.5 both give 2, which rounding halves away from zero would not.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(RoundHalfEven, OutOfRangeSaturatesAndNanGivesZero) {
  EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<long long>::min());
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  // Infinity gives 0 like NaN, while a finite value as large as 1e300 saturates.
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
