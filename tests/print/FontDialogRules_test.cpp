// The font dialog's rules: its numbers, what its boxes take, its texts and
// captions, and when closing it asks to save the fonts.
#include "print/FontDialogRules.h"

#include <gtest/gtest.h>

namespace {

// The longest numeric prefix counts: "8.5.3" reads as 8.5 because the second point ends the
// number. Blanks before it are skipped, and a text with no leading number, empty or not, gives 0.
TEST(FontDialogRules, BoxValueIsTheLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"8.5.3", 8.5}, {"8.25", 8.25}, {"12", 12}, {" 9", 9},   {".5", 0.5},
      {"", 0},        {"abc", 0},     {"0", 0},   {"10a", 10},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(BoxValue(text), value) << text;
}

// The point is the one character the two boxes disagree on. A comma is refused even in the size
// box, so a decimal size can only be typed with a point.
TEST(FontDialogRules, BoxesTakeDigitsBackspaceAndTheSizesAPoint) {
  struct Case {
    char16_t typed;
    bool size, margin;
  };
  const Case cases[] = {
      {u'0', true, true},   {u'9', true, true},    {u'.', true, false},       {u'\b', true, true},
      {u'a', false, false}, {u'-', false, false},  {u' ', false, false},      {u',', false, false},
      {u'e', false, false}, {u'\r', false, false}, {u'\u00e9', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeBoxTakes(QChar(c.typed)), c.size) << int(c.typed);
    EXPECT_EQ(MarginBoxTakes(QChar(c.typed)), c.margin) << int(c.typed);
  }
  // Pasted text keeps only what could have been typed.
  EXPECT_EQ(SizeBoxFilter("1a2.5 pt\r\n"), "12.5");
  // Each character is judged alone, so a second point survives here and it is BoxValue that later
  // stops at it.
  EXPECT_EQ(SizeBoxFilter("8.5.3"), "8.5.3");
  // A backspace is taken as a key but is no text, so the filter drops it along with the point.
  EXPECT_EQ(MarginBoxFilter("4.5\b"), "45");
  EXPECT_EQ(MarginBoxFilter("-"), "");
}

// The check compares the leading number with the box's limit, 32 for a size and 40 for a margin.
// Above it the whole text becomes the default, 8.25 or 5: "33abc" reads as 33 and is replaced. Up
// to the limit the text comes back as typed, so "32.0.9", "05" and an empty box stay.
TEST(FontDialogRules, SizeAndMarginChecksOnLeavingTheBox) {
  const std::pair<const char*, const char*> sizes[] = {
      {"40", "8.25"}, {"32", "32"}, {"32.01", "8.25"},  {"33abc", "8.25"}, {"0", "0"},
      {"", ""},       {"7", "7"},   {"8.5.3", "8.5.3"}, {"999", "8.25"},   {"32.0.9", "32.0.9"},
  };
  for (const auto& [text, checked] : sizes) EXPECT_EQ(SizeBoxChecked(text), checked) << text;
  const std::pair<const char*, const char*> margins[] = {
      {"41", "5"}, {"40", "40"}, {"0", "0"}, {"", ""}, {"400", "5"}, {"05", "05"},
  };
  for (const auto& [text, checked] : margins) EXPECT_EQ(MarginBoxChecked(text), checked) << text;
}

TEST(FontDialogRules, SizesShowAsShortDecimals) {
  const std::pair<float, const char*> cases[] = {
      {8.25f, "8.25"}, {12.0f, "12"}, {9.75f, "9.75"}, {10.5f, "10.5"}, {0.0f, "0"}, {8.3f, "8.3"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(SizeText(size), text) << size;
  // What a box shows reads back as the same size.
  for (float size : {8.25f, 8.3f, 11.0f, 31.99f}) EXPECT_EQ(float(BoxValue(SizeText(size))), size);
}

// Font names are compared without regard to case. A size of exactly 8 passes with another font,
// while 7.99 and 0 do not.
TEST(FontDialogRules, SizeNotSupportedOnlyBelowEightWithAnotherFont) {
  struct Case {
    double taken;
    const char* preview;
    const char* chosen;
    bool refused;
  };
  const Case cases[] = {
      {7, "DejaVu Sans", "Courier 10 Pitch", true},
      {7, "DejaVu Sans", "DejaVu Sans", false},
      {7, "dejavu sans", "DejaVu Sans", false},
      {8, "DejaVu Sans", "Courier", false},
      {7.99, "Fixed", "Courier", true},
      {0, "A", "B", true},
      {12, "A", "B", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SizeNotSupported(c.taken, c.preview, c.chosen), c.refused)
        << c.taken << " " << c.preview << " " << c.chosen;
}

// The two sentences must differ in length, 44 against 43, because the length alone tells one from
// the other.
TEST(FontDialogRules, PreviewSentencesAndTheirLengthCheck) {
  EXPECT_EQ(kFrontPreviewSentence.size(), 44);
  EXPECT_EQ(kBackPreviewSentence.size(), 43);
  EXPECT_TRUE(PreviewNeedsSentence(kPrinterFontOnly, kFrontPreviewSentence));
  EXPECT_FALSE(PreviewNeedsSentence(kFrontPreviewSentence, kFrontPreviewSentence));
  EXPECT_TRUE(PreviewNeedsSentence(kFrontPreviewSentence, kBackPreviewSentence));
  // Only the length is compared.
  EXPECT_FALSE(PreviewNeedsSentence(QString(43, QLatin1Char('x')), kBackPreviewSentence));
  EXPECT_TRUE(kPrinterFontOnly.contains(QStringLiteral("only.  No")));
}

// A new topic's name wins over the list. Without one the zero-based index picks from the list, and
// an index outside it, such as -1 or 7, gives an empty text.
TEST(FontDialogRules, CaptionsAndHeadingsOfBothRoles) {
  const QStringList topics{"General", "French", "Spanish"};
  EXPECT_EQ(FontRoleTopic(QString(), topics, 1), "French");
  EXPECT_EQ(FontRoleTopic("Italian", topics, 1), "Italian");
  EXPECT_EQ(FontRoleTopic(QString(), topics, 0), "General");
  EXPECT_EQ(FontRoleTopic(QString(), topics, -1), "");
  EXPECT_EQ(FontRoleTopic(QString(), topics, 7), "");

  // The flag is true for printing, where the caption carries the stack's name; otherwise it
  // carries the topic.
  EXPECT_EQ(FontDialogCaption(true, "Animals", "French"), "Zerrow 5.50 - Animals");
  EXPECT_EQ(FontDialogCaption(false, "Animals", "French"), "Zerrow 5.50 (French)");
  EXPECT_EQ(FontDialogHeading(true, "Animals"), "Print Animals");
  EXPECT_EQ(FontDialogHeading(false, "Animals"), "Change Display Font");
}

// The question needs three things at once: display mode, no new topic's name and a current index
// above 0. Index 0 and -1 both close without asking.
TEST(FontDialogRules, SaveQuestionOnlyForTheFontsOfAnotherTopic) {
  struct Case {
    bool printMode;
    const char* newTopic;
    int currentTopic;
    bool asks;
  };
  const Case cases[] = {
      {false, "", 1, true},         {false, "", 0, false},  // "General"
      {false, "Italian", 1, false},  // a Topic being added is saved by its dialog
      {false, "Italian", 0, false}, {true, "", 1, false},  {false, "", -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AsksToSaveFonts(c.printMode, c.newTopic, c.currentTopic), c.asks)
        << c.printMode << " " << c.newTopic << " " << c.currentTopic;
}

}  // namespace
