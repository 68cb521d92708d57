// Reading and showing the flash time of the timer settings dialog.
#include "study/FlashTimeRules.h"

#include <gtest/gtest.h>

namespace {

TEST(FlashTimeRules, OtherTextToMilliseconds) {
  struct Case {
    const char* text;
    std::optional<int> milliseconds;
  };
  const Case cases[] = {
      {"1.5", 1500},
      {"0.0004", 0},  // 0.4 ms rounds to nothing
      {"0.0006", 1},
      {"-3", 0},
      {"2 s", 2000},     // the letter ends the number
      {"1 5", 15000},    // the blank is skipped
      {"2.0005", 2000},  // an exact half goes to the even neighbour
      {"0.0025", 2},
      {"0.0035", 4},
      {"0.0005", 0},
      {"0.0015", 2},
      {"+2", 2000},
      {"1.2.3", 1200},  // a second point ends the number
      {" 0.75", 750},
      {".5", 500},
      {"1e3", 1000},
      {"1,5", 1000},  // only a point is a decimal separator
      {"", 0},
      {"abc", 0},
      {"0", 0},
      {"32.767", 32767},
      {"32.7675", std::nullopt},  // rounds to 32768
      {"32.768", std::nullopt},
      {"60", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"-99999999999999999999999", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadFlashTime(QString::fromUtf8(c.text)), c.milliseconds) << c.text;
}

TEST(FlashTimeRules, MillisecondsAsSecondsWithoutTrailingZeros) {
  const std::pair<int, const char*> cases[] = {{1500, "1.5"}, {2000, "2"},  {750, "0.75"},
                                               {1, "0.001"},  {10, "0.01"}, {32767, "32.767"},
                                               {100, "0.1"},  {0, "0"}};
  for (const auto& [milliseconds, text] : cases)
    EXPECT_EQ(FlashTimeText(milliseconds), QString(text)) << milliseconds;
  // What is shown reads back as the same time.
  for (int milliseconds : {1, 333, 750, 1234, 32767})
    EXPECT_EQ(ReadFlashTime(FlashTimeText(milliseconds)), milliseconds);
}

}  // namespace
