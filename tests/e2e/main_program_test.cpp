// The real program: started with a stack on the command line, it comes up,
// writes its settings file and keeps running until it is stopped.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ProgramPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/zerrow");
}

}  // namespace

TEST(Program, StartsWithAStackAndKeepsRunning) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  QTemporaryDir dir;
  const QString stack = dir.filePath(QStringLiteral("animals.zrc"));
  {
    QFile file(stack);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("General\r\nAnimals" + QByteArray(57, ' ') + "\r\ndog  \r\nle chien  \r\n");
  }
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(dir.path());
  program.start(ProgramPath(), {stack});
  ASSERT_TRUE(program.waitForStarted(5000));

  // The settings file is written as the main window loads, after the splash.
  const QString settings = dir.filePath(QStringLiteral("config/zerrow/ZRWSETUP.INI"));
  const bool written = QTest::qWaitFor([&] { return QFile::exists(settings); }, 10000);
  EXPECT_TRUE(written);
  // Still running a moment later.
  EXPECT_FALSE(program.waitForFinished(300));
  EXPECT_EQ(program.state(), QProcess::Running);
  program.kill();
  program.waitForFinished(5000);

  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("General"));
}
