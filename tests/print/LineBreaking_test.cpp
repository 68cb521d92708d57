// Breaking a printed text into lines that fit a room, measured here at 10
// a UTF-16 unit so that a cut inside a character would show.
#include <gtest/gtest.h>

#include "print/LineBreaking.h"

namespace {

double TenPerUnit(const QString& text) { return 10.0 * text.size(); }

TEST(BreakToWidth, AtBlanksElseAnywhereButInsideACharacter) {
  const QString pair = QString::fromUtf16(u"\U0001F600");  // two UTF-16 units
  const QString marked = QString::fromUtf16(u"e\u0301");   // a letter and its accent
  struct Case {
    const char* what;
    QString text;
    double room;
    QStringList lines;
  };
  const Case cases[] = {
      {"fits: as it is, blanks kept", "ab  cd  ", 80, {"ab  cd  "}},
      {"empty", "", 10, {""}},
      {"at the last blank that fits", "ab cd ef", 60, {"ab cd", "ef"}},
      {"the blanks at a break dropped", "ab   cd", 40, {"ab", "cd"}},
      {"a blank just past the room", "abcd ef", 40, {"abcd", "ef"}},
      {"a long word cut where the room ends", "ab cdefgh", 40, {"ab", "cdef", "gh"}},
      {"leading blanks are no break", "  abcdef", 40, {"  ab", "cdef"}},
      {"a surrogate pair stays whole", "abc" + pair + "d", 40, {"abc", pair + "d"}},
      {"a letter keeps its accent", "abc" + marked + "d", 40, {"abc", marked + "d"}},
      {"a room narrower than a character", "abc", 5, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BreakToWidth(c.text, c.room, TenPerUnit), c.lines);
  }
}

}  // namespace
