// The key assignment dialog's state without its window: choosing, adding,
// deleting, scrolling, and what reaches the settings file.
#include "keys/rules/AssignmentEditor.h"

#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/TestApp.h"

namespace {

// Front name and size, then Back name and size. The two sides differ in both values, so a mix-up
// shows in the font checks.
const TopicFonts kFonts{QStringLiteral("Courier New"), 12.0f, QStringLiteral("Arial"), 10.0f};
// The choices come in groups of five vowels, A E I O U, with one group per modifier set starting
// at Ctrl. So index / 5 picks the modifiers and index % 5 the letter: 1 is Ctrl+E, 4 is Ctrl+U and
// 6 is Shift+Ctrl+E.
constexpr int kCtrlE = 1;  // indexes among the combinations
constexpr int kCtrlU = 4;

// A list of `count` assignments Ctrl+A, Ctrl+B ... for Front, characters from 0xC0.
KeyAssignmentList Letters(int count) {
  KeyAssignmentList list{};
  // Entries count from 1, so slot 0 stays blank. With i = 1 the key is A and the character 0xC0
  // (0192 in the captions); with i = 6 the key is F and the character 0xC5 (0197).
  for (int i = 1; i <= count; ++i)
    list[static_cast<size_t>(i)] = {QLatin1Char('1'), QLatin1Char('2'), QChar(u'A' + i - 1),
                                    codepage::CodeChar(0xBF + i)};
  return list;
}

// The entries the rows show, 0 for an empty row.
std::vector<int> ShownEntries(const KeyAssignmentEditor& editor) {
  std::vector<int> entries;
  // The vector gets one element per row, seven in all, so comparing it whole also checks that the
  // rows below the last assignment are empty.
  for (const WorkRow& row : editor.Rows()) entries.push_back(row.entry);
  return entries;
}

// Chooses a candidate and a combination from the list, as the user would.
void PrepareAdd(KeyAssignmentEditor& editor, int code, int combination) {
  // Focus has to come first: the combination box is disabled after Open and again after an add,
  // and focusing the candidate list enables it.
  editor.CandidateListFocused();
  editor.CandidateChosen(code);
  editor.CombinationChosen(combination);
}

}  // namespace

// Follows one add through the dialog's states. The caption fills in as each half is chosen, the
// button is enabled once both are there, and Act then stores the assignment and clears the
// choices.
TEST(AssignmentEditor, ChoosingACharacterAndACombinationAddsIt) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(3), 3, false, kFonts);
  EXPECT_EQ(editor.ActionCaption(), "Action: None");
  EXPECT_FALSE(editor.ActionEnabled());
  EXPECT_FALSE(editor.CombinationEnabled());
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(editor.Rows()[0].combination, "[F] Ctrl+A");

  editor.CandidateListFocused();
  EXPECT_TRUE(editor.CombinationEnabled());
  // 0xE9 is 233, shown with four digits as 0233. The caption already says ADD, but its combination
  // part is empty, so the button stays disabled.
  editor.CandidateChosen(0xE9);
  EXPECT_EQ(editor.CodeText(), "0233");
  EXPECT_EQ(editor.ActionCaption(), "ADD - 0233 = ");
  EXPECT_FALSE(editor.ActionEnabled());
  editor.CombinationChosen(kCtrlE);
  EXPECT_EQ(editor.ActionCaption(), "ADD - 0233 = Ctrl+E");
  ASSERT_TRUE(editor.ActionEnabled());

  EXPECT_EQ(editor.Act().kind, ActionResult::Added);
  ASSERT_EQ(editor.List().Count(), 4);
  // Both side boxes ticked: an assignment of both sides.
  const KeyAssignment added{QLatin1Char('3'), QLatin1Char('2'), QLatin1Char('E'), QChar(0xE9)};
  EXPECT_EQ(editor.List().Entry(4), added);
  // Rows count from 0 and entries from 1, so entry 4 is in row 3 while the list is at its top. A
  // text without a side mark stands for both sides.
  EXPECT_EQ(editor.Rows()[3].combination, "Ctrl+E");
  EXPECT_EQ(editor.Rows()[3].character, QString(QChar(0xE9)));
  // Changed refers to the list, so it is set even though the pending action has been cleared.
  EXPECT_TRUE(editor.Changed());
  // The action is over.
  EXPECT_EQ(editor.ActionCaption(), "Action: None");
  EXPECT_FALSE(editor.ActionEnabled());
  EXPECT_FALSE(editor.CombinationEnabled());
  EXPECT_EQ(editor.Candidate(), -1);
  EXPECT_EQ(editor.Combination(), "");
}

// The shift argument is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, and the stored mask is the
// same number as a digit: Shift+Ctrl is 3 and stored as '3', Ctrl+Alt is 6 and stored as '6'.
TEST(AssignmentEditor, PressedCombinationsAreStoredByKeyCode) {
  const struct {
    int key;
    int shift;
    const char* text;
    int storedKey;
    char mask;
  } cases[] = {
      {186, 3, "Shift+Ctrl+;", 186, '3'},
      {192, 2, "Ctrl+`", 192, '2'},
      // Keys that print no character are stored by their own code, so that
      // pressing them again types the character.
      {96, 2, "Ctrl+Num 0", 96, '2'},
      {116, 4, "Alt+F5", 116, '4'},
      {93, 2, "Ctrl+Menu", 93, '2'},
      {69, 6, "Ctrl+Alt+E", 69, '6'},
  };
  for (const auto& c : cases) {
    // A new editor per case keeps the added assignment at entry 1 and in row 0.
    KeyAssignmentEditor editor;
    editor.Open({}, 0, false, kFonts);
    editor.CandidateListFocused();
    editor.CandidateChosen(0xF1);
    EXPECT_EQ(editor.CombinationKeyDown(c.key, c.shift).kind, CaptureKind::Captured);
    EXPECT_EQ(editor.Combination(), QString::fromLatin1(c.text));
    EXPECT_EQ(editor.ActionCaption(), QStringLiteral("ADD - 0241 = ") + c.text);
    ASSERT_EQ(editor.Act().kind, ActionResult::Added) << c.text;
    // Key holds a character, so it is turned back into its code for the comparison. The semicolon
    // key is kept as 186, its key code, not as 59, the code of the character it prints.
    EXPECT_EQ(codepage::CharCode(editor.List().Entry(1).Key), c.storedKey) << c.text;
    EXPECT_EQ(editor.List().Entry(1).Modifiers, QLatin1Char(c.mask)) << c.text;
    EXPECT_EQ(editor.Rows()[0].combination, QString::fromLatin1(c.text));
  }
}

TEST(AssignmentEditor, RefusalsLeaveTheListAsItWas) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(2), 2, false, kFonts);
  editor.CandidateListFocused();
  editor.CandidateChosen(0xE9);
  // A combination the desktop takes is refused and changes nothing.
  const Capture reserved = editor.CombinationKeyDown(115, 4);
  EXPECT_EQ(reserved.kind, CaptureKind::Reserved);
  EXPECT_EQ(reserved.text, "Alt+F4");
  // The chosen character survives the refused key press and the combination stays empty, so
  // another one can be given without choosing the character again.
  EXPECT_EQ(editor.ActionCaption(), "ADD - 0233 = ");
  EXPECT_FALSE(editor.ActionEnabled());

  // Ctrl+A exists for Front; both sides overlap it.
  editor.CombinationChosen(0);
  // Index 0 is Ctrl+A. The new assignment would have side '3', both sides, and the stored one has
  // side '1', so they share Front.
  ActionResult result = editor.Act();
  EXPECT_EQ(result.kind, ActionResult::Refused);
  EXPECT_EQ(result.message, "This Control Key Assignment Already Exists!");
  // A refusal by Act ends the action, unlike a refused key press, which is why the next attempt
  // starts again with PrepareAdd.
  EXPECT_EQ(editor.ActionCaption(), "Action: None");

  // A line end cannot be stored in the settings file.
  PrepareAdd(editor, 13, kCtrlE);
  // Ctrl+E is free in a list of Ctrl+A and Ctrl+B, so the character alone is the reason for this
  // refusal.
  result = editor.Act();
  EXPECT_EQ(result.kind, ActionResult::Refused);
  EXPECT_EQ(result.message, "Character 0013 Cannot Be Assigned to a Key!");
  EXPECT_EQ(editor.List().Count(), 2);
  EXPECT_FALSE(editor.Changed());

  // With no character chosen there is nothing to add.
  editor.CandidateListFocused();
  editor.CombinationChosen(kCtrlE);
  EXPECT_FALSE(editor.ActionEnabled());
  // Act checks for itself that the action is complete and does nothing when called with the button
  // disabled.
  EXPECT_EQ(editor.Act().kind, ActionResult::Nothing);
}

TEST(AssignmentEditor, TheThirtyFirstIsRefused) {
  KeyAssignmentEditor editor;
  KeyAssignmentList full{};
  // Gives thirty different combinations: entries 1 to 26 have mask '2' and the letters A to Z,
  // entries 27 to 30 have mask '3' and A to D. The character may repeat, because overlap goes by
  // side and combination.
  for (int i = 1; i <= kMaxKeys; ++i)
    full[static_cast<size_t>(i)] = {QLatin1Char('1'), QChar(u'0' + 2 + (i - 1) / 26),
                                    QChar(u'A' + (i - 1) % 26), QChar(u'a')};
  editor.Open(full, kMaxKeys, false, kFonts);
  // A free combination and a storable character leave the limit as the one reason for the refusal.
  PrepareAdd(editor, 0xE9, 29);  // Shift+Ctrl+Alt+U: free
  const ActionResult result = editor.Act();
  EXPECT_EQ(result.kind, ActionResult::Refused);
  EXPECT_EQ(result.message, "Maximum of 30 Key Assignments!");
  EXPECT_EQ(editor.List().Count(), kMaxKeys);
}

TEST(AssignmentEditor, ANinthAssignmentScrollsToShowItLast) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(8), 8, false, kFonts);
  // The values are whether the list scrolls, the last position and the current one. The position
  // is the entry in row 0, so with seven rows the last position is the count less 6: 8 - 6 = 2.
  EXPECT_EQ(editor.Scroll(), (ListScroll{true, 2, 1}));
  PrepareAdd(editor, 0xE9, kCtrlU);
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  // Nine entries make the last position 9 - 6 = 3, and the list moves there so that the new entry
  // lands in the bottom row.
  EXPECT_EQ(editor.Scroll(), (ListScroll{true, 3, 3}));
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST(AssignmentEditor, DeletingAtTheTopOfEightShowsAllSeven) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(8), 8, false, kFonts);
  ASSERT_TRUE(editor.RowClicked(0));
  EXPECT_EQ(editor.HighlightedRow(), 0);
  EXPECT_EQ(editor.ActionCaption(), "DELETE - 0192 = [F] Ctrl+A");
  EXPECT_TRUE(editor.ActionEnabled());
  // A delete takes its combination from the clicked row, so there is nothing to choose in the
  // combination box.
  EXPECT_FALSE(editor.CombinationEnabled());
  EXPECT_EQ(editor.Act().kind, ActionResult::Deleted);
  EXPECT_EQ(editor.List().Count(), 7);
  // Seven entries fill the seven rows exactly, so scrolling is switched off and 1 is the one
  // position left.
  EXPECT_EQ(editor.Scroll(), (ListScroll{false, 1, 1}));
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(editor.Rows()[0].combination, "[F] Ctrl+B");
  EXPECT_EQ(editor.HighlightedRow(), -1);
  EXPECT_TRUE(editor.Changed());
}

TEST(AssignmentEditor, DeletingWhileScrolledDeletesTheRowShown) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(10), 10, false, kFonts);
  editor.ScrollTo(4);
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
  // Row 2 at position 4 is entry 4 + 2 = 6. Working from the row number alone would delete an
  // entry that is scrolled out of sight.
  ASSERT_TRUE(editor.RowClicked(2));  // entry 6, Ctrl+F
  EXPECT_EQ(editor.ActionCaption(), "DELETE - 0197 = [F] Ctrl+F");
  ASSERT_EQ(editor.Act().kind, ActionResult::Deleted);
  ASSERT_EQ(editor.List().Count(), 9);
  EXPECT_EQ(editor.List().Entry(6).Key, QLatin1Char('G'));
  // With nine entries the last position is 3, so position 4 is pulled back to it. Otherwise the
  // bottom row would be empty while entries stay hidden above.
  EXPECT_EQ(editor.Scroll(), (ListScroll{true, 3, 3}));
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST(AssignmentEditor, RowsAndScrolling) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(9), 9, false, kFonts);
  // Scrolling ends a pending delete.
  ASSERT_TRUE(editor.RowClicked(1));
  // Row 1 shows another entry after the move, so a delete kept from before would no longer match
  // the highlighted row.
  editor.ScrollTo(2);
  EXPECT_FALSE(editor.ActionEnabled());
  EXPECT_EQ(editor.HighlightedRow(), -1);
  EXPECT_EQ(editor.Act().kind, ActionResult::Nothing);
  EXPECT_EQ(editor.List().Count(), 9);
  // The bar keeps within its range.
  editor.ScrollTo(99);
  // Nine entries allow the positions 1 to 3, so 99 becomes 3.
  EXPECT_EQ(editor.Scroll().position, 3);

  // An empty row does nothing.
  editor.Open(Letters(2), 2, false, kFonts);
  editor.CandidateListFocused();
  editor.CandidateChosen(0xE9);
  editor.CombinationChosen(kCtrlE);
  // Two entries fill rows 0 and 1. The click on row 2 returns false and leaves the prepared add as
  // it was.
  EXPECT_FALSE(editor.RowClicked(2));
  EXPECT_EQ(editor.ActionCaption(), "ADD - 0233 = Ctrl+E");
  // Enter on the bar with no row remembered acts as a click on row 0.
  editor.ScrollBarFocused();
  EXPECT_FALSE(editor.CombinationEnabled());
  editor.ScrollBarEnter();
  EXPECT_EQ(editor.HighlightedRow(), 0);
  // One action can be pending at a time, so the row's delete has taken the place of the earlier
  // add.
  EXPECT_EQ(editor.ActionCaption(), "DELETE - 0192 = [F] Ctrl+A");
  // Cancel drops the pending action; the dialog stays as it was otherwise.
  editor.ResetAction();
  EXPECT_EQ(editor.ActionCaption(), "Action: None");
  EXPECT_FALSE(editor.ActionEnabled());
  EXPECT_EQ(editor.HighlightedRow(), -1);
  EXPECT_EQ(editor.List().Count(), 2);
}

TEST(AssignmentEditor, SideBoxesSetTheSideAndTheFonts) {
  KeyAssignmentEditor editor;
  editor.Open({}, 0, false, kFonts);
  EXPECT_EQ(editor.CandidateFont(), "MS Sans Serif");
  // The first argument names the box, true for Front and false for Back, and the second is its new
  // state. Open ticks both boxes, which is why the candidates start in a font of neither side.
  editor.SideClicked(false, false);  // untick Back
  EXPECT_TRUE(editor.Front());
  EXPECT_FALSE(editor.Back());
  EXPECT_EQ(editor.CandidateFont(), "Courier New");
  editor.SideClicked(true, false);  // unticking the last one ticks it again
  EXPECT_TRUE(editor.Front());
  EXPECT_EQ(editor.CandidateFont(), "Courier New");

  PrepareAdd(editor, 0xE9, kCtrlE);
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  EXPECT_EQ(editor.List().Entry(1).Side, QLatin1Char('1'));
  EXPECT_EQ(editor.Rows()[0].combination, "[F] Ctrl+E");
  // A one-side entry sets the font name and gives no size, so the row keeps the size it has.
  EXPECT_EQ(editor.Rows()[0].font, (FontChoice{"Courier New", std::nullopt}));

  editor.SideClicked(false, true);  // Back too: both sides
  // The first entry holds Ctrl+E on Front and an assignment of both sides would overlap it, so
  // this one takes another combination.
  PrepareAdd(editor, 0xF1, 6);      // Shift+Ctrl+E
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  EXPECT_EQ(editor.Rows()[1].combination, "Shift+Ctrl+E");
  EXPECT_EQ(editor.Rows()[1].font, (FontChoice{"MS Sans Serif", 8.25f}));
}

TEST(AssignmentEditor, EachOpeningStartsFromItsOwnList) {
  KeyAssignmentEditor editor;
  editor.Open(Letters(10), 10, false, kFonts);
  // Leaves a scrolled, shortened and changed list behind, so that anything the next Open fails to
  // reset shows up below.
  editor.ScrollTo(3);
  ASSERT_TRUE(editor.RowClicked(0));
  ASSERT_EQ(editor.Act().kind, ActionResult::Deleted);

  editor.Open(Letters(2), 2, false, kFonts);
  EXPECT_EQ(editor.List().Count(), 2);
  // Slot 3 held an assignment in the previous list, so a blank one shows that old slots are
  // cleared and not just left out of the count.
  EXPECT_EQ(editor.List().Entry(3), KeyAssignment{});
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Scroll(), (ListScroll{false, 1, 1}));
  EXPECT_EQ(editor.SelectedRow(), -1);
  EXPECT_EQ(ShownEntries(editor), (std::vector<int>{1, 2, 0, 0, 0, 0, 0}));

  // A Topic being added starts empty, whatever the current Topic holds.
  editor.Open(Letters(5), 5, true, kFonts);
  // The third argument marks a Topic being added; with it the five assignments passed in are left
  // aside.
  EXPECT_EQ(editor.List().Count(), 0);
  EXPECT_EQ(ShownEntries(editor), std::vector<int>(7, 0));
}

TEST(AssignmentEditor, SavedListIsTheKeysValueAndReadsBackAlike) {
  TestApp t;
  EnsureSettingsFile(t.app);
  t.profile->WriteString("TOPICS", "1", "Spanish");
  LoadTopicMenu(t.app);
  mnuTopicName_Click(t.app, 1);

  KeyAssignmentEditor editor;
  editor.Open(t.app.KeyList, t.app.KeyCount, false, FontsOf(t.app));
  PrepareAdd(editor, 0xE9, kCtrlE);  // é both sides
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  // Unticks Back. The boxes keep their state from one add to the next, so the remaining
  // assignments are for Front.
  editor.SideClicked(false, false);
  PrepareAdd(editor, 0xF1, 0);  // ñ front, Ctrl+A
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  editor.CandidateListFocused();
  editor.CandidateChosen(0xBF);  // ¿ front, Shift+Ctrl+/
  editor.CombinationKeyDown(191, 3);
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);
  ASSERT_TRUE(editor.RowClicked(1));  // ñ goes
  ASSERT_EQ(editor.Act().kind, ActionResult::Deleted);
  PrepareAdd(editor, 0x20, 10);  // a blank last, Alt+A
  ASSERT_EQ(editor.Act().kind, ActionResult::Added);

  ASSERT_EQ(SaveTopicKeys(t.app, "Spanish", editor.List().Entries(), editor.List().Count()), 0);
  // An entry is four bytes: side, mask, key, character. Thirty entries make 120 bytes, so three
  // entries (12) are followed by 108 blanks. In the second one the first \xBF is the slash key,
  // code 191, and the other is the character. The literals are split because \xE9 followed
  // directly by 13 would be read as a single longer escape.
  const QByteArray expected = QByteArray("32E\xE9") + "13\xBF\xBF" + "14A " + QByteArray(108, ' ');
  EXPECT_TRUE(TestApp::ReadBytes(t.profile->Path()).contains("KEYS=" + expected + "\r\n"));

  // A new run reads the same list.
  AppState restarted;
  Profile again(t.profile->Path());
  restarted.Settings = &again;
  LoadTopicSettings(restarted, "Spanish");
  // The last entry ends in a blank that merges with the padding. The count must still be 3, so an
  // entry with a blank character must not be taken for an unused slot.
  ASSERT_EQ(restarted.KeyCount, 3);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(restarted.KeyList[static_cast<size_t>(i)], editor.List().Entry(i)) << i;
}
