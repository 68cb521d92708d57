// The 3-D widgets: ribbon buttons act once per press with their value True,
// disabled widgets do nothing and look greyed, panels grey their contents.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "ui/ThreeD.h"

namespace {

// Drives the 3-D widgets with synthetic mouse, key and accessibility actions, then compares their
// state, signals and grabbed images. The ribbon tests share a fixture whose handler records each
// Click and then sets the value back, so one press runs from input event to signal to reset before
// the test looks at the result. The drawing tests grab a widget before and after a single change
// and expect the pictures to differ. The remaining tests check size hints, how "&" is treated in
// captions, the icons found by name and what a screen reader is told.
struct RibbonFixture {
  RibbonFixture() {
    ribbon.setPicture(ProgramPicture(QStringLiteral("flasher")));
    ribbon.setCaption(QStringLiteral("Flasher"));
    ribbon.resize(ribbon.sizeHint());
    // The main window's handler: act on True, then set the value back.
    QObject::connect(&ribbon, &SSRibbon::Click, [this](bool value) {
      // The argument and value() are stored separately, and before the reset below, so a test can
      // tell that the ribbon already held True while its handler ran.
      seen.push_back(value);
      valueInHandler.push_back(ribbon.value());
      // Resetting from inside the handler does not re-enter it, because setValue emits no Click.
      if (value) ribbon.setValue(false);
    });
    ribbon.show();
    ribbon.setFocus();
  }
  SSRibbon ribbon;
  std::vector<bool> seen;
  std::vector<bool> valueInHandler;
};

TEST(SSRibbon, PressActsOnceWithValueTrueThenHandlerResetsIt) {
  struct Case {
    const char* how;
    std::function<void(SSRibbon&)> press;
  };
  const std::vector<Case> cases = {
      {"mouse", [](SSRibbon& r) { QTest::mouseClick(&r, Qt::LeftButton); }},
      {"space", [](SSRibbon& r) { QTest::keyClick(&r, Qt::Key_Space); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new fixture for each way of pressing starts with empty records and a raised ribbon.
    RibbonFixture f;
    c.press(f.ribbon);
    // Comparing the whole vector also catches an extra signal: a second Click on release or on the
    // reset would make it longer than one entry.
    ASSERT_EQ(f.seen, std::vector<bool>{true});
    EXPECT_EQ(f.valueInHandler, std::vector<bool>{true});
    EXPECT_FALSE(f.ribbon.value());
    // A second press acts again: the reset value makes it a fresh push.
    c.press(f.ribbon);
    EXPECT_EQ(f.seen, (std::vector<bool>{true, true}));
  }
}

TEST(SSRibbon, HandlerThatKeepsTheValueLeavesItPressedButNotDead) {
  SSRibbon ribbon;
  ribbon.resize(ribbon.sizeHint());
  ribbon.show();
  QSignalSpy clicks(&ribbon, &SSRibbon::Click);
  QTest::mouseClick(&ribbon, Qt::LeftButton);
  EXPECT_TRUE(ribbon.value());
  // Nothing has reset the value here, so the ribbon is still True. A plain toggle button would now
  // go to False; this one must emit Click with True again.
  QTest::mouseClick(&ribbon, Qt::LeftButton);
  // The count is asserted first because at(1) needs a second recorded signal.
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_TRUE(clicks.at(1).at(0).toBool());
}

TEST(SSRibbon, SetValueOnlyChangesTheState) {
  SSRibbon ribbon;
  QSignalSpy clicks(&ribbon, &SSRibbon::Click);
  ribbon.setValue(true);
  EXPECT_TRUE(ribbon.value());
  ribbon.setValue(false);
  EXPECT_FALSE(ribbon.value());
  EXPECT_EQ(clicks.count(), 0);
}

TEST(SSRibbon, DisabledRibbonDoesNothing) {
  RibbonFixture f;
  f.ribbon.setEnabled(false);
  QTest::mouseClick(&f.ribbon, Qt::LeftButton);
  QTest::keyClick(&f.ribbon, Qt::Key_Space);
  EXPECT_TRUE(f.seen.empty());
  EXPECT_FALSE(f.ribbon.value());
}

TEST(SSRibbon, PressedLooksDifferentFromRaised) {
  RibbonFixture f;
  // The raised picture is kept as the reference: True must change it, and going back to False must
  // reproduce it pixel for pixel.
  const QImage raised = f.ribbon.grab().toImage();
  f.ribbon.setValue(true);
  const QImage pressed = f.ribbon.grab().toImage();
  f.ribbon.setValue(false);
  EXPECT_NE(raised, pressed);
  EXPECT_EQ(raised, f.ribbon.grab().toImage());
}

TEST(SSRibbon, SizeFitsPictureAndCaption) {
  SSRibbon ribbon;
  ribbon.setPicture(ProgramPicture(QStringLiteral("speller")));
  const QSize bare = ribbon.sizeHint();
  EXPECT_GE(bare.width(), 32);
  EXPECT_GE(bare.height(), 32);
  ribbon.setCaption(QStringLiteral("A much longer caption"));
  const QSize captioned = ribbon.sizeHint();
  EXPECT_GE(captioned.width(),
            ribbon.fontMetrics().horizontalAdvance(QStringLiteral("A much longer caption")));
  // The caption has to add height, so it cannot merely stand beside the picture. Half a line is
  // the threshold: with a font 16 pixels high, the hint must grow by more than 8.
  EXPECT_GT(captioned.height(), bare.height() + ribbon.fontMetrics().height() / 2);
}

TEST(SSPanel, DisabledPanelDisablesItsChildren) {
  SSPanel panel;
  auto* layout = new QVBoxLayout(&panel);
  auto* edit = new QLineEdit(&panel);
  auto* inner = new SSPanel(&panel, SSPanel::Bevel::Inset);
  // The check box sits two levels down, so the state has to pass through the inner panel to reach
  // it.
  auto* check = new SSCheck(QStringLiteral("&Mute"), inner);
  layout->addWidget(edit);
  layout->addWidget(inner);
  panel.setEnabled(false);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_FALSE(check->isEnabled());
  // The children come back because they were only disabled through their parent. Qt keeps a child
  // disabled if setEnabled(false) was called on the child itself.
  panel.setEnabled(true);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(check->isEnabled());
}

// Each widget looks different when disabled (greyed caption and contents).
TEST(ThreeD, DisabledWidgetsAreDrawnGreyed) {
  SSPanel panel;
  panel.setCaption(QStringLiteral("MS Sans Serif"));
  SSRibbon ribbon;
  ribbon.setPicture(ProgramPicture(QStringLiteral("print")));
  ribbon.setCaption(QStringLiteral("Printer"));
  SSFrame frame(QStringLiteral("General"));
  SSCheck check(QStringLiteral("Hide &Word"));
  SSOption option(QStringLiteral("&Front"));
  for (QWidget* w : std::vector<QWidget*>{&panel, &ribbon, &frame, &check, &option}) {
    SCOPED_TRACE(w->metaObject()->className());
    // The size is fixed before the first grab, at 80 by 30 or more, so both images have equal
    // dimensions and can differ only in what is drawn.
    w->resize(w->sizeHint().expandedTo(QSize(80, 30)));
    const QImage enabled = w->grab().toImage();
    w->setEnabled(false);
    EXPECT_NE(enabled, w->grab().toImage());
  }
}

TEST(SSPanel, CaptionIsShownAsTypedAndSizedToFit) {
  SSPanel panel;
  panel.setCaption(QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(panel.caption(), QStringLiteral("Tom & Jerry"));
  // The width is measured with the "&" included, since the panel draws it as an ordinary
  // character.
  const int textWidth = panel.fontMetrics().horizontalAdvance(QStringLiteral("Tom & Jerry"));
  EXPECT_GT(panel.sizeHint().width(), textWidth);
  EXPECT_GT(panel.sizeHint().height(), panel.fontMetrics().height());

  // The bevel changes the picture, not the caption.
  panel.resize(panel.sizeHint());
  const QImage raised = panel.grab().toImage();
  panel.setBevel(SSPanel::Bevel::Inset);
  EXPECT_NE(raised, panel.grab().toImage());
  EXPECT_EQ(panel.caption(), QStringLiteral("Tom & Jerry"));
}

// Frame captions are data (the current Topic's name): an "&" is shown, and
// makes no access key.
TEST(SSFrame, CaptionIsShownAsTyped) {
  SSFrame frame(QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(frame.caption(), QStringLiteral("Tom & Jerry"));
  // title() holds the text with each "&" doubled, which Qt draws as one "&", while caption() gives
  // back the single form. "R&B" is thus stored as "R&&B".
  EXPECT_EQ(frame.title(), QStringLiteral("Tom && Jerry"));
  frame.setCaption(QStringLiteral("R&B"));
  EXPECT_EQ(frame.caption(), QStringLiteral("R&B"));
  EXPECT_EQ(frame.title(), QStringLiteral("R&&B"));
}

TEST(ProgramPicture, EveryPictureHasBothSizes) {
  for (const char* name : {"flasher", "speller", "chooser", "stepper", "create", "edit", "print",
                           "load", "unload", "logo"}) {
    SCOPED_TRACE(name);
    const QIcon picture = ProgramPicture(QString::fromLatin1(name));
    ASSERT_FALSE(picture.isNull());
    const QList<QSize> sizes = picture.availableSizes();
    // Two sizes are expected, the smaller first and the second exactly double, for example 32 by
    // 32 and 64 by 64. The assertion protects the indexing below.
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes.at(1), sizes.at(0) * 2);
    EXPECT_GE(sizes.at(0).width(), 32);
    // Drawn, not blank: some pixels are opaque and some are transparent.
    const QImage image = picture.pixmap(sizes.at(0)).toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 200;
    // For a 32 by 32 picture, more than 204 of the 1024 pixels must have an alpha above 200, and
    // at least one must not.
    EXPECT_GT(opaque, image.width() * image.height() / 5);
    EXPECT_LT(opaque, image.width() * image.height());
  }
  EXPECT_TRUE(ProgramPicture(QStringLiteral("no such picture")).isNull());
  // A name shaped like a relative path finds no picture either, and gives a null icon.
  EXPECT_TRUE(ProgramPicture(QStringLiteral("../ui")).isNull());
}

}  // namespace

// A screen reader's action on a 3-D option or check box is a click: the
// window's click handler runs, as it does for the mouse and the space bar.
TEST(ThreeDAccessibility, TheActionClicksAndTheNameIsTheCaption) {
  SSOption option(QStringLiteral("&1"));
  SSCheck check(QStringLiteral("&Front of Card"));
  struct Case {
    QAbstractButton* button;
    QAccessible::Role role;
    const char* name;
  };
  for (const Case& c : {Case{&option, QAccessible::RadioButton, "1"},
                        Case{&check, QAccessible::CheckBox, "Front of Card"}}) {
    SCOPED_TRACE(c.name);
    c.button->show();
    // The spy listens to clicked, which setChecked does not emit, so a count of one shows that the
    // action took the same route as a user's click.
    QSignalSpy clicks(c.button, &QAbstractButton::clicked);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.button);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    EXPECT_EQ(node->role(), c.role);
    EXPECT_EQ(node->text(QAccessible::Name), QLatin1String(c.name));
    EXPECT_TRUE(node->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(c.button->isChecked());
    EXPECT_TRUE(node->state().checked);
    // Disabled, it does nothing.
    c.button->setEnabled(false);
    // The interface was fetched while the button was enabled, and it must respect the new state
    // when used again.
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks.count(), 1);
  }
}
