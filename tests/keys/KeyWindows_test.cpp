// The Keys window and the character chart as the key menus open them over a
// card text box: what they show, and what reaches the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "keys/KeyProcedures.h"
#include "keys/frmKeys.h"
#include "keys/frmMoreKeys.h"
#include "support/KeyWindows.h"
#include "support/Keys.h"
#include "support/TestApp.h"
#include "ui/CardTextBox.h"
#include "ui/Window.h"

namespace {

// A font the test machine has, other than the program's default.
QString OtherFont() {
  for (const char* name : {"DejaVu Serif", "DejaVu Sans", "Nimbus Sans"})
    if (QFontDatabase::hasFamily(QString::fromLatin1(name))) return QString::fromLatin1(name);
  return QFontDatabase::families().value(0);
}

QLabel* Label(const QObject& window, const QString& name) { return Find<QLabel>(window, name); }

// A window with a card text box that has the focus, as when a key menu is used.
class KeyWindowsTest : public ::testing::Test {
 protected:
  KeyWindowsTest() {
    box = new CardLineEdit(t.app, 256);
    box->setObjectName(QStringLiteral("txtCard"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    // Front é, back ñ, both ¿; then more for the front, to scroll.
    SetKeys(t.app, {Assign('1', 2, 69, 0xE9), Assign('2', 2, 78, 0xF1), Assign('3', 3, 191, 0xBF),
                    Assign('1', 2, 65, 0xE1), Assign('1', 2, 73, 0xED), Assign('1', 2, 79, 0xF3)});
    t.app.FrontFontName = OtherFont();
    t.app.FrontFontSize = 14.0f;
    t.app.BackFontName = QStringLiteral("A Font Nobody Has");
    t.app.BackFontSize = 10.0f;
    window.show();
    Refocus();
  }
  void TearDown() override { RestoreNormalCursor(); }

  // The box has the keyboard again, as after a modal window has closed.
  void Refocus() {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QApplication::processEvents();
  }

  TestApp t;
  QWidget window;
  CardLineEdit* box = nullptr;
};

TEST_F(KeyWindowsTest, KeysWindowGreysTheOtherSideAndSendsToTheBox) {
  box->setText(QStringLiteral("ab"));
  box->setCursorPosition(1);
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    EXPECT_EQ(keys.windowTitle(), "Keys Menu");
    EXPECT_EQ(Caption(keys, "sspKeyAss"), "Key Assignments:");
    // Front asked: the back's ñ is greyed, the front's and both sides' are not.
    EXPECT_TRUE(Label(keys, "lblCol1(0)")->isEnabled());
    EXPECT_FALSE(Label(keys, "lblCol1(1)")->isEnabled());
    EXPECT_FALSE(Label(keys, "lblCol2(1)")->isEnabled());
    EXPECT_TRUE(Label(keys, "lblCol1(2)")->isEnabled());
    EXPECT_EQ(Text(keys, "lblCol1(1)"), QStringLiteral("ñ"));
    EXPECT_EQ(Text(keys, "lblCol2(2)"), "Shift+Ctrl+/");
    // Each character in its side's font.
    EXPECT_EQ(Label(keys, "lblCol1(0)")->font().family(), t.app.FrontFontName);
    EXPECT_DOUBLE_EQ(Label(keys, "lblCol1(0)")->font().pointSizeF(), 14.0);
    EXPECT_NE(Label(keys, "lblCol1(1)")->font().family(), t.app.FrontFontName);
    EXPECT_FALSE(Enabled(keys, "cmdSend"));
    EXPECT_TRUE(Enabled(keys, "vsbBar"));  // six rows in five
    EXPECT_EQ(Find<QScrollBar>(keys, "vsbBar")->maximum(), 2);

    ClickRow(keys, 1);  // greyed: nothing
    EXPECT_FALSE(Enabled(keys, "cmdSend"));
    ClickRow(keys, 0);
    EXPECT_TRUE(Enabled(keys, "cmdSend"));
    ClickOn(keys, "cmdSend");
  });
  KeyMenuHeadingClick(t.app, Side::Front);
  EXPECT_EQ(box->text(), QStringLiteral("aéb"));
  EXPECT_EQ(window.findChild<frmKeys*>()->PendingKeyCode(), 0xE9);
}

TEST_F(KeyWindowsTest, KeysWindowScrollsAndStartsAfreshEachTime) {
  const frmKeys* first = nullptr;
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    first = static_cast<frmKeys*>(&keys);
    ClickRow(keys, 2);
    Find<QScrollBar>(keys, "vsbBar")->setValue(2);
    // The highlight stays on the row, which now shows the next assignment.
    EXPECT_EQ(Text(keys, "lblCol1(2)"), QStringLiteral("á"));
    EXPECT_TRUE(Enabled(keys, "cmdSend"));
    ClickOn(keys, "cmdCanc");
  });
  KeyMenuHeadingClick(t.app, Side::Front);
  EXPECT_EQ(box->text(), QString());
  EXPECT_EQ(first->PendingKeyCode(), -1);

  Refocus();
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    EXPECT_EQ(&keys, first);  // hidden between showings, not made anew
    EXPECT_EQ(Find<QScrollBar>(keys, "vsbBar")->value(), 1);
    EXPECT_EQ(Text(keys, "lblCol1(0)"), QStringLiteral("é"));
    EXPECT_FALSE(Enabled(keys, "cmdSend"));
    // The keyboard: Down goes to the first offered row, then past the greyed ñ.
    QWidget* list = Find<QWidget>(keys, "sspKeyAss");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(static_cast<frmKeys&>(keys).Model().SendCode(), 0xBF);
    // A double click sends at once.
    DoubleClickOn(keys, "lblCol2(3)");
  });
  KeyMenuHeadingClick(t.app, Side::Front);
  EXPECT_EQ(box->text(), QStringLiteral("á"));
}

TEST_F(KeyWindowsTest, KeysWindowMoreOpensTheChartForTheSameSide) {
  t.app.BackFontName = OtherFont();
  t.modal.Expect("frmKeys", [&](QDialog& keys) {
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
      EXPECT_EQ(static_cast<frmMoreKeys&>(chart).PendingKeyCode(), -2);
      EXPECT_EQ(chart.windowTitle(), QStringLiteral("More Keys - ") + OtherFont());
      ClickOn(chart, "cmdCancel");
    });
    ClickOn(keys, "cmdMore");
    EXPECT_TRUE(keys.isVisible());  // cancelled in the chart: still open, More... has the keyboard
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == Find<QWidget>(keys, "cmdMore"); }, 2000));
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) { SendCode(chart, 0xDF); });
    ClickOn(keys, "cmdMore");
    EXPECT_FALSE(keys.isVisible());  // the chart's character is the choice
  });
  KeyMenuHeadingClick(t.app, Side::Back);
  EXPECT_EQ(box->text(), QStringLiteral("ß"));
}

TEST_F(KeyWindowsTest, ChartOpensOnPageZeroEachTime) {
  const QDialog* first = nullptr;
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    first = &chart;
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("More Keys - ") + OtherFont());
    EXPECT_EQ(Label(chart, "lblKey(0)")->font().family(), OtherFont());
    EXPECT_EQ(Caption(chart, "sspRange"), "Codes 0 - 31");
    EXPECT_EQ(Caption(chart, "sspStatus"), "Code - 0000");
    EXPECT_TRUE(Enabled(chart, "cmdSend"));
    EXPECT_EQ(Text(chart, "lblKey(13)"), "^M");  // a control code, visible
    Find<QScrollBar>(chart, "hsbBar")->setValue(5);
    EXPECT_EQ(Caption(chart, "sspRange"), "Codes 160 - 191");
    EXPECT_EQ(Text(chart, "lblKey(31)"), QStringLiteral("¿"));
    EXPECT_EQ(SpokenName(*Label(chart, "lblKey(31)")), QStringLiteral("¿, code 191"));
    // A new page: nothing chosen, so nothing to send.
    EXPECT_FALSE(Enabled(chart, "cmdSend"));
    ClickOn(chart, "lblKey(1)");
    EXPECT_EQ(Caption(chart, "sspStatus"), "Code - 0161");
    ClickOn(chart, "cmdCancel");
  });
  SendSpecialKey(t.app, 0, Side::Front);
  EXPECT_EQ(box->text(), QString());

  Refocus();
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    EXPECT_EQ(&chart, first);
    EXPECT_EQ(Find<QScrollBar>(chart, "hsbBar")->value(), 0);
    EXPECT_EQ(Caption(chart, "sspRange"), "Codes 0 - 31");
    EXPECT_EQ(Caption(chart, "sspStatus"), "Code - 0000");
    EXPECT_EQ(static_cast<frmMoreKeys&>(chart).Chart().SelectedCell(), 0);
    SendCode(chart, 255);
  });
  SendSpecialKey(t.app, 0, Side::Front);
  EXPECT_EQ(box->text(), QStringLiteral("ÿ"));
  EXPECT_EQ(window.findChild<frmMoreKeys*>()->PendingKeyCode(), 255);
}

// The caption names the side's font: the window manager shows it whole, for
// a short name and for a long one (the window then grows).
TEST_F(KeyWindowsTest, ChartIsWideEnoughForItsCaption) {
  for (const QString& font : {OtherFont(), QStringLiteral("A Font With Rather A Long Name")}) {
    t.app.BackFontName = font;
    t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
      EXPECT_EQ(chart.windowTitle(), QStringLiteral("More Keys - ") + font);
      EXPECT_GE(chart.width(), TitleBarWidth(chart.windowTitle()));
      ClickOn(chart, "cmdCancel");
    });
    SendSpecialKey(t.app, 0, Side::Back);
    t.modal.ExpectAllShown();
  }
}

TEST_F(KeyWindowsTest, ChartPagesByTheKeyboard) {
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    auto* bar = Find<QScrollBar>(chart, "hsbBar");
    bar->setFocus();
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Right, "Codes 32 - 63"},    {Qt::Key_Right, "Codes 64 - 95"},
        {Qt::Key_Left, "Codes 32 - 63"},     {Qt::Key_PageDown, "Codes 96 - 127"},
        {Qt::Key_End, "Codes 224 - 255"},    {Qt::Key_Right, "Codes 224 - 255"},
        {Qt::Key_PageUp, "Codes 160 - 191"}, {Qt::Key_Home, "Codes 0 - 31"},
        {Qt::Key_Left, "Codes 0 - 31"},
    };
    for (const auto& [key, range] : keys) {
      QTest::keyClick(bar, key);
      EXPECT_EQ(Caption(chart, "sspRange"), range) << key;
    }
    ClickOn(chart, "cmdCancel");
  });
  SendSpecialKey(t.app, 0, Side::Front);
}

TEST_F(KeyWindowsTest, ChartByKeyboardAndByDoubleClick) {
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    QWidget* grid = Find<QWidget>(chart, "sspKeyFrame");
    grid->setFocus();
    Find<QScrollBar>(chart, "hsbBar")->setValue(2);  // codes 64 - 95
    QTest::keyClick(grid, Qt::Key_Down);             // none chosen: from the first cell
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(Caption(chart, "sspStatus"), "Code - 0073");
    QTest::keyClick(grid, Qt::Key_Return);  // Send Key is the default button
  });
  SendSpecialKey(t.app, 0, Side::Back);
  EXPECT_EQ(box->text(), QStringLiteral("I"));

  Refocus();
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    Find<QScrollBar>(chart, "hsbBar")->setValue(7);
    DoubleClickOn(chart, "lblKey(9)");
  });
  SendSpecialKey(t.app, 0, Side::Front);
  EXPECT_EQ(box->text(), QStringLiteral("Ié"));

  // The chart went before the button came up: the cell is at rest next time.
  Refocus();
  t.modal.Expect("frmMoreKeys", [&](QDialog& chart) {
    EXPECT_EQ(Label(chart, "lblKey(9)")->pos(), Label(chart, "lblKey(10)")->pos());
    ClickOn(chart, "cmdCancel");
  });
  SendSpecialKey(t.app, 0, Side::Front);
}

TEST_F(KeyWindowsTest, PressedCellLooksPressedUntilReleased) {
  frmMoreKeys chart(t.app);
  chart.Form_Activate(Side::Front);
  chart.show();
  QLabel* label = Label(chart, "lblKey(5)");
  const QPoint rest = label->pos();
  QTest::mousePress(label, Qt::LeftButton);
  EXPECT_GT(label->pos().x(), rest.x());
  EXPECT_GT(label->pos().y(), rest.y());
  QTest::mouseRelease(label, Qt::LeftButton);
  EXPECT_EQ(label->pos(), rest);
  EXPECT_EQ(chart.Chart().SelectedCell(), 5);
  chart.hide();
}

}  // namespace
