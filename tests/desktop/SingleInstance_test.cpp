// The socket a running program listens on, and what a later start sends it:
// the request's bytes, and the program found, taken over or left alone.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

#include "shell/SingleInstance.h"

using handover::EncodeRequest;
using handover::RequestReader;
using State = RequestReader::State;
using Outcome = SingleInstance::Outcome;

namespace {

// A request read in pieces of `chunk` bytes (0: all at once).
RequestReader ReadInPieces(const QByteArray& bytes, qsizetype chunk) {
  RequestReader reader;
  // Zero needs its own branch: the loop below steps by `chunk` and would never move on from the
  // first byte.
  if (chunk == 0) {
    reader.Feed(bytes);
    return reader;
  }
  // mid() stops at the end of the bytes, so the last piece may be shorter: 11 bytes in pieces of 7
  // are fed as 7 and 4. Feeding goes on whatever state the reader has reached.
  for (qsizetype at = 0; at < bytes.size(); at += chunk) reader.Feed(bytes.mid(at, chunk));
  return reader;
}

// Start() of another program, run on a thread of its own while this one
// keeps answering on its event loop.
Outcome StartElsewhere(const QString& socketPath, const QString& path, int answerWaitMs = 5000) {
  // Only the flag is atomic. `outcome` is written before the flag is set and read after join(), so
  // the two threads never touch it at once.
  std::atomic<bool> done = false;
  Outcome outcome = Outcome::Alone;
  // Start() blocks its thread until it is answered or gives up, and a running instance of this
  // thread can answer only from the event loop. Called directly, it would wait for a reply that
  // its own waiting holds back. The instance is built inside the thread, so its Qt objects belong
  // there, and it is destroyed there before join() returns.
  std::thread other([&] {
    SingleInstance instance(socketPath);
    outcome = instance.Start(path, answerWaitMs);
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  other.join();
  return outcome;
}

// A socket file as a program that crashed leaves it: bound, nobody listening.
void LeaveStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  // Strictly less, so at least one of the zero bytes from the initialiser stays behind the name
  // and ends it.
  ASSERT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path));
  memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  // bind() creates the socket file. Without a listen() a later connect is refused, and close()
  // does not remove the file, which the last check confirms.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(path));
}

}  // namespace

TEST(HandOverRequest, ReadsBackWhatWasSent) {
  const QString paths[] = {
      QStringLiteral("/home/ann/french.zrc"),
      QStringLiteral("/home/ann/My Stacks/two words.ZRC"),
      QStringLiteral("/home/ann/\u00e9t\u00e9/caf\u00e9.zrc"),
      QStringLiteral("/tmp/\u65e5\u672c.zrc"),
      QString(),  // no stack: only the window to the front
  };
  for (const QString& path : paths) {
    for (const qsizetype chunk : {0, 1, 3}) {
      const RequestReader reader = ReadInPieces(EncodeRequest(path), chunk);
      EXPECT_EQ(reader.state(), State::Complete) << path.toStdString() << " chunk " << chunk;
      EXPECT_EQ(reader.Path(), path) << path.toStdString() << " chunk " << chunk;
    }
  }
}

TEST(HandOverRequest, RefusesWhatNoStartSends) {
  // The lengths are given because a QByteArray made from a plain literal stops at the first zero
  // byte: "french.zrc" is 10 characters and its ending zero the 11th.
  const struct {
    const char* what;
    QByteArray bytes;
    State state;
  } cases[] = {
      {"not ended yet", "/home/ann/french.zrc", State::Incomplete},
      {"a relative path", QByteArray("french.zrc\0", 11), State::Invalid},
      {"bytes after the end", QByteArray("/a.zrc\0/b.zrc\0", 14), State::Invalid},
      {"not UTF-8", QByteArray("/caf\xe9.zrc\0", 10), State::Invalid},
      {"endless, never ended", QByteArray(handover::kMaxRequestBytes, '/'), State::Invalid},
      {"too long, then ended", QByteArray(handover::kMaxRequestBytes, '/') + '\0', State::Invalid},
  };
  for (const auto& c : cases) {
    // Pieces of 7 split "/a.zrc\0/b.zrc\0" exactly behind the first zero. The reader has a whole
    // request by then and must still turn to Invalid when the next piece comes.
    for (const qsizetype chunk : {0, 7}) {
      const RequestReader reader = ReadInPieces(c.bytes, chunk);
      EXPECT_EQ(reader.state(), c.state) << c.what << " chunk " << chunk;
      if (c.state == State::Invalid) {
        EXPECT_TRUE(reader.Path().isEmpty()) << c.what;
      }
    }
  }
}

TEST(SocketPath, IsInTheRuntimeFolderAndOneForEachSettingsFile) {
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  const QString a =
      SingleInstance::SocketPathFor(QStringLiteral("/home/ann/.config/zerrow/ZRWSETUP.INI"));
  // Differs from the first path by a doubled slash alone, so it names the same file and must give
  // the same socket.
  const QString sameFile =
      SingleInstance::SocketPathFor(QStringLiteral("/home/ann/.config//zerrow/ZRWSETUP.INI"));
  const QString other =
      SingleInstance::SocketPathFor(QStringLiteral("/tmp/test/zerrow/ZRWSETUP.INI"));
  qputenv("XDG_RUNTIME_DIR", saved);

  EXPECT_TRUE(a.startsWith(runtime.path() + QStringLiteral("/zerrow-%1-").arg(getuid())))
      << a.toStdString();
  EXPECT_EQ(a, sameFile);
  EXPECT_NE(a, other);
  // Room left in a socket address for a long runtime folder.
  EXPECT_LT(QFileInfo(a).fileName().size(), 40);
}

// Every test gets a fixture of its own, and with it a new temporary folder, so no socket or lock
// of one test is met by another.
class SingleInstanceTest : public ::testing::Test {
 protected:
  QString SocketPath() const { return dir.filePath(QStringLiteral("zerrow-test")); }
  QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, TheFirstListensAndALaterOneHandsItsStackOver) {
  SingleInstance running(SocketPath());
  ASSERT_EQ(running.Start(QStringLiteral("/home/ann/first.zrc")), Outcome::Listening);
  // Only its user may connect.
  const QFileInfo socket(SocketPath());
  ASSERT_TRUE(socket.exists());
  EXPECT_FALSE(socket.permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

  QSignalSpy received(&running, &SingleInstance::StackReceived);
  EXPECT_EQ(StartElsewhere(SocketPath(), QStringLiteral("/home/ann/other stack.zrc")),
            Outcome::HandedOver);
  EXPECT_EQ(StartElsewhere(SocketPath(), QString()), Outcome::HandedOver);
  // The signal has to be out by the time the later start returns, since nothing runs the event
  // loop after that. The size is asserted because the lines below index into the list.
  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received[0][0].toString(), QStringLiteral("/home/ann/other stack.zrc"));
  EXPECT_EQ(received[1][0].toString(), QString());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedProgramIsTakenOver) {
  LeaveStaleSocket(SocketPath());
  SingleInstance running(SocketPath());
  // A socket cannot be bound to a path that exists, so listening here means the dead file was
  // cleared away first.
  ASSERT_EQ(running.Start(QString()), Outcome::Listening);
  QSignalSpy received(&running, &SingleInstance::StackReceived);
  EXPECT_EQ(StartElsewhere(SocketPath(), QStringLiteral("/a.zrc")), Outcome::HandedOver);
  EXPECT_EQ(received.size(), 1);
}

TEST_F(SingleInstanceTest, ALockLeftByACrashedStartIsTakenOver) {
  // The lock file of a process that has ended, in QLockFile's own form.
  QProcess ended;
  ended.start(QStringLiteral("true"));
  ASSERT_TRUE(ended.waitForFinished(5000));
  const qint64 deadPid = ended.processId() > 0 ? ended.processId() : 999999;
  {
    QFile lock(SocketPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Process id, program name and host name, one to a line. The host must be this machine's, as a
    // process id can be checked for life only where it was given out.
    lock.write(QByteArray::number(deadPid) + "\nzerrow\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
  }
  SingleInstance running(SocketPath());
  EXPECT_EQ(running.Start(QString(), 500), Outcome::Listening);
}

TEST_F(SingleInstanceTest, AProgramThatDoesNotAnswerKeepsItsSocket) {
  // Listens, takes the connection, never answers.
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(SocketPath()));
  // The connection itself succeeds, which tells this case from a stale socket. With no answer in
  // 300 ms the later start goes on alone and must not remove a socket somebody still listens on.
  EXPECT_EQ(StartElsewhere(SocketPath(), QStringLiteral("/a.zrc"), 300), Outcome::Alone);
  EXPECT_TRUE(silent.isListening());
  EXPECT_TRUE(QFileInfo::exists(SocketPath()));
}

TEST_F(SingleInstanceTest, WithoutAUsableFolderTheProgramGoesOnAlone) {
  // The folder "missing" is never created, so no file can be made at this path.
  SingleInstance instance(dir.filePath(QStringLiteral("missing/zerrow-test")));
  EXPECT_EQ(instance.Start(QStringLiteral("/a.zrc"), 300), Outcome::Alone);
}

TEST_F(SingleInstanceTest, ClosingTheProgramRemovesItsSocket) {
  {
    SingleInstance running(SocketPath());
    ASSERT_EQ(running.Start(QString()), Outcome::Listening);
  }
  // The inner scope has ended and the destructor has run. The second start shows that nothing left
  // behind hinders a new program on the same path.
  EXPECT_FALSE(QFileInfo::exists(SocketPath()));
  SingleInstance next(SocketPath());
  EXPECT_EQ(next.Start(QString()), Outcome::Listening);
}
