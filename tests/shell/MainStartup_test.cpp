// The splash: what it shows, where, and the wait before the main window loads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "shell/frmStartup.h"
#include "support/TestApp.h"
#include "ui/ThreeD.h"

TEST(MainSplash, ShowsNameVersionAndNoticeCentred) {
  TestApp t;
  t.app.SplashDelayMs = 60000;  // stays up for the whole test
  t.app.ColorHighlight = 0x123456;
  frmStartup splash(t.app);
  splash.Start([] {});
  EXPECT_TRUE(splash.isVisible());
  EXPECT_NE(splash.findChild<SSPanel*>("sspBorder"), nullptr);
  EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Zerrow");
  EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "Version 5.50");
  EXPECT_TRUE(splash.findChild<QLabel*>("lblCopyright")->text().startsWith("Copyright"));
  EXPECT_FALSE(splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());
  const QRect screen = QApplication::primaryScreen()->geometry();
  EXPECT_EQ(splash.x(), (screen.width() - splash.width()) / 2);
  EXPECT_EQ(splash.y(), (screen.height() - splash.height()) / 2);
  // The colours of selected rows come from the palette.
  EXPECT_EQ(t.app.ColorHighlight,
            QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFF);
  // It cannot be closed while it waits.
  splash.close();
  EXPECT_TRUE(splash.isVisible());
}

TEST(MainSplash, LoadsTheMainWindowOnlyAfterTheWait) {
  TestApp t;
  t.app.SplashDelayMs = 150;
  frmStartup splash(t.app);
  bool loaded = false;
  bool busyWhileLoading = false;
  QElapsedTimer clock;
  qint64 loadedAfter = 0;
  clock.start();
  splash.Start([&] {
    loaded = true;
    loadedAfter = clock.elapsed();
    busyWhileLoading = QApplication::overrideCursor() != nullptr;
  });
  QApplication::processEvents();
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
  EXPECT_GE(loadedAfter, 150);
  EXPECT_TRUE(busyWhileLoading);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Waiting());
}
