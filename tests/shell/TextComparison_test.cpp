// The Speller's check and Find compare texts alike: composed, and without
// Case Sensitive case-folded, in any script. One table runs both.
#include <gtest/gtest.h>

#include <memory>

#include "authoring/FindRules.h"
#include "core/StackRecord.h"
#include "study/SpellerRules.h"

namespace {

TEST(TextComparison, SpellerAndFindAgreeInEveryScript) {
  struct Case {
    const char* what;
    const char16_t* typed;
    const char16_t* answer;
    bool equalIgnoringCase;
    bool equalWithCase;
  };
  const Case cases[] = {
      {"e and a combining acute is \u00e9",
       u"caf"
       u"e\u0301",
       u"caf\u00e9", true, true},
      {"and the other way round", u"CAF\u00c9",
       u"CAF"
       u"E\u0301",
       true, true},
      {"accents still count", u"cafe", u"caf\u00e9", false, false},
      {"a combining grave is no acute",
       u"caf"
       u"e\u0300",
       u"caf\u00e9", false, false},
      {"Greek capitals and final sigma", u"\u039b\u038c\u0393\u039f\u03a3",
       u"\u03bb\u03cc\u03b3\u03bf\u03c2", true, false},
      {"final and inner sigma", u"\u03bb\u03cc\u03b3\u03bf\u03c3",
       u"\u03bb\u03cc\u03b3\u03bf\u03c2", true, false},
      {"the Greek tonos still counts", u"\u03bb\u03bf\u03b3\u03bf\u03c2",
       u"\u03bb\u03cc\u03b3\u03bf\u03c2", false, false},
      // Turkish: the folding keeps the dotted capital and the dotless small
      // letter apart from i and I.
      {"dotted capital I and i", u"\u0130stanbul", u"istanbul", false, false},
      {"dotless i and I", u"\u0131", u"I", false, false},
      {"dotless i and i", u"\u0131", u"i", false, false},
      {"dotless i itself", u"k\u0131z", u"K\u0131Z", true, false},
      {"I and i", u"Izmir", u"izmir", true, false},
      {"Cyrillic", u"\u041c\u041e\u0421\u041a\u0412\u0410", u"\u043c\u043e\u0441\u043a\u0432\u0430",
       true, false},
      {"Polish", u"\u0141\u00d3D\u0179", u"\u0142\u00f3d\u017a", true, false},
      {"sharp s stays one letter", u"stra\u00dfe", u"STRASSE", false, false},
      {"Japanese", u"\u65e5\u672c\u8a9e", u"\u65e5\u672c\u8a9e", true, true},
  };
  auto stack = std::make_unique<StackRecord>();
  stack->CardCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString typed = QString::fromUtf16(c.typed);
    const QString answer = QString::fromUtf16(c.answer);
    EXPECT_EQ(CheckAnswer(typed, answer), c.equalIgnoringCase);
    // Find looks for the text inside a longer one, on the side asked for.
    stack->Text[1] = {QStringLiteral("x ") + answer + QStringLiteral(" y"), QString()};
    EXPECT_EQ(authoring::FindNextCard(*stack, {typed, false, true, false}, 0) == 1,
              c.equalIgnoringCase);
    EXPECT_EQ(authoring::FindNextCard(*stack, {typed, true, true, false}, 0) == 1, c.equalWithCase);
    EXPECT_EQ(authoring::FindNextCard(*stack, {typed, false, false, true}, 0), 0);
  }
}

}  // namespace
