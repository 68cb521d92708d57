// Cards of every script in the study window: wrapped where their script
// allows, shown in their own direction, and every character drawn by a font
// that has it, even where the Topic's font lacks the script.
#include <QPlainTextEdit>
#include <algorithm>
#include <utility>

#include "StudyTestSupport.h"
#include "study/WrapText.h"
#include "support/Glyphs.h"

namespace {

using namespace studytest;

class StudyScripts : public StudyTest {};

TEST_F(StudyScripts, EachScriptShowsWithItsGlyphs) {
  struct Case {
    const char* script;
    QString front;
    QString back;
  };
  const QString japanese = QString::fromUtf16(
      u"\u79c1\u306f\u6bce\u671d\u516d\u6642\u306b\u8d77\u304d\u3066\u3001\u516c\u5712\u3092"
      u"\u6563\u6b69\u3057\u3066\u304b\u3089\u3001\u30b3\u30fc\u30d2\u30fc\u3092\u98f2\u307f"
      u"\u306a\u304c\u3089\u65b0\u805e\u3092\u8aad\u307f\u307e\u3059\u3002\u305d\u308c\u304b"
      u"\u3089\u4f1a\u793e\u3078\u884c\u304d\u307e\u3059\u3002");
  const Case cases[] = {
      {"Japanese", QStringLiteral("every morning"), japanese},
      {"Arabic", QStringLiteral("three books"),
       QString::fromUtf16(u"\u062b\u0644\u0627\u062b\u0629 \u0643\u062a\u0628 (3)")},
      {"Hebrew", QStringLiteral("peace"),
       QString::fromUtf16(u"\u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd 12")},
      {"Greek", QStringLiteral("word"), QString::fromUtf16(u"\u03bb\u03cc\u03b3\u03bf\u03c2")},
      {"Russian", QStringLiteral("house"), QString::fromUtf16(u"\u0434\u043e\u043c")},
      {"Hindi", QStringLiteral("water"), QString::fromUtf16(u"\u092a\u093e\u0928\u0940")},
  };
  // A Topic font without Japanese, Hindi or Hebrew points.
  app.FrontFontName = app.BackFontName = QStringLiteral("DejaVu Sans");
  app.FrontFontSize = app.BackFontSize = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    AddStack(QString::fromLatin1(c.script), {{c.front, c.back}});
    frmStepper& w = Open(StudyKind::Stepper);
    Next(w);
    Next(w);
    const auto* bottom = Find<CardLabel>(w, "lblBottom");
    EXPECT_EQ(bottom->caption(), WrapText(c.back));
    EXPECT_EQ(MissingGlyphs(bottom->text(), bottom->font()), QString());
    if (QLatin1String(c.script) == QLatin1String("Japanese")) {
      // The Topic's font alone would draw boxes: another font drew them.
      EXPECT_NE(MissingGlyphs(bottom->text(), WithoutFallback(bottom->font())), QString());
    }
    w.CloseStudyWindow();
  }
}

// The columns of `widget` as drawn that hold ink: the first and the last.
std::pair<int, int> InkedColumns(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const QRgb background = image.pixel(0, 0);
  int first = image.width();
  int last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// The Speller's answer stands where its paragraph starts, a right-to-left
// one at the right, whichever direction the program's windows take.
TEST_F(StudyScripts, AnswersAlignAsTheirDirectionSays) {
  struct Case {
    const char* script;
    QString answer;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"Arabic", QString::fromUtf16(u"\u0643\u062a\u0627\u0628 3"), true},
      {"Hebrew", QString::fromUtf16(u"\u05e9\u05dc\u05d5\u05dd"), true},
      {"French", QStringLiteral("le livre"), false},
  };
  for (const Qt::LayoutDirection mirrored : {Qt::LeftToRight, Qt::RightToLeft}) {
    QApplication::setLayoutDirection(mirrored);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.script) +
                   (mirrored == Qt::RightToLeft ? " in mirrored windows" : ""));
      AddStack(QString::fromLatin1(c.script), {{QStringLiteral("book"), c.answer}});
      frmStepper& w = Open(StudyKind::Speller);
      Next(w);
      auto* box = Find<QPlainTextEdit>(w, "txtSpell");
      QTest::keyClicks(box, QStringLiteral("x"));
      QTest::keyClick(box, Qt::Key_Return);
      auto* answer = Find<CardLabel>(w, "lblSpellAnswer");
      ASSERT_EQ(answer->caption(), c.answer);
      const auto [first, last] = InkedColumns(*answer);
      ASSERT_LE(first, last) << "nothing drawn";
      if (c.rightToLeft)
        EXPECT_GT(first, answer->width() / 2);
      else
        EXPECT_LT(last, answer->width() / 2);
      w.CloseStudyWindow();
    }
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(StudyScripts, AJapaneseTextWrapsInLinesOfForty) {
  const QString text = QString::fromUtf16(u"\u65e5\u672c\u8a9e\u306e\u6587").repeated(12);
  AddStack(QStringLiteral("Nihongo"), {{text, QStringLiteral("Japanese")}});
  frmStepper& w = Open(StudyKind::Flasher);
  Next(w);
  const QStringList lines = Find<QLabel>(w, "lblTop")->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], text.left(40));
  EXPECT_EQ(lines[1], text.mid(40));
}

}  // namespace
