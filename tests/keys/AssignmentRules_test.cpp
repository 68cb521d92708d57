// The key assignment dialog's rules: candidates, combinations, capturing a
// pressed combination, the working list and the dialog's texts.
#include "keys/rules/AssignmentRules.h"
#include "keys/rules/KeyRules.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Codepage.h"

namespace {

// The mask becomes a digit, so 6 is stored as '6'. Key and character go through CodeChar because
// they are given as codes of the code page, which differ from the QChar value for some characters:
// code 128 is U+20AC.
KeyAssignment Assign(char side, int mask, int keyCode, int charCode) {
  return {QLatin1Char(side), QChar(u'0' + mask), codepage::CodeChar(keyCode),
          codepage::CodeChar(charCode)};
}

// The key code of E, equal to the code of the capital letter.
constexpr int kE = 69;

const TopicFonts kFonts{QStringLiteral("Courier New"), 12.0f, QStringLiteral("Arial"), 10.0f};

}  // namespace

TEST(Candidates, EveryCodeFrom1To255OnceInTheListOrder) {
  const std::vector<int> codes = CandidateCodes();
  ASSERT_EQ(codes.size(), 255u);
  const std::set<int> distinct(codes.begin(), codes.end());
  // 255 codes, all different, with 1 as the smallest and 255 as the largest, leave no gap and no
  // repeat.
  EXPECT_EQ(distinct.size(), 255u);
  EXPECT_EQ(*distinct.begin(), 1);
  EXPECT_EQ(*distinct.rbegin(), 255);
  // The first and last code of every run, at its position in the list.
  const std::pair<size_t, int> bounds[] = {
      {0, 192},  {22, 214}, {23, 216}, {53, 246}, {54, 248},  {61, 255},  {62, 188}, {64, 190},
      {65, 215}, {66, 247}, {67, 177}, {68, 176}, {69, 185},  {70, 178},  {71, 179}, {72, 145},
      {73, 146}, {74, 161}, {85, 172}, {86, 174}, {87, 175},  {88, 180},  {92, 184}, {93, 186},
      {94, 187}, {95, 191}, {96, 173}, {97, 147}, {110, 160}, {111, 144}, {199, 56}, {254, 1},
  };
  // A run takes as many positions as it has codes: 192 to 214 are 23 codes at positions 0 to 22.
  // The multiplication sign, 215, is left out there and comes alone at position 65. The last run
  // goes down and ends with 1 at position 254.
  for (const auto& [position, code] : bounds) EXPECT_EQ(codes[position], code) << position;
}

TEST(Combinations, ThirtyChoicesFromCtrlAToShiftCtrlAltU) {
  const QStringList choices = CombinationChoices();
  ASSERT_EQ(choices.size(), 30);
  EXPECT_EQ(choices.first(), "Ctrl+A");
  EXPECT_EQ(choices[4], "Ctrl+U");
  EXPECT_EQ(choices[5], "Shift+Ctrl+A");
  EXPECT_EQ(choices[10], "Alt+A");
  EXPECT_EQ(choices.last(), "Shift+Ctrl+Alt+U");
  // Each stores the mask of its group and its letter as the key.
  for (int i = 0; i < choices.size(); ++i) {
    const StoredCombination stored = ParseCombination(choices[i]);
    // Five choices share a group, so i / 5 gives the digits '2' to '7' and i % 5 the letter. For i
    // = 11 that is '4' and E, which is Alt+E. The mask '1', Shift alone, has no group.
    EXPECT_EQ(stored.modifiers, QChar(u'2' + i / 5)) << choices[i].toStdString();
    EXPECT_EQ(stored.key, QLatin1Char("AEIOU"[i % 5])) << choices[i].toStdString();
  }
}

TEST(Combinations, PressedKeysAreCapturedOnlyWithCtrlOrAlt) {
  const struct {
    int key;
    int shift;
    // Reserved and Unstorable combinations come with a text although they are not accepted, while
    // the Ignored ones here have none.
    CaptureKind kind;
    const char* text;
  } cases[] = {
      {kE, 2, CaptureKind::Captured, "Ctrl+E"},
      {186, 3, CaptureKind::Captured, "Shift+Ctrl+;"},
      {192, 2, CaptureKind::Captured, "Ctrl+`"},
      {96, 2, CaptureKind::Captured, "Ctrl+Num 0"},
      {111, 4, CaptureKind::Captured, "Alt+Num /"},
      {113, 2, CaptureKind::Captured, "Ctrl+F2"},
      {93, 2, CaptureKind::Captured, "Ctrl+Menu"},
      {49, 4, CaptureKind::Captured, "Alt+1"},
      {188, 6, CaptureKind::Captured, "Ctrl+Alt+,"},
      {222, 7, CaptureKind::Captured, "Shift+Ctrl+Alt+'"},
      {72, 4, CaptureKind::Captured, "Alt+H"},  // a menu access key: assignments win over it
      {kE, 0, CaptureKind::Ignored, ""},
      {kE, 1, CaptureKind::Ignored, ""},  // Shift alone
      {17, 2, CaptureKind::Ignored, ""},  // Ctrl key by itself
      {18, 4, CaptureKind::Ignored, ""},
      {48, 2, CaptureKind::Ignored, ""},   // digit 0
      {32, 2, CaptureKind::Ignored, ""},   // space
      {37, 4, CaptureKind::Ignored, ""},   // arrow
      {190, 2, CaptureKind::Ignored, ""},  // period
      // Keys that no stored combination would match again.
      {0, 2, CaptureKind::Unstorable, "Ctrl+"},  // a key with no code
      {144, 6, CaptureKind::Ignored, ""},        // Num Lock turns its lock, as Caps Lock does
      {145, 2, CaptureKind::Ignored, ""},        // Scroll Lock
      {20, 2, CaptureKind::Ignored, ""},         // Caps Lock
      {115, 4, CaptureKind::Reserved, "Alt+F4"},
      {9, 4, CaptureKind::Reserved, "Alt+Tab"},
      {9, 5, CaptureKind::Reserved, "Shift+Alt+Tab"},
      {46, 6, CaptureKind::Reserved, "Ctrl+Alt+Del"},
      {112, 6, CaptureKind::Reserved, "Ctrl+Alt+F1"},
      {123, 6, CaptureKind::Reserved, "Ctrl+Alt+F12"},
  };
  for (const auto& c : cases) {
    // The second argument adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Tab with 5 reads as
    // Shift+Alt+Tab.
    const Capture capture = CaptureCombination(c.key, c.shift);
    EXPECT_EQ(capture.kind, c.kind) << c.key << " " << c.shift;
    // The text matters for refused keys too, because the message for a reserved combination is
    // built from it.
    EXPECT_EQ(capture.text, QString::fromUtf8(c.text)) << c.key << " " << c.shift;
  }
  EXPECT_EQ(ReservedMessage("Alt+F4"), "Alt+F4 Is Used by the Desktop and Cannot Be Assigned!");
}

// Whatever the box captures is stored as the key code it was pressed with,
// so that the same keys type the character again. The keys that print no
// character (keypad, F1-F24, Menu) are among them.
TEST(Combinations, EveryCapturedKeyIsStoredAsTheKeyItWasPressedWith) {
  std::set<int> captured;
  for (int code = 0; code <= 255; ++code) {
    // The masks 2 to 7 are those with Ctrl or Alt in them; 0 and 1 are left out because a key
    // needs one of the two to be captured.
    for (int shift = 2; shift <= 7; ++shift) {
      const Capture capture = CaptureCombination(code, shift);
      // Skipped combinations can't fail here, so the loops alone would pass even if nothing were
      // captured. The checks after them close that gap.
      if (capture.kind != CaptureKind::Captured) continue;
      captured.insert(code);
      const StoredCombination stored = ParseCombination(capture.text);
      // The capture yields a text and the parser must get the code back from it, so two keys may
      // not share a text: keypad slash, 111, is Num / to stay apart from the slash key, 191.
      EXPECT_EQ(codepage::CharCode(stored.key), code) << capture.text.toStdString();
      EXPECT_EQ(ModifierMask(stored.modifiers), shift) << capture.text.toStdString();
    }
  }
  // 96 to 111 are the keypad codes and 112 to 135 are F1 to F24. F4 counts although Alt+F4 is
  // reserved, because one capture with another modifier set is enough.
  for (int code = 96; code <= 135; ++code) EXPECT_EQ(captured.count(code), 1u) << code;
  EXPECT_EQ(captured.count(93), 1u);
}

// Starts from fixed texts without a capture before them, so an error shared by the capture and the
// parser can't hide.
TEST(Combinations, TextsStoreTheirMaskAndKeyCode) {
  const struct {
    const char* text;
    char mask;
    // The key code, not the code of the printed character: the comma is 188 and not 44. Keypad
    // names have codes of their own, such as 96 for Num 0.
    int key;
  } cases[] = {
      {"Ctrl+E", '2', kE},           {"Shift+Ctrl+;", '3', 186},   {"Ctrl+`", '2', 192},
      {"Alt+,", '4', 188},           {"Ctrl+Alt+]", '6', 221},     {"Shift+Alt+/", '5', 191},
      {"Shift+Ctrl+Alt+1", '7', 49}, {"Ctrl+=", '2', 187},         {"Ctrl+\\", '2', 220},
      {"Ctrl+Num 0", '2', 96},       {"Alt+Num .", '4', 110},      {"Shift+Ctrl+F24", '3', 135},
      {"Ctrl+Menu", '2', 93},        {"Ctrl+Alt+Num *", '6', 106},
  };
  for (const auto& c : cases) {
    const StoredCombination stored = ParseCombination(QString::fromLatin1(c.text));
    EXPECT_EQ(stored.modifiers, QLatin1Char(c.mask)) << c.text;
    EXPECT_EQ(codepage::CharCode(stored.key), c.key) << c.text;
  }
}

// Two assignments overlap when mask and key are equal and they have a side in common. Read as
// bits, the sides are 1 for Front, 2 for Back and 3 for both: 1 and 2 share nothing, while 3
// shares a bit with each.
TEST(WorkingList, OverlapOnACommonSideIsRefused) {
  const struct {
    char existingSide;
    int existingMask;
    char newSide;
    int newMask;
    int newKey;
    AddResult result;
  } cases[] = {
      {'2', 2, '1', 2, kE, AddResult::Added},   // Front beside Back
      {'1', 2, '2', 2, kE, AddResult::Added},   // Back beside Front
      {'2', 2, '3', 2, kE, AddResult::Exists},  // both sides over Back
      {'3', 2, '1', 2, kE, AddResult::Exists},  // Front under both sides
      {'3', 2, '2', 2, kE, AddResult::Exists},
      {'3', 2, '3', 2, kE, AddResult::Exists},
      {'1', 2, '1', 2, kE, AddResult::Exists},
      {'1', 2, '1', 6, kE, AddResult::Added},  // Ctrl+Alt+E beside Ctrl+E
      {'3', 2, '3', 6, kE, AddResult::Added},
      {'1', 2, '1', 2, 73, AddResult::Added},  // another key
  };
  for (const auto& c : cases) {
    WorkingKeyList list;
    KeyAssignmentList stored{};
    stored[1] = Assign(c.existingSide, c.existingMask, kE, 0xE9);
    // Entries count from 1, so the one assignment sits in slot 1 and the count passed is 1.
    list.Load(stored, 1);
    // The character plays no part: the combination is what overlaps.
    const AddResult result = list.Add(Assign(c.newSide, c.newMask, c.newKey, 0xE8));
    EXPECT_EQ(result, c.result) << c.existingSide << c.existingMask << " " << c.newSide << c.newMask
                                << " " << c.newKey;
    // An added entry makes two; a refusal leaves just the one already there.
    EXPECT_EQ(list.Count(), result == AddResult::Added ? 2 : 1);
  }
}

TEST(WorkingList, ThirtyAtMostAndNoCharacterThatBreaksTheKeysLine) {
  WorkingKeyList list;
  // The thirty adds need different combinations to pass the overlap check: i = 0 to 25 give mask 2
  // with A to Z, i = 26 to 29 give mask 3 with A to D.
  for (int i = 0; i < kMaxKeys; ++i)
    ASSERT_EQ(list.Add(Assign('1', 2 + i / 26, 65 + i % 26, 0xC0 + i)), AddResult::Added) << i;
  // The limit comes first, whatever else is wrong with the 31st.
  EXPECT_EQ(list.Add(Assign('1', 2, 65, 13)), AddResult::Full);
  // The add before this one repeats Ctrl+A for Front and has a line end as its character, and
  // still reports Full. This one has nothing against it but the limit.
  EXPECT_EQ(list.Add(Assign('2', 4, 90, 0xE9)), AddResult::Full);
  EXPECT_EQ(list.Count(), kMaxKeys);

  WorkingKeyList empty;
  // Codes 10 and 13 are line ends, which would cut the one-line KEYS value in two; 0 is refused as
  // well.
  for (int code : {0, 10, 13}) {
    EXPECT_FALSE(IsStorableCharacter(code)) << code;
    // A refused add stores nothing, so the same Ctrl+E can be tried three times without an
    // overlap.
    EXPECT_EQ(empty.Add(Assign('1', 2, kE, code)), AddResult::Unstorable) << code;
  }
  EXPECT_EQ(empty.Count(), 0);
  // Control codes are not refused as such: 9 and 12, next to the refused 10 and 13, can be stored,
  // and so can the blank, 32.
  for (int code : {1, 9, 12, 32, 127, 128, 160, 255}) {
    EXPECT_TRUE(IsStorableCharacter(code)) << code;
  }
  EXPECT_EQ(UnstorableMessage(13), "Character 0013 Cannot Be Assigned to a Key!");
}

TEST(WorkingList, DeletingMovesTheRestUpAndMarksTheFreedSlot) {
  KeyAssignmentList stored{};
  const KeyAssignment a = Assign('1', 2, 65, 0xE1), b = Assign('2', 2, 66, 0xE2),
                      c = Assign('3', 4, 67, 0xE3), d = Assign('1', 6, 68, 0xE4);
  stored[1] = a;
  stored[2] = b;
  stored[3] = c;
  stored[4] = d;
  stored[5] = Assign('2', 2, 69, 0xE5);  // beyond the count: not copied

  WorkingKeyList list;
  list.Load(stored, 4);
  // Slot 5 was filled in the source, so a blank here shows that Load goes by the count and not by
  // the contents.
  EXPECT_EQ(list.Entry(5), KeyAssignment{});
  list.Delete(2);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Entry(1), a);
  EXPECT_EQ(list.Entry(2), c);
  EXPECT_EQ(list.Entry(3), d);
  // Slot 4 keeps its old contents after the move, and just the modifiers are blanked, which marks
  // it as free.
  KeyAssignment freed = d;
  freed.Modifiers = QLatin1Char(' ');
  EXPECT_EQ(list.Entry(4), freed);

  // Nothing follows the last entry, so nothing moves and slot 3 is marked where it is.
  list.Delete(3);  // the last one
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entry(3).Modifiers, QLatin1Char(' '));
  // With two entries the valid numbers are 1 and 2. The numbers on either side, 0 and 3, are
  // ignored, even though slot 3 still has old contents.
  list.Delete(0);
  list.Delete(3);
  EXPECT_EQ(list.Count(), 2);
  // A new entry fills the freed slot whole.
  ASSERT_EQ(list.Add(b), AddResult::Added);
  // Slot 3 still held parts of d, so comparing the whole entry shows that none of them remains.
  EXPECT_EQ(list.Entry(3), b);
}

TEST(DialogTexts, ActionCaptionsRowsAndQuestions) {
  EXPECT_EQ(AddCaption("0233", "Ctrl+E"), "ADD - 0233 = Ctrl+E");
  EXPECT_EQ(AddCaption("0233", ""), "ADD - 0233 = ");
  EXPECT_EQ(DeleteCaption(QChar(0xE9), "[F] Ctrl+E"), "DELETE - 0233 = [F] Ctrl+E");
  // The number is the code page's, 128, and not the Unicode value of the euro sign, 8364.
  EXPECT_EQ(DeleteCaption(QChar(0x20AC), "Alt+E"), "DELETE - 0128 = Alt+E");  // by its code

  const std::pair<const char*, PendingAction> actions[] = {
      {"Action: None", PendingAction::None},
      {"ADD - 0233 = Ctrl+E", PendingAction::Add},
      {"ADD - 0233 = ", PendingAction::Add},
      {"DELETE - 0065 = [B] Shift+Ctrl+Alt+A", PendingAction::Delete},
  };
  // The pending action can be told from the caption alone, and an ADD that still lacks its
  // combination counts as Add.
  for (const auto& [caption, action] : actions)
    EXPECT_EQ(ActionOfCaption(caption), action) << caption;

  // Side '1' gives [F], '2' gives [B] and '3' no mark. The rest is the combination's text for the
  // stored mask and key.
  EXPECT_EQ(WorkRowText(Assign('1', 2, kE, 0xE9)), "[F] Ctrl+E");
  EXPECT_EQ(WorkRowText(Assign('2', 3, 186, 0xE9)), "[B] Shift+Ctrl+;");
  EXPECT_EQ(WorkRowText(Assign('3', 7, 192, 0xE9)), "Shift+Ctrl+Alt+`");

  // The arguments are whether a Topic is being added, its name and whether the list changed. An
  // empty result means there is nothing to ask. Blanks after the name are dropped before it goes
  // into the question.
  EXPECT_EQ(CloseQuestion(false, "Spanish   ", false), "");
  EXPECT_EQ(CloseQuestion(false, "Spanish   ", true), "Save These Key Assignments for Spanish?");
  // For a Topic being added the question comes even without changes, since it covers the Topic as
  // well as its keys.
  EXPECT_EQ(CloseQuestion(true, "Italian  ", false), "Add Italian and keys to File?");
  EXPECT_EQ(CloseQuestion(true, "Italian", true), "Add Italian and keys to File?");
}

TEST(DialogFonts, CandidatesAndRowsFollowTheSideBoxes) {
  // With both boxes ticked the candidates use a font that belongs to neither side.
  EXPECT_EQ(CandidateFontName(true, true, kFonts), "MS Sans Serif");
  EXPECT_EQ(CandidateFontName(true, false, kFonts), "Courier New");
  EXPECT_EQ(CandidateFontName(false, true, kFonts), "Arial");

  // The boxes matter only to an entry of both sides. A Front entry keeps Courier New even with
  // just Back ticked, while an entry of side '3' goes from 8.25 points to 12 or 10 as the boxes
  // change.
  const struct {
    char side;
    bool front;
    bool back;
    FontChoice font;
  } cases[] = {
      // One side's entry: that side's name, the label keeps its size.
      {'1', true, true, {"Courier New", std::nullopt}},
      {'1', false, true, {"Courier New", std::nullopt}},
      {'2', true, false, {"Arial", std::nullopt}},
      // Both sides' entry: as the boxes are ticked.
      {'3', true, true, {"MS Sans Serif", 8.25f}},
      {'3', true, false, {"Courier New", 12.0f}},
      {'3', false, true, {"Arial", 10.0f}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WorkRowFont(QLatin1Char(c.side), c.front, c.back, kFonts), c.font)
        << c.side << c.front << c.back;
}
