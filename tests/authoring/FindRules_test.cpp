// Find without its window: the next card holding a text, and the search box's font.
#include <gtest/gtest.h>

#include "AuthoringTestSupport.h"
#include "authoring/FindRules.h"
#include "platform/Codepage.h"

using authoring::FindNextCard;
using authoring::FindRequest;

namespace {

// Five cards; "maison" in a front, "Maison" in a back, "chat" on both sides of card 4.
StackRecord& MakeFrench(AppState& app) {
  StackRecord& stack = MakeNumberedStack(app, 5);
  stack.Text[1] = {"la maison", "the house"};
  stack.Text[2] = {"le chien", "the dog"};
  stack.Text[3] = {"house", "Maison"};
  stack.Text[4] = {"le chat", "chat (fr)"};
  stack.Text[5] = {QString::fromLatin1("\xC9T\xC9"), "summer"};  // ÉTÉ
  return stack;
}

TEST(FindNextCard, SidesCaseAndStart) {
  AppState app;
  const StackRecord& stack = MakeFrench(app);
  struct Case {
    const char* what;
    const char* text;  // Latin-1
    bool caseSensitive, front, back;
    qint16 after, found;
  };
  const Case cases[] = {
      {"front first", "maison", false, true, true, 0, 1},
      {"the next after a hit", "maison", false, true, true, 1, 3},
      {"case blind finds the capital", "maison", false, false, true, 0, 3},
      {"case sensitive does not", "maison", true, false, true, 0, 0},
      {"case sensitive front", "maison", true, true, true, 0, 1},
      {"only the back", "chien", false, false, true, 0, 0},
      {"only the front", "dog", false, true, false, 0, 0},
      {"both sides hit once", "chat", false, true, true, 0, 4},
      {"and then the next card", "chat", false, true, true, 4, 0},
      {"no wrap-around", "la maison", false, true, true, 1, 0},
      {"accented capitals", "\xE9t\xE9", false, true, true, 0, 5},
      {"accented capitals with case", "\xE9t\xE9", true, true, true, 0, 0},
      {"inside a word", "OUS", false, true, true, 0, 1},
      {"past the last card", "house", false, true, true, 5, 0},
  };
  for (const Case& c : cases) {
    const FindRequest request{QString::fromLatin1(c.text), c.caseSensitive, c.front, c.back};
    EXPECT_EQ(FindNextCard(stack, request, c.after), c.found) << c.what;
  }
}

TEST(FindNextCard, CardsBeyondTheCountAreNotSearched) {
  AppState app;
  StackRecord& stack = MakeFrench(app);
  stack.Text[6] = {"ghost", ""};  // left behind by a save that closed up the stack
  EXPECT_EQ(FindNextCard(stack, {"ghost", false, true, true}, 0), 0);
}

// Every letter of the code page with a capital there is found by that capital
// and finds it, whatever the script of its name.
TEST(FindNextCard, CaseIsIgnoredOverTheWholeCodePage) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, 1);
  int pairs = 0;
  for (int code = 0; code < 256; ++code) {
    const QChar lower = codepage::CodeChar(code);
    const QString upper = QString(lower).toUpper();
    if (upper.size() != 1 || upper.at(0) == lower || codepage::CharCode(upper.at(0)) < 0) continue;
    ++pairs;
    stack.Text[1] = {QStringLiteral("x") + lower + QStringLiteral("y"), ""};
    EXPECT_EQ(FindNextCard(stack, {upper, false, true, false}, 0), 1) << code;
    EXPECT_EQ(FindNextCard(stack, {upper, true, true, false}, 0), 0) << code;
    stack.Text[1] = {upper, ""};
    EXPECT_EQ(FindNextCard(stack, {QString(lower), false, true, false}, 0), 1) << code;
  }
  // a-z, the accented Latin-1 letters, š, œ, ž and ÿ.
  EXPECT_EQ(pairs, 26 + 30 + 4);

  // Letters whose capital lies outside the code page only find themselves.
  for (const char* text : {"\xDF", "\xB5"}) {  // ß, µ
    stack.Text[1] = {QString::fromLatin1(text), ""};
    EXPECT_EQ(FindNextCard(stack, {QString::fromLatin1(text), false, true, false}, 0), 1);
    EXPECT_EQ(FindNextCard(stack, {QStringLiteral("SS"), false, true, false}, 0), 0);
  }
}

TEST(FindBoxFont, BothSidesUseTheDefaultFontOneSideItsOwn) {
  AppState app;
  app.FrontFontName = "Arial";
  app.FrontFontSize = 12;
  app.BackFontName = "Courier New";
  app.BackFontSize = 10;
  struct Case {
    bool front, back;
    QString name;
    float size;
  };
  for (const Case& c : {Case{true, true, "MS Sans Serif", 8.25f}, Case{true, false, "Arial", 12},
                        Case{false, true, "Courier New", 10}}) {
    const authoring::FontChoice font = authoring::FindBoxFont(app, c.front, c.back);
    EXPECT_EQ(font.name, c.name);
    EXPECT_EQ(font.size, c.size);
  }
}

}  // namespace
