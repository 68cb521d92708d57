// One program for every stack opened: the real program started beside a
// running one hands its stack over and ends, without touching the settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <memory>

#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "support/TestApp.h"

namespace {

// The real program's place relative to this test's own binary in the build folder.
QString ProgramPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/zerrow");
}

// The folders a program of this test lives in: its own runtime folder
// (owner only, as the system makes it) and settings folder.
struct ProgramHome {
  explicit ProgramHome(const TestApp& t)
      : runtime(t.Path(QStringLiteral("run"))), config(t.Path(QStringLiteral("config"))) {
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(config + QStringLiteral("/zerrow"));
  }
  QString Settings() const { return config + QStringLiteral("/zerrow/ZRWSETUP.INI"); }
  // The socket the real program computes for these folders.
  QString Socket() const {
    // SocketPathFor depends on this process's environment, so the variable is switched to the
    // test's runtime folder for this one call and then put back.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    const QString path = SingleInstance::SocketPathFor(Settings());
    qputenv("XDG_RUNTIME_DIR", saved);
    return path;
  }
  QString runtime;
  QString config;
};

// The changed environment goes to the child alone, which keeps its socket and settings in the
// test's folders. The offscreen platform lets it run without a display. Returns without waiting
// for the start, so two programs can be set off almost together; a QProcess that is destroyed
// while running kills its program.
std::unique_ptr<QProcess> StartProgram(const ProgramHome& home, const QString& work,
                                       const QStringList& arguments) {
  auto program = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.runtime);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.config);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program->setProcessEnvironment(environment);
  program->setWorkingDirectory(work);
  program->start(ProgramPath(), arguments);
  return program;
}

// Waits with this program's event loop running, so that it answers meanwhile.
bool Ended(QProcess& program, int ms = 15000) {
  // Gives false when the time runs out, so a test can also use it to show that a program keeps
  // running.
  return QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, ms);
}

// Can also be called for a program that has already ended, as the test of two starts does.
void Stop(QProcess& program) {
  program.kill();
  program.waitForFinished(5000);
}

// Tells a living socket from a leftover file: connecting succeeds only when a process is
// listening. Nothing is sent, so no stack is handed over.
bool SomeoneListens(const QString& socketPath) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  return socket.waitForConnected(1000);
}

// The time is kept beside the bytes because a rewrite with the same content would change nothing
// else.
struct FileState {
  QByteArray bytes;
  qint64 modified = 0;  // nanoseconds
  bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& path) {
  struct stat info {};
  FileState state{TestApp::ReadBytes(path), 0};
  // If the file cannot be examined, the time stays 0.
  if (::stat(QFile::encodeName(path).constData(), &info) == 0)
    state.modified = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  return state;
}

QStringList ListedStacks(frmMain& window) {
  auto* list = window.findChild<QComboBox*>(QStringLiteral("cboStacks"));
  QStringList items;
  for (int i = 0; list && i < list->count(); ++i) items << list->itemText(i);
  return items;
}

}  // namespace

TEST(OneProgram, ASecondStartHandsItsStackToTheRunningProgramAndEnds) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  TestApp t;
  const ProgramHome home(t);
  // This test is the running program, over the settings file the real one reads.
  t.profile = std::make_unique<Profile>(home.Settings());
  t.app.Settings = t.profile.get();
  SingleInstance instance(home.Socket());
  // Nobody else uses this socket, so this process becomes the listener that the second start will
  // find.
  ASSERT_EQ(instance.Start(QString()), SingleInstance::Outcome::Listening);
  std::unique_ptr<frmMain> mainWindow;
  ::StartProgram(t.app, QString(), mainWindow);
  AcceptHandedStacks(instance, mainWindow);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow && mainWindow->isVisible(); }, 5000));
  // Minimized on purpose: the check further down that it no longer is shows that a handed stack
  // brings the window back.
  mainWindow->showMinimized();
  ASSERT_EQ(ListedStacks(*mainWindow), QStringList{QStringLiteral("None")});

  // A stack named relative to the second start's own folder.
  const QString elsewhere = t.Path(QStringLiteral("elsewhere"));
  QDir().mkpath(elsewhere);
  {
    QFile file(elsewhere + QStringLiteral("/animals.zrc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Animals" and 57 blanks make the 64 characters of the description line.
    file.write("General\r\nAnimals" + QByteArray(57, ' ') + "\r\ndog  \r\nle chien  \r\n");
  }
  // Taken after this program has started, so that its own first writes do not count as a change
  // made by the second start.
  const FileState settingsBefore = StateOf(home.Settings());
  const QStringList configBefore =
      QDir(home.config + QStringLiteral("/zerrow")).entryList(QDir::Files);
  // Comparing with an empty file would prove little, so there must be settings to compare.
  ASSERT_FALSE(settingsBefore.bytes.isEmpty());

  QElapsedTimer timer;
  timer.start();
  // The name has neither folder nor extension: the second start's working folder gives the one,
  // and ".zrc" has to be added for the file to be found.
  const auto second = StartProgram(home, elsewhere, {QStringLiteral("animals")});
  ASSERT_TRUE(Ended(*second)) << "the second start kept running";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  // Without its splash's two seconds, and without reading the settings.
  EXPECT_LT(timer.elapsed(), 10000);

  ASSERT_TRUE(QTest::qWaitFor([&] { return ListedStacks(*mainWindow).contains("Animals"); }, 5000))
      << ListedStacks(*mainWindow).join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(t.app.Stacks[t.app.CurrentStack].TrimmedName(), QStringLiteral("Animals"));
  // The folder is the second start's, so the relative name was resolved there and not against this
  // program's own folder.
  EXPECT_EQ(t.app.StackFileName, elsewhere + QLatin1Char('/'));
  EXPECT_FALSE(mainWindow->windowState() & Qt::WindowMinimized);

  EXPECT_TRUE(StateOf(home.Settings()) == settingsBefore) << "the second start wrote the settings";
  // The list of files catches one that was added or removed beside the settings file, which the
  // comparison above would miss.
  EXPECT_EQ(QDir(home.config + QStringLiteral("/zerrow")).entryList(QDir::Files), configBefore);
}

TEST(OneProgram, TwoStartsAtTheSameMomentEndWithOneProgram) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  TestApp t;
  const ProgramHome home(t);
  t.WriteFile(QStringLiteral("a.zrc"), "General\r\nA\r\none  \r\nun  \r\n");
  t.WriteFile(QStringLiteral("b.zrc"), "General\r\nB\r\ntwo  \r\ndeux  \r\n");
  const auto first = StartProgram(home, t.dir.path(), {QStringLiteral("a.zrc")});
  const auto second = StartProgram(home, t.dir.path(), {QStringLiteral("b.zrc")});

  // Either program may win, so the wait is for whichever ends first.
  const bool oneEnded = QTest::qWaitFor(
      [&] {
        return first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning;
      },
      15000);
  EXPECT_TRUE(oneEnded);
  QProcess& ended = first->state() == QProcess::NotRunning ? *first : *second;
  // The other of the two. Had both ended, `ended` would be the first and this the second, and the
  // next wait on it would report that.
  QProcess& running = &ended == first.get() ? *second : *first;
  EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(ended.exitCode(), 0);
  EXPECT_FALSE(Ended(running, 1000)) << "both ended";
  // Still running is not enough: the one left must also be listening, or later starts could not
  // reach it.
  EXPECT_TRUE(SomeoneListens(home.Socket()));
  Stop(running);
  Stop(ended);
}

TEST(OneProgram, ACrashedProgramsSocketIsTakenOverByTheNextStart) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << ProgramPath().toStdString();
  TestApp t;
  const ProgramHome home(t);
  t.WriteFile(QStringLiteral("a.zrc"), "General\r\nA\r\none  \r\nun  \r\n");
  // All three starts below share these folders and so compute this same path.
  const QString socket = home.Socket();

  const auto crashed = StartProgram(home, t.dir.path(), {});
  // The socket file is the sign that the program has come far enough to be killed as a running
  // one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000));
  crashed->kill();  // SIGKILL: the socket file stays behind
  ASSERT_TRUE(crashed->waitForFinished(5000));
  ASSERT_TRUE(QFileInfo::exists(socket));
  // With the check before it, this sets the scene: the file is there, but nobody answers. A start
  // that went by the file's existence would take the dead program for a running one.
  ASSERT_FALSE(SomeoneListens(socket));

  const auto next = StartProgram(home, t.dir.path(), {QStringLiteral("a.zrc")});
  // Here the time must run out: an early end would mean that the start tried to hand its stack
  // over instead of taking the socket.
  EXPECT_FALSE(Ended(*next, 1500)) << "the next start ended: " << next->exitCode();
  ASSERT_TRUE(QTest::qWaitFor([&] { return SomeoneListens(socket); }, 5000));
  // And it is the program that later starts reach.
  const auto later = StartProgram(home, t.dir.path(), {QStringLiteral("a.zrc")});
  EXPECT_TRUE(Ended(*later));
  EXPECT_EQ(later->exitCode(), 0);
  // The later start ended with 0 while this one runs on, so it was a handover and not a second
  // takeover.
  EXPECT_EQ(next->state(), QProcess::Running);
  Stop(*next);
}
