// The real program: started with a stack on the command line, it comes up,
// writes its settings file and keeps running until it is stopped; started
// over a settings file it cannot read, it still comes up and leaves it alone;
// started beside what killed saves of its settings file left, it removes them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString ProgramPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/zerrow");
}

// Starts the program with its settings under `config` and its working directory `work`.
// `platform` is the window system it draws on.
std::unique_ptr<QProcess> Start(const QString& config, const QString& work,
                                const QStringList& arguments,
                                const QString& platform = QStringLiteral("offscreen")) {
  auto program = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  // The minimal window system saves every paint of a window as an image in
  // the working directory: what a user would have seen, in order.
  environment.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
  program->setProcessEnvironment(environment);
  program->setWorkingDirectory(work);
  program->setProcessChannelMode(QProcess::ForwardedOutputChannel);
  program->setStandardErrorFile(QProcess::nullDevice());
  program->start(ProgramPath(), arguments);
  return program;
}

void Stop(QProcess& program) {
  program.kill();
  program.waitForFinished(5000);
}

// The sizes of the windows painted so far, one per paint, oldest first.
QList<QSize> PaintedWindows(const QString& work) {
  QList<QSize> sizes;
  const QStringList images =
      QDir(work).entryList({QStringLiteral("output*.png")}, QDir::Files, QDir::Name);
  for (const QString& image : images) {
    const QSize size = QImageReader(QDir(work).filePath(image)).size();
    if (size.isValid()) sizes << size;
  }
  return sizes;
}

const QString kMinimal = QStringLiteral("minimal:enable_fonts");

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
  const auto program = Start(dir.filePath(QStringLiteral("config")), dir.path(), {stack});
  ASSERT_TRUE(program->waitForStarted(5000));

  // The settings file is written as the main window loads, after the splash.
  const QString settings = dir.filePath(QStringLiteral("config/zerrow/ZRWSETUP.INI"));
  const bool written = QTest::qWaitFor([&] { return QFile::exists(settings); }, 10000);
  EXPECT_TRUE(written);
  // Still running a moment later.
  EXPECT_FALSE(program->waitForFinished(300));
  EXPECT_EQ(program->state(), QProcess::Running);
  Stop(*program);

  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("General"));
}

// A pipe as the settings file kept the program waiting in open() for good,
// and a link to /dev/zero made it read until memory ran out. Now the main
// window comes up on the default settings, a message says why, and the file
// stays what it was.
TEST(Program, ComesUpOverASettingsFileItCannotRead) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  QTemporaryDir dir;

  // A first start as it should be: the main window is the last window painted.
  const QString normalWork = dir.filePath(QStringLiteral("normal"));
  ASSERT_TRUE(QDir().mkpath(normalWork));
  const QString normalConfig = dir.filePath(QStringLiteral("normal-config"));
  QSize mainWindow;
  {
    const auto program = Start(normalConfig, normalWork, {}, kMinimal);
    ASSERT_TRUE(program->waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(normalConfig + QStringLiteral("/zerrow/ZRWSETUP.INI")); },
        15000));
    // Painted, and nothing more to paint.
    qsizetype painted = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const qsizetype now = PaintedWindows(normalWork).size();
          const bool still = now > 1 && now == painted;
          painted = now;
          return still;
        },
        15000));
    mainWindow = PaintedWindows(normalWork).last();
    Stop(*program);
  }
  ASSERT_TRUE(mainWindow.isValid());

  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"pipe",
       [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
      {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString config = dir.filePath(name + QStringLiteral("-config"));
    const QString work = dir.filePath(name);
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/zerrow")));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString settings = config + QStringLiteral("/zerrow/ZRWSETUP.INI");
    ASSERT_TRUE(c.make(settings));
    const QFileInfo before(settings);

    const auto program = Start(config, work, {}, kMinimal);
    ASSERT_TRUE(program->waitForStarted(5000));
    // The main window is painted, then the message over it.
    const bool cameUp = QTest::qWaitFor(
        [&] {
          const QList<QSize> painted = PaintedWindows(work);
          const qsizetype main = painted.indexOf(mainWindow);
          return main >= 0 && painted.last() != mainWindow;
        },
        15000);
    EXPECT_TRUE(cameUp);
    EXPECT_EQ(program->state(), QProcess::Running);
    Stop(*program);

    const QFileInfo after(settings);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(QDir(config + QStringLiteral("/zerrow"))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ZRWSETUP.INI")});
  }
}

// Saves killed between writing and renaming leave complete copies beside the
// settings file; the next start removes them and leaves the file itself, and
// a copy the user made, as they were.
TEST(Program, StartingRemovesWhatKilledSavesOfItsSettingsLeft) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("config/zerrow"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray settings =
      "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n[General]\r\nFRONTFONT=MS Sans Serif\r\n"
      "FRONTSIZE= 8.25\r\nBACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n";
  const QStringList leftovers{"ZRWSETUP.INI.zrw~Ab3dE9", "ZRWSETUP.INI.zrw~000000",
                              "ZRWSETUP.INI.KqzWpL"};
  const QStringList kept{"ZRWSETUP.INI", "ZRWSETUP.INI.backup"};
  const QStringList all = leftovers + kept;
  for (const QString& name : all) {
    QFile file(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
  }
  const auto program = Start(dir.filePath(QStringLiteral("config")), dir.path(), {});
  ASSERT_TRUE(program->waitForStarted(5000));
  const bool swept =
      QTest::qWaitFor([&] { return QDir(folder).entryList(QDir::Files) == kept; }, 15000);
  EXPECT_TRUE(swept) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
  EXPECT_EQ(program->state(), QProcess::Running);
  Stop(*program);
  QFile file(folder + QStringLiteral("/ZRWSETUP.INI"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), settings);
}
