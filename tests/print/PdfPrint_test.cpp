// Printing into a real PDF file, read back with pdftotext: the texts, where
// they stand, the page breaks, and a file replaced only by a whole document.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "PdfText.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/FileErrors.h"
#include "print/CardPrinting.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"
#include "support/TestApp.h"

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTolerance = 1.5;  // points
const QString kFamily = QStringLiteral("DejaVu Sans");

// Letter paper with a quarter inch clear all round: 8 inches to draw on.
QPageLayout LetterLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                     QPageLayout::Point);
}
constexpr double kLeftEdge = 18.0;         // points
constexpr double kDrawableWidth = 11520;   // twips
constexpr double kDrawableHeight = 15120;  // twips
constexpr int kCentre = 5760;              // twips

// Measures as the PDF writer does, in twips.
struct Measure {
  Measure() : writer(&buffer) {
    buffer.open(QIODevice::WriteOnly);
    writer.setResolution(1200);
  }
  double Width(const QString& text, float size, bool bold = false) {
    return QFontMetricsF(Font(size, bold), &writer).horizontalAdvance(text) * 1.2;
  }
  double Line(float size, bool bold = false) {
    return QFontMetricsF(Font(size, bold), &writer).height() * 1.2;
  }
  static QFont Font(float size, bool bold) {
    return PainterSurface::QtFont(PrintFont{kFamily, size, bold});
  }
  QBuffer buffer;
  QPdfWriter writer;
};

QString Reversed(QString text) {
  std::reverse(text.begin(), text.end());
  return text;
}

StackRecord LoadExample(const QString& file) {
  TestApp t;
  const QString directory = QDir(QStringLiteral(ZERROW_FIXTURES "/../../examples")).canonicalPath();
  StackFileContents found = LoadStackFile(directory, file, kReadWholeStack);
  EXPECT_EQ(found.error, 0);
  StackRecord stack = std::move(found.record);
  stack.SetName(StackNameFromFile(file));
  return stack;
}

qint16 Print(const QString& path, const StackRecord& stack, const CardPrintSettings& settings) {
  return PrintToPdf(path, LetterLayout(),
                    [&](PainterSurface& surface) { return PrintCards(surface, stack, settings); });
}

// What a printed text should look like to pdftotext: its line breaks as the
// printed blanks, ligatures and runs of blanks as plain letters and one blank.
QString AsExtracted(QString text) {
  StripCrLf(text);
  return text.normalized(QString::NormalizationForm_KC).simplified();
}

struct Expected {
  QString text;
  double x;     // twips from the left of the drawable area
  double line;  // line's top, twips from the top of the drawable area
};

// Compares a page's runs, in the order of their lines and then from left to
// right, with what should have been printed there.
void ExpectPage(const PdfPage& page, std::vector<Expected> expected) {
  std::vector<PdfRun> runs = page.runs;
  for (PdfRun& run : runs) run.text = run.text.normalized(QString::NormalizationForm_KC);
  std::sort(runs.begin(), runs.end(), [](const PdfRun& a, const PdfRun& b) {
    return std::abs(a.y - b.y) > 0.5 ? a.y < b.y : a.x < b.x;
  });
  ASSERT_EQ(runs.size(), expected.size());
  // pdftotext places a word by its letters' box; its offset from the line's
  // top is the same on every line of one size.
  const double offset = runs[0].y - (kLeftEdge + expected[0].line / kTwipsPerPoint);
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(expected[i].text.toStdString());
    EXPECT_EQ(runs[i].text, AsExtracted(expected[i].text));
    EXPECT_NEAR(runs[i].x, kLeftEdge + expected[i].x / kTwipsPerPoint, kTolerance);
    EXPECT_NEAR(runs[i].y, kLeftEdge + expected[i].line / kTwipsPerPoint + offset, kTolerance);
  }
}

TEST(PdfPrint, ExampleStacksBesideTheirFronts) {
  for (const char* file : {"french.zrc", "spanish.zrc"}) {
    SCOPED_TRACE(file);
    TestApp t;
    const StackRecord stack = LoadExample(file);
    ASSERT_GT(stack.CardCount, 10);
    const QString path = t.Path("cards.pdf");
    ASSERT_EQ(Print(path, stack, {kFamily, 10, kFamily, 10, 5}), 0);

    Measure m;
    const double h = m.Line(10);
    const double margin = 5 * std::round(m.Width("h", 10));
    const QString name = stack.TrimmedName();
    std::vector<Expected> expected = {
        {name, kCentre - std::round(m.Width(name, 10, true)) / 2, m.Line(10, true)}};
    const double top = 5 * m.Line(10, true);
    for (int i = 1; i <= stack.CardCount; ++i) {
      // Every text of these stacks is short: the backs all start at the centre.
      expected.push_back({stack.Text[i][Side::Front], margin, top + (i - 1) * h});
      expected.push_back({stack.Text[i][Side::Back], kCentre, top + (i - 1) * h});
    }
    const std::vector<PdfPage> pages = ReadPdfText(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 0.5);  // 8.5 inches
    ExpectPage(pages[0], expected);
  }
}

TEST(PdfPrint, ThreeHundredCardsBreakPagesAsTheRulesSay) {
  Measure m;
  const float size = 10;
  const double h = m.Line(size);
  const double margin = 5 * std::round(m.Width("h", size));
  const double indent = margin + std::round(m.Width("h", size));
  // A back of this text goes below its front; twice as wide, it is split.
  const QString below = QStringLiteral("une phrase bien assez longue pour passer juste en dessous");
  const QString split =
      below + QStringLiteral(" et encore une autre phrase pour la couper en deux");
  ASSERT_GT(m.Width(below, size), kCentre - 200);
  ASSERT_LT(m.Width(below, size), 2 * kCentre - 400);
  ASSERT_GT(m.Width(split, size), 2 * kCentre - 400);
  ASSERT_LT(m.Width(split.left(split.size() / 2 + 1), size), kDrawableWidth - indent);

  StackRecord stack;
  stack.SetName(QStringLiteral("Trois cents"));
  stack.CardCount = kMaxCards;
  for (int i = 1; i <= kMaxCards; ++i) {
    stack.Text[i][Side::Front] = QStringLiteral("carte %1").arg(i);
    stack.Text[i][Side::Back] = i % 25 == 0   ? split
                                : i % 10 == 0 ? below
                                              : QStringLiteral("card %1").arg(i);
  }
  TestApp t;
  const QString path = t.Path("300.pdf");
  ASSERT_EQ(Print(path, stack, {kFamily, size, kFamily, size, 5}), 0);

  // The page check before each card, with the lines each card takes.
  std::vector<std::vector<Expected>> expected(1);
  expected[0].push_back({stack.TrimmedName(),
                         kCentre - std::round(m.Width(stack.TrimmedName(), size, true)) / 2,
                         m.Line(size, true)});
  double y = 5 * m.Line(size, true);
  for (int i = 1; i <= kMaxCards; ++i) {
    if (y > kDrawableHeight - 720) {
      expected.emplace_back();
      y = h;
    }
    std::vector<Expected>& page = expected.back();
    const QString& back = stack.Text[i][Side::Back];
    page.push_back({stack.Text[i][Side::Front], margin, y});
    if (back == split) {
      const qsizetype n = back.size() / 2;
      page.push_back({back.left(n), indent, y + h});
      page.push_back({back.mid(n), indent, y + 2 * h});
      y += 3 * h;
    } else if (back == below) {
      page.push_back({back, indent, y + h});
      y += 2 * h;
    } else {
      page.push_back({back, kCentre, y});
      y += h;
    }
  }
  ASSERT_GT(expected.size(), 5u);
  const std::vector<PdfPage> pages = ReadPdfText(path);
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    ExpectPage(pages[p], expected[p]);
  }
}

// A large back text of two lines: each line would fit beside its front, the
// printed text (the break turned into a blank) only below it, where it fits
// the page whole.
TEST(PdfPrint, ABackOfSeveralLinesGoesWhereItFitsAsPrinted) {
  Measure m;
  const float size = 32;
  const QString back = QStringLiteral("la pomme\r\n(feminine)");
  const QString printed = QStringLiteral("la pomme (feminine)");
  const double indent = 6 * std::round(m.Width("h", 10));
  ASSERT_LT(m.Width("(feminine)", size), kCentre - 200);
  ASSERT_GT(m.Width(printed, size), kCentre - 200);
  ASSERT_LT(indent + m.Width(printed, size), kDrawableWidth);

  StackRecord stack;
  stack.SetName(QStringLiteral("Fruits"));
  stack.CardCount = 1;
  stack.Text[1] = {QStringLiteral("the apple"), back};
  TestApp t;
  const QString path = t.Path("fruits.pdf");
  ASSERT_EQ(Print(path, stack, {kFamily, 10, kFamily, size, 5}), 0);
  const std::vector<PdfPage> pages = ReadPdfText(path);
  ASSERT_EQ(pages.size(), 1u);
  // Its words stand too far apart at this size to be one run.
  QStringList texts;
  for (const PdfRun& run : pages[0].runs) texts << run.text;
  ASSERT_EQ(texts.join(' '), "Fruits the apple " + printed);
  const PdfRun& front = pages[0].runs[1];
  const PdfRun& below = pages[0].runs[2];
  EXPECT_NEAR(below.x, kLeftEdge + indent / kTwipsPerPoint, kTolerance);
  EXPECT_GT(below.y, front.y + m.Line(10) / kTwipsPerPoint);
}

TEST(PdfPrint, AFileIsReplacedOnlyByAWholeDocument) {
  TestApp t;
  const QByteArray old = "an older file\n";
  const QString path = t.WriteFile("cards.pdf", old);
  StackRecord stack;
  stack.SetName(QStringLiteral("S"));

  // A job that fails leaves the old file and nothing beside it.
  EXPECT_EQ(PrintToPdf(path, LetterLayout(),
                       [&](PainterSurface& surface) {
                         PrintCards(surface, stack, {kFamily, 10, kFamily, 10, 5});
                         return false;
                       }),
            fileerr::kDeviceIO);
  EXPECT_EQ(TestApp::ReadBytes(path), old);
  EXPECT_EQ(QDir(t.Dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"cards.pdf"});

  EXPECT_EQ(Print(path, stack, {kFamily, 10, kFamily, 10, 5}), 0);
  EXPECT_TRUE(TestApp::ReadBytes(path).startsWith("%PDF"));
  EXPECT_EQ(QDir(t.Dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"cards.pdf"});

  // A directory that is not there: an error, and no file.
  const QString missing = t.Path("gone/cards.pdf");
  EXPECT_NE(Print(missing, stack, {kFamily, 10, kFamily, 10, 5}), 0);
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(PdfPrint, SizesOutsideAFontsRangeStillPrint) {
  StackRecord stack;
  stack.SetName(QStringLiteral("S"));
  stack.CardCount = 2;
  stack.Text[1] = {QStringLiteral("zero"), QStringLiteral("lone\rcarriage\nreturns")};
  stack.Text[2] = {QStringLiteral("huge"), QStringLiteral("x")};
  // Too small a size prints at 1 point; a huge one runs off the page.
  const std::pair<float, bool> cases[] = {
      {0.0f, true}, {-3.0f, true}, {1e20f, false}, {std::numeric_limits<float>::infinity(), true}};
  for (const auto& [size, onPage] : cases) {
    SCOPED_TRACE(size);
    TestApp t;
    const QString path = t.Path("odd.pdf");
    ASSERT_EQ(Print(path, stack, {kFamily, size, QStringLiteral("No Such Font"), size, 5}), 0);
    const std::vector<PdfPage> pages = ReadPdfText(path);
    ASSERT_FALSE(pages.empty());
    QStringList words;
    for (const PdfPage& page : pages)
      for (const PdfRun& run : page.runs) words << run.text;
    EXPECT_EQ(words.join(' ').contains(QStringLiteral("zero")), onPage)
        << words.join(' ').toStdString();
  }
}

// The fonts a PDF holds, by pdffonts: their names without the subset tag,
// and whether each is embedded.
std::vector<std::pair<QString, bool>> PdfFonts(const QString& path) {
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {path});
  EXPECT_TRUE(pdffonts.waitForFinished(30000) && pdffonts.exitCode() == 0)
      << "pdffonts (poppler-utils) failed on " << path.toStdString();
  std::vector<std::pair<QString, bool>> fonts;
  const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.size() < 6) continue;
    QString name = fields[0];
    name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
    // name type encoding emb sub uni object ID: the type may be two words.
    const bool embedded = fields[fields.size() - 5] == QLatin1String("yes");
    fonts.emplace_back(name, embedded);
  }
  return fonts;
}

// The system family a PDF font name stands for: its name without blanks.
QString FamilyOfPdfFont(const QString& pdfName) {
  const QString plain = pdfName.section('-', 0, 0);
  for (const QString& family : QFontDatabase::families()) {
    QString squeezed = family;
    squeezed.remove(' ');
    if (squeezed.compare(plain, Qt::CaseInsensitive) == 0) return family;
  }
  return {};
}

// The printed lines of a PDF as pdftotext places their words: left to right,
// without blanks, presentation forms as plain letters.
QStringList PrintedLines(const QString& path) {
  std::vector<PdfWord> words = ReadPdfWords(path);
  std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    if (a.page != b.page) return a.page < b.page;
    return std::abs(a.yMax - b.yMax) > 1.0 ? a.yMax < b.yMax : a.xMin < b.xMin;
  });
  QStringList lines;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool sameLine = i > 0 && words[i].page == words[i - 1].page &&
                          std::abs(words[i].yMax - words[i - 1].yMax) <= 1.0;
    if (!sameLine) lines << QString();
    lines.back() += words[i].text;
  }
  for (QString& line : lines) line = line.normalized(QString::NormalizationForm_KC).remove(' ');
  return lines;
}

// Stacks in other scripts, printed in a font without some of them: the texts
// come back from the PDF, and the PDF's own fonts hold every character.
TEST(PdfPrint, StacksOfOtherScriptsPrintWithFontsThatHoldThem) {
  struct Case {
    const char* script;
    std::vector<std::pair<QString, QString>> cards;
  };
  const Case cases[] = {
      {"Greek",
       {{QString::fromUtf16(u"\u03bb\u03cc\u03b3\u03bf\u03c2"), "word"},
        {QString::fromUtf16(u"\u0398\u03ac\u03bb\u03b1\u03c3\u03c3\u03b1"), "sea"}}},
      {"Arabic",
       {{QString::fromUtf16(u"\u0643\u062a\u0627\u0628"), "book"},
        {QString::fromUtf16(u"\u0628\u064a\u062a"), "house"}}},
      {"Japanese",
       {{QString::fromUtf16(u"\u65e5\u672c\u8a9e"), "Japanese"},
        {QString::fromUtf16(u"\u3072\u3089\u304c\u306a"), "hiragana"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StackRecord stack;
    stack.SetName(QString::fromLatin1(c.script));
    QString letters;
    for (const auto& [front, back] : c.cards) {
      ++stack.CardCount;
      stack.Text[stack.CardCount] = {front, back};
      letters += front;
    }
    TestApp t;
    const QString path = t.Path("script.pdf");
    ASSERT_EQ(Print(path, stack, {kFamily, 12, kFamily, 12, 5}), 0);

    const QStringList lines = PrintedLines(path);
    for (const auto& [front, back] : c.cards) {
      // A right-to-left word stands on the paper in the reverse of its order.
      const QString card = front + back;
      const QString shown = front.isRightToLeft() ? Reversed(front) + back : card;
      EXPECT_TRUE(lines.contains(shown))
          << shown.toStdString() << " in " << lines.join('|').toStdString();
    }

    QStringList families;
    for (const auto& [name, embedded] : PdfFonts(path)) {
      EXPECT_TRUE(embedded) << name.toStdString();
      const QString family = FamilyOfPdfFont(name);
      EXPECT_FALSE(family.isEmpty()) << name.toStdString();
      families << family;
    }
    for (const QChar ch : letters) {
      const bool held = std::any_of(families.begin(), families.end(), [&](const QString& f) {
        return QRawFont::fromFont(QFont(f)).supportsCharacter(ch);
      });
      EXPECT_TRUE(held) << "U+" << QString::number(ch.unicode(), 16).toStdString() << " in "
                        << families.join(", ").toStdString();
    }
  }
}

// A right-to-left text prints in its own direction, whatever the program's:
// its digits stand at its left end, as its reader expects, and it starts
// where a left-to-right text would, so that the columns stay where they are.
TEST(PdfPrint, RightToLeftTextsPrintInTheirDirection) {
  const QString arabic =
      QString::fromUtf16(u"\u062b\u0644\u0627\u062b\u0629 \u0643\u062a\u0628 42");
  const QString hebrew = QString::fromUtf16(u"\u05e9\u05dc\u05d5\u05dd 17");
  StackRecord stack;
  stack.SetName(QStringLiteral("Directions"));
  stack.CardCount = 2;
  stack.Text[1] = {arabic, QStringLiteral("three books")};
  stack.Text[2] = {QStringLiteral("peace"), hebrew};
  Measure m;
  const double margin = 5 * std::round(m.Width("h", 12));
  for (const Qt::LayoutDirection program : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(program == Qt::RightToLeft ? "right-to-left program" : "left-to-right program");
    TestApp t;
    const QString path = t.Path("directions.pdf");
    QGuiApplication::setLayoutDirection(program);
    const qint16 error = Print(path, stack, {kFamily, 12, kFamily, 12, 5});
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_EQ(error, 0);

    const std::vector<PdfWord> words = ReadPdfWords(path);
    struct Case {
      const char* number;
      double start;  // twips: where the text starts
    };
    for (const Case& c : {Case{"42", margin}, Case{"17", double(kCentre)}}) {
      SCOPED_TRACE(c.number);
      const auto number = std::find_if(words.begin(), words.end(),
                                       [&](const PdfWord& w) { return w.text == c.number; });
      ASSERT_NE(number, words.end());
      // Every other word of its text stands right of the number.
      for (const PdfWord& w : words) {
        if (&w == &*number || std::abs(w.yMax - number->yMax) > 1.0) continue;
        if (w.xMin < kLeftEdge + c.start / kTwipsPerPoint - kTolerance) continue;  // the front
        EXPECT_GT(w.xMin, number->xMax - kTolerance) << w.text.toStdString();
      }
      EXPECT_NEAR(number->xMin, kLeftEdge + c.start / kTwipsPerPoint, kTolerance);
    }
  }
}

}  // namespace
