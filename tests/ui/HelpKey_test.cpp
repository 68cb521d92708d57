// F1 opens the help of the active window.

#include "ui/HelpKey.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "support/TestApp.h"
#include "ui/Window.h"

namespace {

struct HelpKeyTest : ::testing::Test {
  HelpKeyTest() {
    t.app.Hooks.ShowHelp = [this](int context) { contexts.push_back(context); };
  }
  // A window with a text box that has the focus, shown and active.
  static void ShowWithFocus(QWidget& window, QLineEdit*& box) {
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }

  TestApp t;
  HelpKey helpKey{t.app};
  std::vector<int> contexts;
};

TEST_F(HelpKeyTest, OpensTheHelpItemOfTheActiveWindow) {
  QDialog dialog;
  auto* bar = new QMenuBar(&dialog);
  QAction* help = bar->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QObject::connect(help, &QAction::triggered, [this] { ShowHelp(t.app, 265); });
  QLineEdit* box = nullptr;
  ShowWithFocus(dialog, box);
  QTest::keyClick(box, Qt::Key_F1);
  EXPECT_EQ(contexts, std::vector<int>{265});
  // A combination with F1 is left to the box: it may be a Topic's key assignment.
  QTest::keyClick(box, Qt::Key_F1, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_F1, Qt::AltModifier);
  EXPECT_EQ(contexts, std::vector<int>{265});
  // A disabled Help item offers nothing.
  help->setEnabled(false);
  QTest::keyClick(box, Qt::Key_F1);
  EXPECT_EQ(contexts, std::vector<int>{265});
}

TEST_F(HelpKeyTest, AWindowWithAHelpMenuNamesItsOwnContext) {
  QWidget window;
  window.setProperty(kHelpContextProperty, 257);
  QLineEdit* box = nullptr;
  ShowWithFocus(window, box);
  QTest::keyClick(box, Qt::Key_F1);
  QTest::keyClick(&window, Qt::Key_F1);  // no control with the focus
  EXPECT_EQ(contexts, (std::vector<int>{257, 257}));
}

TEST_F(HelpKeyTest, AWindowWithoutHelpGetsNone) {
  QWidget window;
  QLineEdit* box = nullptr;
  ShowWithFocus(window, box);
  QTest::keyClick(box, Qt::Key_F1);
  EXPECT_TRUE(contexts.empty());
}

}  // namespace
