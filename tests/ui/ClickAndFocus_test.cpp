// The list widgets the edit window and the key windows share: a label reports
// a click only for a left press released over it, and a focus panel reports
// the arrow keys and passes every other key on to its window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "ui/ClickLabel.h"
#include "ui/FocusPanel.h"

namespace {

struct LabelSignals {
  explicit LabelSignals(ClickLabel& label)
      : pressed(&label, &ClickLabel::Pressed),
        released(&label, &ClickLabel::Released),
        clicked(&label, &ClickLabel::Clicked),
        doubleClicked(&label, &ClickLabel::DoubleClicked) {}
  std::vector<qsizetype> Counts() const {
    return {pressed.count(), released.count(), clicked.count(), doubleClicked.count()};
  }
  QSignalSpy pressed;
  QSignalSpy released;
  QSignalSpy clicked;
  QSignalSpy doubleClicked;
};

TEST(ClickLabel, ReportsOnlyLeftClicksReleasedOverIt) {
  struct Case {
    const char* what;
    bool enabled;
    std::function<void(ClickLabel&)> act;
    std::vector<qsizetype> pressedReleasedClickedDouble;
  };
  const QPoint inside(5, 5);
  const QPoint outside(500, 5);
  const std::vector<Case> cases = {
      {"left click",
       true,
       [&](ClickLabel& l) { QTest::mouseClick(&l, Qt::LeftButton, {}, inside); },
       {1, 1, 1, 0}},
      {"released outside",
       true,
       [&](ClickLabel& l) {
         QTest::mousePress(&l, Qt::LeftButton, {}, inside);
         QTest::mouseRelease(&l, Qt::LeftButton, {}, outside);
       },
       {1, 1, 0, 0}},
      {"right click",
       true,
       [&](ClickLabel& l) { QTest::mouseClick(&l, Qt::RightButton, {}, inside); },
       {0, 0, 0, 0}},
      // A press, then the second press that arrives as the double click:
      // it looks pressed again as the first did.
      {"double click",
       true,
       [&](ClickLabel& l) { QTest::mouseDClick(&l, Qt::LeftButton, {}, inside); },
       {2, 0, 0, 1}},
      {"disabled",
       false,
       [&](ClickLabel& l) {
         QTest::mouseClick(&l, Qt::LeftButton, {}, inside);
         QTest::mouseDClick(&l, Qt::LeftButton, {}, inside);
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickLabel label;
    label.setText(QStringLiteral("é"));
    label.resize(40, 20);
    label.setEnabled(c.enabled);
    label.show();
    LabelSignals seen(label);
    c.act(label);
    EXPECT_EQ(seen.Counts(), c.pressedReleasedClickedDouble);
  }
}

// Records the keys that reach the window around the panel.
class KeyWindow : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(FocusPanel, ReportsTheArrowKeysAndPassesTheRestOn) {
  KeyWindow window;
  auto* panel = new FocusPanel(&window, SSPanel::Bevel::Inset);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(panel);
  window.show();
  panel->setFocus();
  EXPECT_EQ(panel->focusPolicy(), Qt::StrongFocus);

  struct Case {
    Qt::Key key;
    int dx, dy;  // 0, 0: no arrow, the key reaches the window
  };
  const std::vector<Case> cases = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0},
                                   {Qt::Key_Up, 0, -1},   {Qt::Key_Down, 0, 1},
                                   {Qt::Key_Home, 0, 0},  {Qt::Key_A, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QSignalSpy arrows(panel, &FocusPanel::Arrow);
    window.keys.clear();
    QTest::keyClick(panel, c.key);
    if (c.dx != 0 || c.dy != 0) {
      ASSERT_EQ(arrows.count(), 1);
      EXPECT_EQ(arrows.at(0).at(0).toInt(), c.dx);
      EXPECT_EQ(arrows.at(0).at(1).toInt(), c.dy);
      EXPECT_TRUE(window.keys.empty());
    } else {
      EXPECT_EQ(arrows.count(), 0);
      EXPECT_EQ(window.keys, std::vector<int>{c.key});
    }
  }
}

}  // namespace
