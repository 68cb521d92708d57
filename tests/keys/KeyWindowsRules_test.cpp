// The rules of the Keys window and the character chart, and what the key
// windows share: rows under a scroll bar, codes and characters as shown.
#include <gtest/gtest.h>

#include "keys/rules/CharacterChartRules.h"
#include "keys/rules/KeyRowRules.h"
#include "keys/rules/KeysWindowRules.h"
#include "platform/Codepage.h"

namespace {

// Builds an entry in its stored form: the mask as a digit character, so 3 becomes '3', and both
// codes as characters of the code page, so 0x80 becomes €. The mask must be 0 to 9 to give a
// digit.
KeyAssignment Assign(char side, int mask, int keyCode, int charCode) {
  return {QLatin1Char(side), QChar(u'0' + mask), codepage::CodeChar(keyCode),
          codepage::CodeChar(charCode)};
}

// Entries start at slot 1 because i is raised before use, so KeyCount is also the number of the
// last entry. The list is cleared first so that no entry of an earlier call remains.
void SetKeys(AppState& app, std::initializer_list<KeyAssignment> keys) {
  app.KeyList = {};
  int i = 0;
  for (const KeyAssignment& key : keys) app.KeyList[static_cast<size_t>(++i)] = key;
  app.KeyCount = static_cast<qint16>(i);
}

// Name and size differ between the sides, so a test can tell whose font was taken.
void SetFonts(AppState& app) {
  app.FrontFontName = QStringLiteral("Courier New");
  app.FrontFontSize = 12.0f;
  app.BackFontName = QStringLiteral("Arial");
  app.BackFontSize = 10.0f;
}

// Gives the entry number of each visible row from top to bottom, with 0 for a row that has nothing
// to show.
std::vector<int> ShownEntries(const KeysWindowModel& model) {
  std::vector<int> entries;
  for (const KeysRow& row : model.Rows()) entries.push_back(row.entry);
  return entries;
}

}  // namespace

TEST(KeyRows, ScrollBarOverTheRows) {
  const struct {
    int count, rows, position;
    // Holds whether the bar is enabled, its highest position and the current one. The highest is
    // count - rows + 1, so 30 entries in 7 rows give 24. A position outside the range is pulled
    // in: 30 becomes 3 for 9 entries, and 0 becomes 1. When all entries fit, the bar is off and
    // stands at 1, even if 5 was asked for.
    ListScroll scroll;
  } cases[] = {
      {0, 7, 1, {false, 1, 1}}, {7, 7, 1, {false, 1, 1}}, {8, 7, 1, {true, 2, 1}},
      {9, 7, 30, {true, 3, 3}}, {10, 7, 0, {true, 4, 1}}, {30, 7, 30, {true, 24, 24}},
      {5, 5, 1, {false, 1, 1}}, {6, 5, 1, {true, 2, 1}},  {7, 7, 5, {false, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScrollForCount(c.count, c.rows, c.position), c.scroll)
        << c.count << " " << c.rows << " " << c.position;
  // The entry is the scroll position plus the row: 3 + 6 = 9, the last of 9. Past the count the
  // answer is 0, as for 1 + 2 = 3 with 2 entries.
  EXPECT_EQ(EntryOfRow(3, 0, 9), 3);
  EXPECT_EQ(EntryOfRow(3, 6, 9), 9);
  EXPECT_EQ(EntryOfRow(1, 2, 2), 0);
}

TEST(KeyRows, CodesAndCharactersAsShown) {
  EXPECT_EQ(FourDigits(0), "0000");
  EXPECT_EQ(FourDigits(65), "0065");
  EXPECT_EQ(FourDigits(233), "0233");
  EXPECT_EQ(CombinationText(Assign('2', 3, 186, 0xE9)), "Shift+Ctrl+;");
  EXPECT_EQ(CombinationText(Assign('1', 7, 192, 0xE9)), "Shift+Ctrl+Alt+`");

  // Control characters draw as nothing: they show as tags any font draws.
  const std::pair<int, const char16_t*> shown[] = {
      {0, u"^@"},       {9, u"^I"},       {10, u"^J"},      {13, u"^M"},
      {27, u"^["},      {31, u"^_"},      {127, u"^?"},     {129, u"81"},
      {141, u"8D"},     {157, u"9D"},     {32, u" "},       {65, u"A"},
      {128, u"\u20ac"}, {160, u"\u00a0"}, {233, u"\u00e9"}, {255, u"\u00ff"},
  };
  // Codes 0 to 31 show as ^ and the character 64 places higher: 9 + 64 = 73 gives ^I. Codes 129,
  // 141 and 157 show as two hex digits, so 129 is "81".
  for (const auto& [code, text] : shown) {
    EXPECT_EQ(VisibleCharacter(codepage::CodeChar(code)), QString::fromUtf16(text)) << code;
    // A tag has two characters and a drawn character has one, so the length tells them apart.
    EXPECT_EQ(IsShownAsTag(codepage::CodeChar(code)), QString::fromUtf16(text).size() == 2) << code;
  }
}

TEST(KeysWindow, RowsInTheirSidesFontsAndTheOtherSideGreyed) {
  const TopicFonts fonts{"Courier New", 12.0f, "Arial", 10.0f};
  EXPECT_EQ(KeysRowFont(QLatin1Char('1'), fonts), (FontChoice{"Courier New", 12.0f}));
  EXPECT_EQ(KeysRowFont(QLatin1Char('2'), fonts), (FontChoice{"Arial", 10.0f}));
  // An entry for both sides takes neither topic font but a fixed one.
  EXPECT_EQ(KeysRowFont(QLatin1Char('3'), fonts), (FontChoice{"MS Sans Serif", 8.25f}));

  const struct {
    char stored;
    Side asking;
    bool enabled;
  } offered[] = {{'1', Side::Front, true}, {'2', Side::Front, false}, {'3', Side::Front, true},
                 {'1', Side::Back, false}, {'2', Side::Back, true},   {'3', Side::Back, true}};
  for (const auto& c : offered)
    EXPECT_EQ(KeysRowEnabled(QLatin1Char(c.stored), c.asking), c.enabled)
        << c.stored << SideName(c.asking);

  AppState app;
  SetFonts(app);
  SetKeys(app, {Assign('1', 2, 69, 0xE9), Assign('2', 2, 78, 0xF1), Assign('3', 4, 63, 0xBF)});
  KeysWindowModel model;
  model.Show(app, Side::Front);
  EXPECT_EQ(model.AskingSide(), Side::Front);
  // The window has five rows, so three entries leave two rows with entry 0.
  EXPECT_EQ(ShownEntries(model), (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_TRUE(model.Rows()[0].enabled);
  EXPECT_FALSE(model.Rows()[1].enabled);
  EXPECT_TRUE(model.Rows()[2].enabled);
  EXPECT_EQ(model.Rows()[1].combination, "Ctrl+N");  // no side tag
  EXPECT_EQ(model.Rows()[1].font, (FontChoice{"Arial", 10.0f}));
  // A refused click also leaves nothing selected, so Send stays off.
  EXPECT_FALSE(model.RowClicked(1));  // greyed: not clickable
  EXPECT_FALSE(model.SendEnabled());

  // The same list shown for the back keeps its rows in place and changes only which of them can be
  // chosen.
  model.Show(app, Side::Back);
  EXPECT_EQ(model.AskingSide(), Side::Back);
  EXPECT_FALSE(model.Rows()[0].enabled);
  EXPECT_TRUE(model.Rows()[1].enabled);
  ASSERT_TRUE(model.RowClicked(1));
  EXPECT_EQ(model.SendCode(), 0xF1);
}

TEST(KeysWindow, TwoAssignmentsFillTwoRows) {
  AppState app;
  SetKeys(app, {Assign('1', 2, 69, 0x80), Assign('3', 2, 78, 0xF1)});
  KeysWindowModel model;
  model.Show(app, Side::Front);
  EXPECT_FALSE(model.Scroll().enabled);
  EXPECT_EQ(model.Rows()[2].character, "");
  EXPECT_FALSE(model.RowClicked(2));
  EXPECT_FALSE(model.SendEnabled());
  // Nothing chosen gives -1 rather than 0, since 0 is a code that the character chart can send.
  EXPECT_EQ(model.SendCode(), -1);
  ASSERT_TRUE(model.RowClicked(0));
  EXPECT_EQ(model.HighlightedRow(), 0);
  EXPECT_EQ(model.SendCode(), 128);  // the code page's code of the euro sign
}

TEST(KeysWindow, SixAssignmentsScrollByOneAndTheHighlightStays) {
  AppState app;
  SetKeys(app, {Assign('1', 2, 65, 0xE1), Assign('1', 2, 66, 0xE2), Assign('1', 2, 67, 0xE3),
                Assign('1', 2, 68, 0xE4), Assign('1', 2, 69, 0xE5), Assign('1', 2, 70, 0xE6)});
  KeysWindowModel model;
  model.Show(app, Side::Front);
  // Six entries over five rows give 6 - 5 + 1 = 2 positions.
  EXPECT_EQ(model.Scroll(), (ListScroll{true, 2, 1}));
  ASSERT_TRUE(model.RowClicked(1));
  EXPECT_EQ(model.SendCode(), 0xE2);
  model.ScrollTo(2);
  EXPECT_EQ(ShownEntries(model), (std::vector<int>{2, 3, 4, 5, 6}));
  // The highlight belongs to the row, not to the entry. Row 1 showed entry 2 and shows entry 3
  // after the scroll, so Send now types 0xE3 instead of 0xE2.
  EXPECT_EQ(model.HighlightedRow(), 1);
  EXPECT_EQ(model.SendCode(), 0xE3);

  // Each showing starts afresh.
  model.Show(app, Side::Front);
  EXPECT_EQ(model.Scroll().position, 1);
  EXPECT_EQ(model.SelectedRow(), -1);
  EXPECT_FALSE(model.SendEnabled());
  // Enter on the bar with no row chosen acts as a click on row 0.
  model.ScrollBarEnter();
  EXPECT_EQ(model.SendCode(), 0xE1);
}

// The row keeps its highlight only while it shows something the side may
// choose: Send never types an assignment the window greys.
TEST(KeysWindow, ScrollingOntoTheOtherSidesAssignmentDropsTheHighlight) {
  AppState app;
  SetKeys(app, {Assign('1', 2, 65, 0xE1), Assign('1', 2, 66, 0xE2), Assign('2', 2, 67, 0xE3),
                Assign('3', 2, 68, 0xE4), Assign('1', 2, 69, 0xE5), Assign('1', 2, 70, 0xE6)});
  KeysWindowModel model;
  model.Show(app, Side::Front);
  ASSERT_TRUE(model.RowClicked(1));
  model.ScrollTo(2);  // row 1 now shows the back's 0xE3, greyed
  EXPECT_FALSE(model.Rows()[1].enabled);
  EXPECT_EQ(model.HighlightedRow(), -1);
  EXPECT_FALSE(model.SendEnabled());
  EXPECT_EQ(model.SendCode(), -1);
  // The keyboard goes on from the top of what is shown, past the greyed row.
  ASSERT_TRUE(model.Step(1));
  // At position 2 the top row shows entry 2, whose character is 0xE2.
  EXPECT_EQ(model.SendCode(), 0xE2);

  // Row 2 at position 2 shows entry 4. Scrolling back to 1 puts entry 3 there, which the front may
  // not choose, so the choice is lost. Below, row 3 goes from entry 4 to entry 5, both open to the
  // front, and keeps its highlight.
  ASSERT_TRUE(model.RowClicked(2));  // 0xE4, both sides
  model.ScrollTo(1);                 // row 2 shows 0xE3 again
  EXPECT_FALSE(model.SendEnabled());
  ASSERT_TRUE(model.RowClicked(3));  // 0xE4
  model.ScrollTo(2);                 // row 3 shows the front's 0xE5: still offered
  EXPECT_EQ(model.HighlightedRow(), 3);
  EXPECT_EQ(model.SendCode(), 0xE5);
}

TEST(CharacterChart, PagesOfThirtyTwoInFourRowsOfEight) {
  const struct {
    // The code is page * 32 + cell, and the cell divided by 8 gives row and column: page 7, cell 9
    // is 7 * 32 + 9 = 233, in row 1 and column 1.
    int page, cell, code, row, column;
  } cells[] = {{0, 0, 0, 0, 0},  {0, 7, 7, 0, 7},   {0, 8, 8, 1, 0},
               {2, 1, 65, 0, 1}, {7, 9, 233, 1, 1}, {7, 31, 255, 3, 7}};
  for (const auto& c : cells) {
    EXPECT_EQ(ChartCode(c.page, c.cell), c.code);
    EXPECT_EQ(ChartRow(c.cell), c.row) << c.cell;
    EXPECT_EQ(ChartColumn(c.cell), c.column) << c.cell;
  }
  EXPECT_EQ(ChartCellText(2, 1), "A");
  // Page 4 starts at code 128, which the code page gives as €, not as Unicode's control character
  // 128.
  EXPECT_EQ(ChartCellText(4, 0), QString(QChar(0x20AC)));
  EXPECT_EQ(ChartCellText(0, 13), "^M");
  EXPECT_EQ(ChartRangeText(0), "Codes 0 - 31");
  EXPECT_EQ(ChartRangeText(1), "Codes 32 - 63");
  EXPECT_EQ(ChartRangeText(7), "Codes 224 - 255");
  EXPECT_EQ(ChartStatusText(65), "Code - 0065");
}

// A screen reader says the character first, then its code.
TEST(CharacterChart, CellsAreSpokenByTheirCharacterAndCode) {
  const struct {
    int code;
    const char16_t* spoken;
  } cases[] = {
      {233, u"\u00e9, code 233"},
      {65, u"A, code 65"},
      {128, u"\u20ac, code 128"},
      {13, u"^M, code 13"},
      {127, u"^?, code 127"},
      {32, u"space, code 32"},
      {160, u"no-break space, code 160"},
      {173, u"soft hyphen, code 173"},
  };
  // Characters that draw as nothing or as a blank are spoken by a name or a tag, because the bare
  // character would tell the listener nothing.
  for (const auto& c : cases) EXPECT_EQ(ChartSpokenName(c.code), QString::fromUtf16(c.spoken));
}

TEST(CharacterChart, EachShowingStartsAtPageZeroInTheAskingSidesFont) {
  AppState app;
  SetFonts(app);
  CharacterChartModel chart;
  chart.Show(app, Side::Back);
  EXPECT_EQ(chart.Caption(), "More Keys - Arial");
  EXPECT_EQ(chart.FontName(), "Arial");

  chart.PageChanged(5);
  EXPECT_EQ(chart.RangeText(), "Codes 160 - 191");
  // A new page: nothing chosen until a cell is clicked.
  EXPECT_FALSE(chart.SendEnabled());
  EXPECT_EQ(chart.SendCode(), -1);
  chart.CellClicked(3);
  // Page 5 starts at 5 * 32 = 160, so cell 3 is code 163.
  EXPECT_EQ(chart.StatusText(), "Code - 0163");
  EXPECT_EQ(chart.SendCode(), 163);

  chart.Show(app, Side::Front);
  EXPECT_EQ(chart.Caption(), "More Keys - Courier New");
  EXPECT_EQ(chart.Page(), 0);
  EXPECT_EQ(chart.RangeText(), "Codes 0 - 31");
  EXPECT_EQ(chart.StatusText(), "Code - 0000");
  // A new showing drops the earlier page and choice and starts with cell 0 chosen. Code 0 can thus
  // be sent at once, whereas a change of page leaves nothing chosen.
  EXPECT_EQ(chart.SelectedCell(), 0);
  EXPECT_EQ(chart.SendCode(), 0);

  chart.PageChanged(7);
  chart.CellClicked(31);
  EXPECT_EQ(chart.SendCode(), 255);
  chart.PageChanged(8);  // beyond the bar
  // Eight pages of 32 cover the 256 codes, so 7 is the last page and a request for 8 stays there.
  EXPECT_EQ(chart.Page(), 7);
}
