// The edit window's list shows cards of any script with real letters, also
// where the Topic's font lacks the script: another font of the system stands in.
#include <gtest/gtest.h>

#include "AuthoringWindows.h"
#include "support/Glyphs.h"

namespace {

class EditListScripts : public EditWindowTest {};

TEST_F(EditListScripts, EveryRowShowsItsLettersInAFontThatHasThem) {
  const QString japanese = QString::fromUtf16(u"\u65e5\u672c\u8a9e\u306e\u6587");
  const QString hindi = QString::fromUtf16(u"\u092a\u093e\u0928\u0940");
  const QString arabic = QString::fromUtf16(u"\u062b\u0644\u0627\u062b\u0629 \u0643\u062a\u0628");
  const QString greek = QString::fromUtf16(u"\u03bb\u03cc\u03b3\u03bf\u03c2");
  // A Topic font without Japanese or Devanagari letters.
  t.app.FrontFontName = t.app.BackFontName = QStringLiteral("DejaVu Sans");
  StackRecord& stack = MakeNumberedStack(t.app, 4);
  stack.Text[1] = {japanese, QStringLiteral("Japanese")};
  stack.Text[2] = {QStringLiteral("water"), hindi};
  stack.Text[3] = {arabic, QStringLiteral("three books")};
  stack.Text[4] = {QStringLiteral("word"), greek};
  frmEdit& w = Open();
  for (int row = 0; row < 4; ++row) {
    for (int column = 1; column <= 2; ++column) {
      const auto* label =
          Find<CardRowLabel>(w, QStringLiteral("lblCol%1(%2)").arg(column).arg(row));
      ASSERT_NE(label, nullptr);
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_EQ(MissingGlyphs(label->text(), label->font()), QString());
    }
  }
  // The Topic's font alone would draw boxes: another font drew them.
  const auto* first = Find<CardRowLabel>(w, "lblCol1(0)");
  EXPECT_EQ(first->text(), japanese);
  EXPECT_NE(MissingGlyphs(japanese, WithoutFallback(first->font())), QString());
}

}  // namespace
