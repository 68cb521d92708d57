// The printed card list on a recording surface: heading, where each back text
// goes, the page check, and the blank that replaces each line break.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "print/CardPrinting.h"
#include "print/RecordingSurface.h"

namespace {

using Card = std::pair<QString, QString>;

StackRecord Stack(const QString& name, const std::vector<Card>& cards) {
  StackRecord stack;
  stack.SetName(name);
  for (const auto& [front, back] : cards) {
    ++stack.CardCount;
    stack.Text[stack.CardCount][Side::Front] = front;
    stack.Text[stack.CardCount][Side::Back] = back;
  }
  return stack;
}

CardPrintSettings Fonts(float frontSize, float backSize, const QString& backFont = "Arial",
                        double margin = 5) {
  return CardPrintSettings{QStringLiteral("Arial"), frontSize, backFont, backSize, margin};
}

QString Letters(int count, char letter = 'a') { return QString(count, QLatin1Char(letter)); }

// On an 8.5-inch page the centre is 6120: a back text goes beside its front
// when the front ends by 5920 and it is at most 5920 wide; wider than 11840
// it is split.
constexpr double kCentre = 6120;

TEST(StripCrLf, EachPairBecomesOneBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"le chat", "le chat"},
      {"la pomme\r\n(feminine)", "la pomme (feminine)"},
      {"a\r\n\r\nb", "a  b"},
      {"\r\r\n\n", "\r \n"},  // the pair inside; the lone ends stay
      {"a\rb\nc", "a\rb\nc"},
      {"\n\r", "\n\r"},
      {"end\r\n", "end "},
  };
  for (const auto& [text, stripped] : cases) {
    QString s = QString::fromLatin1(text);
    StripCrLf(s);
    EXPECT_EQ(s, QString::fromLatin1(stripped)) << text;
  }
}

TEST(CardPrinting, HeadingCentredAndBoldBetweenEmptyLines) {
  RecordingSurface surface;
  // 8.25 points bold: "Animals" is 7 x 99 = 693 wide; half of it rounds toward zero.
  EXPECT_TRUE(PrintCards(surface, Stack("Animals", {}), Fonts(8.25f, 20)));
  ASSERT_EQ(surface.printed.size(), 1u);  // no cards: the heading alone
  const PrintedText& heading = surface.printed[0];
  EXPECT_EQ(heading.text, "Animals");  // the name without its trailing blanks
  EXPECT_EQ(heading.x, kCentre - 346);
  const double line = 8.25 * RecordingSurface::kLinePerPoint;
  EXPECT_DOUBLE_EQ(heading.y, line);  // after one empty line
  EXPECT_EQ(heading.font, (PrintFont{"Arial", 8.25f, true}));
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 5 * line);  // three empty lines after it
  EXPECT_FALSE(surface.Font().bold);
  EXPECT_EQ(surface.pages, 1);
  EXPECT_TRUE(surface.ended);
}

TEST(CardPrinting, BackTextBesideBelowOrSplit) {
  struct Row {
    QString text;
    double x;
    double y;
  };
  struct Case {
    const char* what;
    QString front, back;
    CardPrintSettings fonts;
    std::vector<Row> rows;
  };
  // At 8 points a character is 80 wide and a line 192 high: the heading ends
  // at 960, the margin is 5 x 80 = 400 and the indent 480.
  const QString twoLines = Letters(40) + "\r\n" + Letters(40, 'b');
  const QString long149 = Letters(149);
  const Case cases[] = {
      {"le chat at 10 points",
       "le chat",
       "the cat",
       Fonts(10, 10),
       {{"le chat", 500, 1200}, {"the cat", kCentre, 1200}}},
      {"front ends at centre - 200",
       Letters(69),
       "x",
       Fonts(8, 8),
       {{Letters(69), 400, 960}, {"x", kCentre, 960}}},
      {"front ends past it",
       Letters(70),
       "x",
       Fonts(8, 8),
       {{Letters(70), 400, 960}, {"x", 480, 1152}}},
      {"back as wide as centre - 200",
       "f",
       Letters(74),
       Fonts(8, 8),
       {{"f", 400, 960}, {Letters(74), kCentre, 960}}},
      {"back wider", "f", Letters(75), Fonts(8, 8), {{"f", 400, 960}, {Letters(75), 480, 1152}}},
      // With no margin the indent is 80: 11840 still fits the page whole.
      {"back as wide as 2 x centre - 400",
       "f",
       Letters(148),
       Fonts(8, 8, "Arial", 0),
       {{"f", 0, 960}, {Letters(148), 80, 1152}}},
      {"back wider: split in half",
       "f",
       long149,
       Fonts(8, 8),
       {{"f", 400, 960}, {long149.left(74), 480, 1152}, {long149.mid(74), 480, 1344}}},
      // A text of two lines is measured as it prints, on one line: each of
      // its lines would fit beside the front, the two together do not.
      {"two lines too wide together go below",
       "f",
       twoLines,
       Fonts(8, 8),
       {{"f", 400, 960}, {Letters(40) + " " + Letters(40, 'b'), 480, 1152}}},
      {"two lines narrow enough together stay beside",
       "f",
       Letters(20) + "\r\n" + Letters(20, 'b'),
       Fonts(8, 8),
       {{"f", 400, 960}, {Letters(20) + " " + Letters(20, 'b'), kCentre, 960}}},
      // 2000 a character at 1 point: 20000 > 11840. The stored 11 characters
      // split at 5, after the blank that replaced the break. The front's line
      // is 192 high, the back's 24.
      {"eleven characters split at five",
       "f",
       "abcd\r\nefghi",
       Fonts(8, 1, "Huge"),
       {{"f", 400, 960}, {"abcd ", 480, 1152}, {"efghi", 480, 1176}}},
      // Two breaks: 10 stored characters split at 5, one more than half of
      // the 8 printed.
      {"two line breaks split where the stored length says",
       "f",
       "ab\r\ncd\r\nef",
       Fonts(8, 1, "Huge"),
       {{"f", 400, 960}, {"ab cd", 480, 1152}, {" ef", 480, 1176}}},
      // 1100 a character: 11 characters are 12100 > 11840. Half of them ends
      // between a letter and its accent: the letter goes on with its accent.
      {"a split keeps a letter with its marks",
       "f",
       QString::fromUtf16(u"abcde\u0301fghij"),
       Fonts(8, 1, "Wide"),
       {{"f", 400, 960}, {"abcd", 480, 1152}, {QString::fromUtf16(u"e\u0301fghij"), 480, 1176}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSurface surface;
    surface.SetCharWidth("Huge", 2000);
    surface.SetCharWidth("Wide", 1100);
    PrintCards(surface, Stack("S", {{c.front, c.back}}), c.fonts);
    ASSERT_EQ(surface.printed.size(), c.rows.size() + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const PrintedText& printed = surface.printed[i + 1];
      EXPECT_EQ(printed.text, c.rows[i].text) << i;
      EXPECT_DOUBLE_EQ(printed.x, c.rows[i].x) << i;
      EXPECT_DOUBLE_EQ(printed.y, c.rows[i].y) << i;
      EXPECT_FALSE(printed.font.bold);
      EXPECT_EQ(printed.font.name, i == 0 ? c.fonts.frontFont : c.fonts.backFont) << i;
    }
  }
}

TEST(CardPrinting, LinesAdvanceByTheBackFontUnlessTheFrontIsTaller) {
  struct Case {
    float frontSize, backSize;
    QString longBack;                              // below its front, on one line
    std::vector<std::pair<QString, double>> rows;  // the texts after the heading, with their y
  };
  const Case cases[] = {
      // Front 10 points (line 240), back 20 (line 480, 200 a character).
      {10,
       20,
       Letters(30),
       {{"le chat", 1200},
        {"the cat", 1200},  // beside: the line is a back line
        {"la maison", 1680},
        {Letters(30), 2160},  // 6000 wide: below, after a back line
        {"le pain", 2640},
        {"b", 2640}}},
      // Front 20 (line 480, heading to 2400), back 10 (line 240): a line
      // holding a front text is as tall as the front font, so the next line
      // does not print over it.
      {20,
       10,
       Letters(60),
       {{"le chat", 2400},
        {"the cat", 2400},
        {"la maison", 2880},
        {Letters(60), 3360},
        {"le pain", 3600},
        {"b", 3600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frontSize);
    RecordingSurface surface;
    PrintCards(surface,
               Stack("S", {{"le chat", "the cat"}, {"la maison", c.longBack}, {"le pain", "b"}}),
               Fonts(c.frontSize, c.backSize));
    ASSERT_EQ(surface.printed.size(), c.rows.size() + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(surface.printed[i + 1].text, c.rows[i].first);
      EXPECT_DOUBLE_EQ(surface.printed[i + 1].y, c.rows[i].second) << i;
      EXPECT_EQ(surface.printed[i + 1].font.size, i % 2 == 0 ? c.frontSize : c.backSize) << i;
    }
    EXPECT_EQ(surface.Font().size, c.frontSize) << "the front font is selected again";
  }
}

TEST(CardPrinting, MarginAndIndentCountWidthsOfHInTheFrontFont) {
  struct Case {
    float frontSize;
    double marginCount;
    double pageWidth;
    int margin, indent, centre;
  };
  const Case cases[] = {
      {11, 5, RecordingSurface::kLetterWidth, 550, 660, 6120},
      {11, 0, RecordingSurface::kLetterWidth, 0, 110, 6120},
      {8.25f, 40, RecordingSurface::kLetterWidth, 3280, 3362, 6120},  // h 82.5 rounds to 82
      {10, 5, 12241, 500, 600, 6120},                                 // centre rounded down
      {10, 5, 40000, 500, 600, 16383},                                // width at most 32767
  };
  for (const Case& c : cases) {
    RecordingSurface surface(c.pageWidth);
    surface.SetCharWidth("Narrow", 1);  // the back font plays no part
    const CardPrintSettings fonts{"Arial", c.frontSize, "Narrow", 100, c.marginCount};
    const CardPageLayout page = MeasurePage(surface, fonts);
    EXPECT_EQ(page.margin, c.margin) << c.frontSize << " " << c.marginCount;
    EXPECT_EQ(page.indent, c.indent) << c.frontSize << " " << c.marginCount;
    EXPECT_EQ(page.centre, c.centre) << c.pageWidth;

    RecordingSurface printing(c.pageWidth);
    printing.SetCharWidth("Narrow", 1);
    PrintCards(printing, Stack("S", {{"front", Letters(256)}}), fonts);
    ASSERT_GE(printing.printed.size(), 3u);  // 256 x 100 = 25600: below the front
    EXPECT_EQ(printing.printed[1].x, c.margin);
    EXPECT_EQ(printing.printed[2].x, c.indent);
  }
}

TEST(CardPrinting, PageCheckOnceBeforeEachCard) {
  // 10 points: lines of 240; the heading ends at 1200 and ten one-line cards
  // at 3600, where the eleventh card's check is made.
  struct Case {
    double clearance;  // page height - 3600
    QString back;
    int page;
    std::vector<double> ys;
  };
  const QString split = Letters(120);  // 12000 wide: three lines
  const Case cases[] = {
      {700, "b", 2, {240, 240}},            // 700 above the bottom: new page after an empty line
      {720, "b", 1, {3600, 3600}},          // exactly 720 above: still this page
      {720, split, 1, {3600, 3840, 4080}},  // its three lines end exactly at the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clearance);
    std::vector<Card> cards(10, Card("f", "b"));
    cards.emplace_back("eleventh", c.back);
    cards.emplace_back("twelfth", "b");
    RecordingSurface surface(RecordingSurface::kLetterWidth, 3600 + c.clearance);
    PrintCards(surface, Stack("S", cards), Fonts(10, 10));
    const size_t first = 1 + 2 * 10;
    ASSERT_EQ(surface.printed.size(), first + c.ys.size() + 2);
    for (size_t i = 0; i < c.ys.size(); ++i) {
      EXPECT_EQ(surface.printed[first + i].page, c.page) << i;
      EXPECT_DOUBLE_EQ(surface.printed[first + i].y, c.ys[i]) << i;
    }
    EXPECT_EQ(surface.printed[first - 1].page, 1);  // the tenth card stayed
  }
}

// Every printed text within the page: its line's bottom not below the
// page's, its end not past the right edge.
void ExpectOnPaper(const RecordingSurface& surface) {
  for (const PrintedText& p : surface.printed) {
    SCOPED_TRACE(p.text.toStdString());
    const double width = p.text.size() * 10.0 * p.font.size * (p.font.bold ? 1.2 : 1.0);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + width, surface.PageWidth());
    EXPECT_LE(p.y + p.font.size * RecordingSurface::kLinePerPoint, surface.PageHeight());
  }
}

TEST(CardPrinting, ACardStartsANewPageUnlessItEndsOnThisOne) {
  // 24 points: lines of 576, the heading ends at 2880. The card's back goes
  // below its front: two lines, 1152 high, more than the half inch kept.
  struct Case {
    double pageHeight;
    int page;
    std::vector<double> ys;
  };
  const Case cases[] = {
      {2880 + 1152, 1, {2880, 3456}},  // ends exactly at the bottom
      {2880 + 1151, 2, {576, 1152}},   // would end below it
      {2880 + 700, 2, {576, 1152}},    // less than half an inch left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageHeight);
    RecordingSurface surface(RecordingSurface::kLetterWidth, c.pageHeight);
    PrintCards(surface, Stack("S", {{"f", Letters(30)}}), Fonts(24, 24, "Arial", 0));
    ASSERT_EQ(surface.printed.size(), 3u);
    for (size_t i = 0; i < c.ys.size(); ++i) {
      EXPECT_EQ(surface.printed[i + 1].page, c.page) << i;
      EXPECT_DOUBLE_EQ(surface.printed[i + 1].y, c.ys[i]) << i;
    }
    ExpectOnPaper(surface);
  }
}

TEST(CardPrinting, ACardTallerThanAPageGoesOnOnTheNext) {
  // 24 points on a page 3000 high: the front takes four lines, its back a
  // fifth, and the five do not fit even on a page of their own.
  RecordingSurface surface(RecordingSurface::kLetterWidth, 3000);
  PrintCards(surface, Stack("S", {{Letters(200), "b"}, {"f", "b"}}), Fonts(24, 24, "Arial", 0));
  ASSERT_EQ(surface.printed.size(), 1u + 5 + 2);
  EXPECT_EQ(surface.printed[1].page, 2);
  EXPECT_DOUBLE_EQ(surface.printed[1].y, 576);
  EXPECT_EQ(surface.printed[5].text, "b");
  EXPECT_EQ(surface.printed[5].page, 3);
  EXPECT_DOUBLE_EQ(surface.printed[5].y, 576);
  ExpectOnPaper(surface);
}

TEST(CardPrinting, TextsWiderThanTheirRoomGoOnInFurtherLines) {
  struct Row {
    QString text;
    double x;
    double y;
  };
  struct Case {
    const char* what;
    QString front, back;
    CardPrintSettings fonts;
    std::vector<Row> rows;
  };
  // At 8 points a character is 80 wide and a line 192 high: the heading ends
  // at 960; margin 400, indent 480. 12240 wide: 147 characters fit at the
  // indent, 148 at the margin.
  const QString words = QStringLiteral("word ").repeated(40).trimmed();  // 199 characters
  const QString arabic = QString::fromUtf16(u"\u0643\u0644\u0645\u0629 ").repeated(40).trimmed();
  const QString half = QStringLiteral("xxxx ").repeated(30);  // 150 characters
  const Case cases[] = {
      {"a front too wide goes on at the margin, its back below",
       words,
       "b",
       Fonts(8, 8),
       {{words.left(144), 400, 960}, {words.mid(145), 400, 1152}, {"b", 480, 1344}}},
      {"a back below wider than the page from the indent",
       "f",
       Letters(148),
       Fonts(8, 8),
       {{"f", 400, 960}, {Letters(147), 480, 1152}, {"a", 480, 1344}}},
      {"each half of a split back within the page",
       "f",
       half + half,
       Fonts(8, 8),
       {{"f", 400, 960},
        {half.left(144), 480, 1152},
        {"xxxx ", 480, 1344},
        {half.left(144), 480, 1536},
        {"xxxx ", 480, 1728}}},
      {"a word longer than the room is cut where the room ends",
       "ab " + Letters(200, 'c'),
       "b",
       Fonts(8, 8),
       {{"ab", 400, 960},
        {Letters(148, 'c'), 400, 1152},
        {Letters(52, 'c'), 400, 1344},
        {"b", 480, 1536}}},
      // Right to left: each line ends where the widest ends.
      {"a right-to-left text keeps its lines to the right",
       arabic,
       "b",
       Fonts(8, 8),
       {{arabic.left(144), 400, 960},
        {arabic.mid(145), 400 + 80 * (144 - 54), 1152},
        {"b", 480, 1344}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSurface surface;
    PrintCards(surface, Stack("S", {{c.front, c.back}}), c.fonts);
    ASSERT_EQ(surface.printed.size(), c.rows.size() + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const PrintedText& printed = surface.printed[i + 1];
      EXPECT_EQ(printed.text, c.rows[i].text) << i;
      EXPECT_DOUBLE_EQ(printed.x, c.rows[i].x) << i;
      EXPECT_DOUBLE_EQ(printed.y, c.rows[i].y) << i;
    }
    ExpectOnPaper(surface);
  }
}

TEST(CardPrinting, AMarginThatLeavesNoRoomIsBroughtDownToTheLargestThatFits) {
  // A front text keeps room for one "h" before the back column (centre - 200
  // = 5920): at 32 points "h" is 320 wide, so 17 fit (5440 + 320).
  struct Case {
    float size;
    double asked;
    double used;
  };
  const Case cases[] = {{32, 40, 17}, {32, 17, 17}, {32, 18, 17}, {10, 40, 40}, {32, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    RecordingSurface surface;
    std::vector<std::pair<double, double>> notes;
    PrintCards(surface, Stack("S", {{"f", "b"}, {"g", "c"}}),
               Fonts(c.size, c.size, "Arial", c.asked), [&](double asked, double used) {
                 EXPECT_TRUE(surface.printed.empty()) << "told before printing";
                 notes.emplace_back(asked, used);
               });
    const int hw = static_cast<int>(10 * c.size);
    EXPECT_EQ(surface.printed[1].x, c.used * hw);
    EXPECT_EQ(notes.size(), c.used == c.asked ? 0u : 1u);
    if (!notes.empty()) {
      EXPECT_EQ(notes[0], std::make_pair(c.asked, c.used));
    }
    ExpectOnPaper(surface);
  }
}

TEST(CardPrinting, AFailedPrinterIsReported) {
  RecordingSurface surface;
  surface.FailOnEnd();
  EXPECT_FALSE(PrintCards(surface, Stack("S", {{"a", "b"}}), Fonts(10, 10)));
  EXPECT_TRUE(surface.ended);
}

}  // namespace
