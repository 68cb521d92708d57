// Window support: the message box, modal dialogs, the busy pointer, placing
// windows, twips and the system colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "support/TestApp.h"
#include "ui/Window.h"

namespace {

// Checks window support by building real boxes, dialogs and widgets and reading back what the user
// would meet. The message box tests mostly work from one table that pairs each button set with its
// Enter and Esc answers: a box is built, shown, answered by key, click or close, and then read
// through MessageBoxAnswer. The modal tests register a handler by object name before the dialog
// runs, and the activation tests wait because the window system answers later. The rest compare
// cursor state, positions, twips and colours with values worked out in the test.
struct BoxCase {
  MsgButtons buttons;
  QMessageBox::StandardButtons expected;
  MsgResult onEnter;
  std::optional<MsgResult> onEsc;  // none: Esc and the close box do not answer
};

// Yes/No is the one row without an Esc answer. Two tests walk this table, so a new button set
// added here is checked for keys and for the close box alike.
const BoxCase kBoxCases[] = {
    {MsgButtons::OK, QMessageBox::Ok, MsgResult::OK, MsgResult::OK},
    {MsgButtons::OKCancel, QMessageBox::Ok | QMessageBox::Cancel, MsgResult::OK, MsgResult::Cancel},
    {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, MsgResult::Yes, std::nullopt},
    {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     MsgResult::Yes, MsgResult::Cancel},
    {MsgButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, MsgResult::Retry,
     MsgResult::Cancel},
};

std::unique_ptr<QMessageBox> Box(MsgButtons buttons, const QString& title = kProgramTitle) {
  // The unique_ptr takes ownership of the raw pointer, so each box is destroyed at the end of its
  // test step.
  return std::unique_ptr<QMessageBox>(NewMessageBox(
      QStringLiteral("Delete /tmp/a.zrc\nAre you sure?"), buttons, MsgIcon::Question, title));
}

TEST(MessageBox, ButtonsDefaultAndEscapeAnswers) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    for (const bool escape : {false, true}) {
      // Each key gets a new box, because an answered box remembers the button that was clicked.
      const auto box = Box(c.buttons);
      EXPECT_EQ(box->standardButtons(), c.expected);
      box->show();
      QTest::keyClick(box.get(), escape ? Qt::Key_Escape : Qt::Key_Return);
      // This branch runs only for Yes/No with Esc. The Return sent at its end closes the box, so
      // the checks below hold for both paths.
      if (escape && !c.onEsc) {
        // A Yes/No question stays up until Yes or No answers it.
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->clickedButton(), nullptr);
        QTest::keyClick(box.get(), Qt::Key_Return);
      }
      EXPECT_FALSE(box->isVisible());
      // Esc counts only where the row has an answer for it. OKCancel with Esc expects Cancel,
      // while YesNo with Esc expects Yes, from the Return that followed.
      EXPECT_EQ(MessageBoxAnswer(*box, c.buttons), escape && c.onEsc ? *c.onEsc : c.onEnter);
    }
  }
}

TEST(MessageBox, TheCloseBoxAnswersOnlyWhereEscDoes) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    const auto box = Box(c.buttons);
    box->show();
    // close() returns false when the widget refuses the close event, and the box then stays
    // visible.
    EXPECT_EQ(box->close(), c.onEsc.has_value());
    EXPECT_EQ(box->isVisible(), !c.onEsc.has_value());
    if (c.onEsc) {
      EXPECT_EQ(MessageBoxAnswer(*box, c.buttons), *c.onEsc);
    }
    // A question without an escape offers no close button either.
    EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.onEsc.has_value());
  }
  // "No" on the restart question is clicked, never assumed from a closed box.
  const auto box = Box(MsgButtons::YesNo);
  box->show();
  box->button(QMessageBox::No)->click();
  EXPECT_EQ(MessageBoxAnswer(*box, MsgButtons::YesNo), MsgResult::No);
}

TEST(MessageBox, NeverAnsweredCountsAsTheSafeAnswer) {
  // As when the program ends under an open question.
  EXPECT_EQ(MessageBoxAnswer(*Box(MsgButtons::YesNo), MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(MessageBoxAnswer(*Box(MsgButtons::OKCancel), MsgButtons::OKCancel), MsgResult::Cancel);
}

TEST(MessageBox, WideEnoughForItsWholeTitle) {
  for (const QString& title :
       {kProgramTitle, kErrorTitle, QStringLiteral("Zerrow 5.50 Error: a much longer title")}) {
    SCOPED_TRACE(title.toStdString());
    std::unique_ptr<QMessageBox> box(
        NewMessageBox(QStringLiteral("x"), MsgButtons::OK, MsgIcon::Exclamation, title));
    box->show();
    QApplication::processEvents();
    EXPECT_GE(box->width(), TitleBarWidth(title));
    // The title bar needs more than the bare text width, so a box sized to the text alone would be
    // too narrow.
    EXPECT_GT(TitleBarWidth(title), QFontMetrics(box->font()).horizontalAdvance(title));
  }
}

// The real prompter, answered by a click once its box is up.
TEST(MessageBoxPrompter, AsksOverTheActiveWindowAndGivesItTheActivationBack) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("asker"));
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* parent = nullptr;
  // Ask blocks until the box is answered, so the click is queued beforehand and runs inside the
  // box's own event loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    parent = box->parentWidget();
    box->button(QMessageBox::No)->click();
  });
  MessageBoxPrompter prompter;
  EXPECT_EQ(prompter.Ask(QStringLiteral("No more cards - Restart?"), MsgButtons::YesNo,
                         MsgIcon::Information, kProgramTitle),
            MsgResult::No);
  EXPECT_EQ(parent, &window);
  // Activation comes back through the window system after Ask has returned, hence the wait of up
  // to two seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
}

TEST(MessageBox, TextTitleAndIconAsGiven) {
  struct Case {
    MsgIcon icon;
    QMessageBox::Icon expected;
  };
  const Case cases[] = {{MsgIcon::None, QMessageBox::NoIcon},
                        {MsgIcon::Critical, QMessageBox::Critical},
                        {MsgIcon::Question, QMessageBox::Question},
                        {MsgIcon::Exclamation, QMessageBox::Warning},
                        {MsgIcon::Information, QMessageBox::Information}};
  // Card texts may look like markup; they must show as typed.
  const QString prompt = QStringLiteral("Error: <b>x</b>  &amp;\nCan't load file: a&b.ZRC");
  for (const Case& c : cases) {
    std::unique_ptr<QMessageBox> box(NewMessageBox(prompt, MsgButtons::OK, c.icon, kErrorTitle));
    EXPECT_EQ(box->icon(), c.expected);
    EXPECT_EQ(box->windowTitle(), kErrorTitle);
    EXPECT_EQ(box->text(), prompt);
    // Qt's default format guesses whether a text is rich and could turn "<b>x</b>" into a bold x.
    // Plain text keeps the tags, the "&amp;" and the double space.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
  }
}

TEST(ShowModal, GoesThroughTheStateRunner) {
  TestApp t;
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("frmSample"));
  // The handler is found by object name, so the name must be set and the expectation registered
  // before ShowModal runs.
  t.modal.Expect(QStringLiteral("frmSample"), [](QDialog& d) { d.accept(); });
  EXPECT_EQ(ShowModal(t.app, dialog), QDialog::Accepted);
  EXPECT_EQ(t.modal.Shown(), 1);
}

TEST(ShowModal, TheOpenerIsActiveAgainAfterwards) {
  TestApp t;
  QWidget opener;
  opener.resize(200, 100);
  opener.show();
  opener.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
  // The dialog is declared after its parent, so it is destroyed first and the parent never tries
  // to delete an object on the stack.
  QDialog dialog(&opener);
  dialog.setObjectName(QStringLiteral("frmSample"));
  t.modal.Expect(QStringLiteral("frmSample"), [](QDialog& d) {
    // The dialog really has to take the activation here. Otherwise the opener would stay active
    // throughout and the last check would prove nothing.
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    d.accept();
  });
  ShowModal(t.app, dialog);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }, 2000));
}

TEST(BusyCursor, BalancedAndRestoredByTheActivation) {
  // The override cursor belongs to the whole application, so the test first clears whatever may be
  // set.
  RestoreNormalCursor();
  {
    BusyCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { BusyCursor inner; }
    // The end of the inner helper must not take away the outer one's pointer.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A closing dialog leaves the busy pointer for its opener to clear.
  ShowBusyCursor();
  ShowBusyCursor();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // One restore clears both of the calls above; it does not undo them one at a time.
  RestoreNormalCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A helper still alive after the restore does not unbalance anything.
  {
    BusyCursor late;
    // The helper's destructor runs after this restore and must cope with finding no pointer left
    // to remove.
    RestoreNormalCursor();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PlaceOnScreen, IntegerDivisionOfTheFreeSpace) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const int divisor : {2, 8}) {
    SCOPED_TRACE(divisor);
    QWidget window;
    window.resize(301, 203);
    PlaceOnScreen(window, divisor);
    // In an area 1920 wide starting at 0, the free space is 1619, which gives x = 809 for divisor
    // 2 and 202 for divisor 8. The area's own origin is added because a taskbar or panel can shift
    // it.
    EXPECT_EQ(window.pos().x(), area.x() + (area.width() - 301) / divisor);
    EXPECT_EQ(window.pos().y(), area.y() + (area.height() - 203) / divisor);
  }
  // A window bigger than the screen goes up and left, as the rule says.
  QWidget huge;
  huge.resize(area.width() + 100, area.height() + 41);
  PlaceOnScreen(huge, 2);
  EXPECT_EQ(huge.pos().x(), area.x() - 50);
  // The free height is -41, and C++ division truncates toward zero, giving -20. Rounding down
  // would give -21 and fail here.
  EXPECT_EQ(huge.pos().y(), area.y() - 20);
}

TEST(PlaceOnScreen, UnsizedWindowIsPlacedByItsOwnSize) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("OK"), &window);
  button->move(10, 10);
  window.setMinimumSize(150, 90);
  PlaceOnScreen(window, 2);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The width is read after placing, so the position must match the size the window ended up with.
  EXPECT_EQ(window.pos().x(), area.x() + (area.width() - window.width()) / 2);
  EXPECT_LT(window.width(), 640);  // not Qt's default size for a window never sized
}

TEST(Twips, InchOfTheLogicalScreen) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
  EXPECT_EQ(TwipsToPixels(1440), qRound(dpi));
  EXPECT_EQ(TwipsToPixels(0), 0);
  // An inch has 1440 twips. At 96 dots per inch, 5250 twips make 350 pixels.
  EXPECT_EQ(TwipsToPixels(5250), qRound(5250 * dpi / 1440));
  EXPECT_EQ(PixelsToTwips(qRound(dpi)), 1440);
  for (const int twips : {15, 120, 5250, 6735}) {
    // Rounding to whole pixels loses part of a pixel, so the way back may be off by up to one
    // pixel's worth of twips, which is 15 at 96 dots per inch.
    EXPECT_NEAR(PixelsToTwips(TwipsToPixels(twips)), twips, 1440 / dpi);
  }
}

TEST(SystemColours, ReadFromThePaletteAndUsedForSelectedRows) {
  TestApp t;
  QPalette palette;
  // All twelve channel values differ, so a swapped role or a reversed red and blue would show up
  // in the packed numbers below.
  palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
  palette.setColor(QPalette::Text, QColor(0x40, 0x50, 0x60));
  palette.setColor(QPalette::Highlight, QColor(0x70, 0x80, 0x90));
  palette.setColor(QPalette::HighlightedText, QColor(0xA0, 0xB0, 0xC0));
  ReadSystemColours(t.app, palette);
  EXPECT_EQ(t.app.ColorWindow, 0x102030u);
  EXPECT_EQ(t.app.ColorWindowText, 0x405060u);
  EXPECT_EQ(t.app.ColorHighlight, 0x708090u);
  EXPECT_EQ(t.app.ColorHighlightText, 0xA0B0C0u);

  // The stored colour is changed after reading, which shows that the row palette comes from the
  // application's fields and not from the palette read earlier.
  t.app.ColorHighlight = 0x000080;
  const QPalette rows = SelectedRowPalette(t.app, QPalette());
  // Selected rows must keep their colours when the window loses the activation, so both groups are
  // checked.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(rows.color(group, QPalette::Highlight), QColor(0, 0, 0x80));
    EXPECT_EQ(rows.color(group, QPalette::HighlightedText), QColor(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(rows.color(group, QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(rows.color(group, QPalette::Text), QColor(0x40, 0x50, 0x60));
  }
}

TEST(ShowHelp, AsksTheHookWhenThereIsOne) {
  TestApp t;
  ShowHelp(t.app, 256);  // no viewer yet: nothing happens
  std::vector<int> asked;
  t.app.Hooks.ShowHelp = [&asked](int context) { asked.push_back(context); };
  // Context 0 is passed on like any other number. The earlier 256 is not kept for later, so the
  // hook sees only 0 and 270.
  ShowHelp(t.app, 0);
  ShowHelp(t.app, 270);
  EXPECT_EQ(asked, (std::vector<int>{0, 270}));
}

}  // namespace
