// Hostile files named on the command line, each given to the whole program
// twice: in this process, where the message it shows is checked and a stack
// that loads is studied card by card with its sounds and pictures, and as
// the real program, which must reach its idle event loop, alive and without
// a sanitizer report. Either way it answers within a few seconds and changes
// no file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>
#include <map>
#include <random>

#include "ProgramSession.h"
#include "core/StackTable.h"
#include "platform/Sound.h"
#include "shell/frmMain.h"
#include "study/frmStepper.h"
#include "support/Unprivileged.h"

namespace {

// What a user may wait for an answer on a loaded machine, under the sanitizers too.
constexpr qint64 kFewSecondsMs = 5000;

// Answers every question as a cautious user does (No, Cancel, OK) and keeps them.
class CautiousUser : public Prompter {
 public:
  MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon, const QString&) override {
    prompts << prompt;
    switch (buttons) {
      case MsgButtons::YesNo:
      case MsgButtons::YesNoCancel: return MsgResult::No;
      case MsgButtons::OKCancel:
      case MsgButtons::RetryCancel: return MsgResult::Cancel;
      case MsgButtons::OK: break;
    }
    return MsgResult::OK;
  }
  QStringList prompts;
};

bool IsTopicQuestion(const QString& prompt) {
  return prompt.endsWith(QStringLiteral(" is not a configured Topic.  Add it?")) ||
         prompt.startsWith(QStringLiteral("No Topic for this file."));
}

QString Refusal(const QString& fileName) {
  return QStringLiteral("Error: File not found\nCan't load file: ") + fileName;
}

// Everything under `dir` but the settings: kind, size, link target, content
// and times, read without following links or opening anything but regular files.
std::map<QString, QString> Snapshot(const QString& dir) {
  std::map<QString, QString> entries;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = path.mid(dir.size());
    if (name.startsWith(QStringLiteral("/config")) || name.startsWith(QStringLiteral("/program")) ||
        name == QStringLiteral("/ZRWSETUP.INI"))
      continue;
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
    QString entry = QStringLiteral("%1 %2 %3 %4.%5")
                        .arg(st.st_mode, 0, 8)
                        .arg(st.st_size)
                        .arg(st.st_mtim.tv_sec)
                        .arg(st.st_mtim.tv_nsec)
                        .arg(st.st_ino);
    if (S_ISLNK(st.st_mode)) {
      entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    } else if (S_ISREG(st.st_mode)) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly))
        entry += QLatin1Char(' ') +
                 QString::fromLatin1(
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    entries[name] = entry;
  }
  return entries;
}

QByteArray Description(const char* text) { return QByteArray(text).leftJustified(64, ' '); }

QByteArray Stack(const QList<QByteArray>& sides) {
  QByteArray bytes = "General\r\n" + Description("Hostile") + "\r\n";
  for (const QByteArray& side : sides) bytes += side + "\r\n";
  return bytes;
}

// A RIFF WAVE header announcing ten hours of 16-bit mono at 44.1 kHz over a
// few frames of data.
QByteArray TenHourWav() {
  const quint32 dataBytes = 44100u * 2u * 36000u;
  auto le32 = [](quint32 v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
  };
  auto le16 = [](quint16 v) {
    const char b[2] = {char(v), char(v >> 8)};
    return QByteArray(b, 2);
  };
  return "RIFF" + le32(36 + dataBytes) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(44100) +
         le32(88200) + le16(2) + le16(16) + "data" + le32(dataBytes) + QByteArray(2048, '\x10');
}

// A GIF of 30000 x 30000 pixels whose few bytes of picture data leave the
// rest to the decoder.
QByteArray HugeGif() {
  QByteArray gif("GIF89a");
  gif += QByteArray::fromHex(
      "3075"
      "3075"
      "00"
      "00"
      "00");  // screen, no colour table
  gif += QByteArray::fromHex(
      "2c"
      "0000"
      "0000"
      "3075"
      "3075"
      "00");  // image descriptor
  gif += QByteArray::fromHex(
      "02"
      "02"
      "4c01"
      "00"
      "3b");  // clear, end; trailer
  return gif;
}

struct Input {
  QString commandLine;
  QString fileName;  // as the refusal names it
};

struct Hostile {
  const char* name;
  std::function<Input(TestApp&)> make;
  enum class Outcome { Refused, Loads, Either } outcome;
  int cards = 0;       // for Loads
  bool study = false;  // the loaded stack is studied card by card
  bool unprivileged = false;
};

Input File(TestApp& t, const QString& name, const QByteArray& bytes) {
  t.WriteFile(name, bytes);
  return {t.Path(name), name};
}

Input Special(TestApp& t, const QString& name, const std::function<int(const QByteArray&)>& make) {
  const QByteArray path = QFile::encodeName(t.Path(name));
  EXPECT_EQ(make(path), 0) << name.toStdString() << ": " << std::strerror(errno);
  return {t.Path(name), name};
}

const Hostile kInputs[] = {
    {"EmptyFile", [](TestApp& t) { return File(t, "empty.zrc", ""); }, Hostile::Outcome::Refused},
    {"RandomBytes",
     [](TestApp& t) {
       std::mt19937 rng(1414);
       QByteArray bytes(4096, 0);
       for (char& byte : bytes) byte = static_cast<char>(rng());
       return File(t, "random.zrc", bytes);
     },
     Hostile::Outcome::Either},
    {"Directory",
     [](TestApp& t) {
       return Special(t, "folder.zrc", [](const QByteArray& p) { return mkdir(p, 0755); });
     },
     Hostile::Outcome::Refused},
    {"Fifo",
     [](TestApp& t) {
       return Special(t, "pipe.zrc", [](const QByteArray& p) { return mkfifo(p, 0644); });
     },
     Hostile::Outcome::Refused},
    {"Device",
     [](TestApp& t) {
       return Special(t, "zero.zrc", [](const QByteArray& p) { return symlink("/dev/zero", p); });
     },
     Hostile::Outcome::Refused},
    {"SymlinkLoop",
     [](TestApp& t) {
       return Special(t, "loop.zrc", [](const QByteArray& p) { return symlink(p, p); });
     },
     Hostile::Outcome::Refused},
    {"UnreadableFile",
     [](TestApp& t) {
       const Input input = File(t, "locked.zrc", Stack({"front  ", "back  "}));
       EXPECT_TRUE(QFile::setPermissions(input.commandLine, QFileDevice::WriteOwner));
       return input;
     },
     Hostile::Outcome::Refused, 0, false, true},
    {"NulBytes",
     [](TestApp& t) {
       return File(t, "nul.zrc", Stack({QByteArray("a\0b  ", 5), QByteArray("\0\0  ", 4)}));
     },
     Hostile::Outcome::Loads, 1, true},
    {"BytesOutsideTheCodePage",
     [](TestApp& t) {
       return File(t, "codepage.zrc", Stack({"\x81\x8d\x8f\x90\x9d  ", "\xff\xfe\x80  "}));
     },
     Hostile::Outcome::Loads, 1, true},
    {"ThreeHundredAndOneCards",
     [](TestApp& t) {
       QList<QByteArray> sides;
       for (int card = 1; card <= 301; ++card)
         sides << "front " + QByteArray::number(card) + "  "
               << "back  ";
       return File(t, "many.zrc", Stack(sides));
     },
     Hostile::Outcome::Loads, 300},
    {"TenThousandCarets",
     [](TestApp& t) {
       return File(t, "carets.zrc", Stack({QByteArray(10000, '^'), "back  "}));
     },
     Hostile::Outcome::Loads, 1, true},
    {"MediaOutsideTheDirectory",
     [](TestApp& t) {
       return File(t, "outside.zrc",
                   Stack({"up ../../../etc/passwd.wav /etc/../bin/x.bmp", "back  /tmp/y.gif"}));
     },
     Hostile::Outcome::Loads, 1, true},
    {"WavHeaderClaimingTenHours",
     [](TestApp& t) {
       t.WriteFile("long.wav", TenHourWav());
       return File(t, "long.zrc", Stack({"ten hours long.wav ", "back long.wav "}));
     },
     Hostile::Outcome::Loads, 1, true},
    {"HugePicture",
     [](TestApp& t) {
       t.WriteFile("huge.gif", HugeGif());
       return File(t, "huge.zrc", Stack({"huge  huge.gif", "back  huge.gif"}));
     },
     Hostile::Outcome::Loads, 1, true},
};

// Works through every card of the study window; false if it did not end.
bool StudyEveryCard(ProgramSession& s, frmStepper& window) {
  for (int press = 0; press < 2 * kMaxCards + 2; ++press)
    if (!s.Answer(window)) return true;
  return false;
}

void InProcess(ProgramSession& s, const Hostile& row, const Input& input) {
  CautiousUser user;
  s.t.app.Prompts = &user;
  PulseSoundPlayer sound;  // returns at once without a sound server
  s.t.app.Sound = &sound;
  QElapsedTimer timer;
  timer.start();
  s.Start(input.commandLine);
  ASSERT_TRUE(s.Running());
  EXPECT_LT(timer.elapsed(), kFewSecondsMs) << "to load";

  const bool refused = user.prompts.contains(Refusal(input.fileName));
  for (const QString& prompt : user.prompts)
    EXPECT_TRUE(IsTopicQuestion(prompt) || prompt == Refusal(input.fileName))
        << "unexpected message: " << prompt.toStdString();
  if (row.outcome == Hostile::Outcome::Refused) {
    EXPECT_TRUE(refused) << "no refusal";
  } else if (row.outcome == Hostile::Outcome::Loads) {
    EXPECT_FALSE(refused) << "refused";
  }
  EXPECT_EQ(s.t.app.LastStack, refused ? -1 : 0);
  if (refused) {
    s.Exit();
    return;
  }

  const StackRecord& record = CurrentRecord(s.t.app);
  if (row.outcome == Hostile::Outcome::Loads) {
    EXPECT_EQ(record.CardCount, row.cards);
  }
  for (int card = 1; card <= record.CardCount; ++card)
    for (Side side : kSides) {
      const size_t c = static_cast<size_t>(card);
      EXPECT_LE(record.Text[c][side].size(), kMaxTextLength);
      // References name files in the stack's own folder only.
      for (const QString& path : {record.Sound[c][side], record.Picture[c][side]})
        EXPECT_TRUE(path.isEmpty() ||
                    (path.startsWith(s.t.Dir()) && !path.mid(s.t.Dir().size()).contains('/')))
            << path.toStdString();
    }
  if (row.study) {
    timer.restart();
    frmStepper* window = s.Study(StudyKind::Stepper);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(StudyEveryCard(s, *window));
    EXPECT_LT(timer.elapsed(), kFewSecondsMs) << "to study";
  }
  s.Exit();
}

// The number of the system call the process's main thread waits in, or -1.
long WaitingSyscall(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/syscall").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  bool ok = false;
  const long number = file.readAll().split(' ').value(0).trimmed().toLong(&ok);
  return ok ? number : -1;
}

bool WaitsForEvents(qint64 pid) {
  const long call = WaitingSyscall(pid);
#ifdef SYS_poll
  if (call == SYS_poll) return true;
#endif
  return call == SYS_ppoll;
}

// The built program copied into the test's own folder: a user the test drops
// to may be unable to reach the build tree (a checkout in root's home).
QString ProgramCopy(TestApp& t) {
  const QString built = QCoreApplication::applicationDirPath() + "/../src/app/zerrow";
  const QString copy = t.Path("program/zerrow");
  EXPECT_TRUE(QDir().mkpath(t.Path("program")));
  EXPECT_TRUE(QFile::copy(built, copy)) << built.toStdString();
  EXPECT_TRUE(QFile::setPermissions(
      copy, QFile::permissions(built) | QFileDevice::ExeOther | QFileDevice::ReadOther));
  return copy;
}

void RealProgram(TestApp& t, const QString& program, const Input& input) {
  const QString settings = t.Path("config/zerrow/ZRWSETUP.INI");
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", t.Path("config"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(t.dir.path());
  process.start(program, {input.commandLine});
  ASSERT_TRUE(process.waitForStarted(10000)) << program.toStdString();

  // Loaded, or showing its message: the settings are written, and the main
  // thread waits for events again and again. Past the splash's two seconds
  // the answer is due within a few more; a hang gets a much longer chance.
  QElapsedTimer timer;
  timer.start();
  int idle = 0;
  while (idle < 5 && timer.elapsed() < 2000 + 4 * kFewSecondsMs &&
         process.state() == QProcess::Running) {
    idle = QFile::exists(settings) && WaitsForEvents(process.processId()) ? idle + 1 : 0;
    process.waitForFinished(20);
  }
  const long waitingIn = WaitingSyscall(process.processId());
  const bool running = process.state() == QProcess::Running;
  process.kill();
  process.waitForFinished(10000);
  const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
  EXPECT_TRUE(running) << "the program ended: " << errors.toStdString();
  EXPECT_EQ(idle, 5) << "the program did not come back to its event loop (system call " << waitingIn
                     << ")";
  EXPECT_LT(timer.elapsed(), 2000 + kFewSecondsMs);
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
    EXPECT_FALSE(errors.contains(QLatin1String(report))) << errors.toStdString();
}

class HostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, GivesItsMessageOrLoadsAndChangesNoFile) {
  const Hostile& row = GetParam();
  ProgramSession s;
  const QString program = ProgramCopy(s.t);
  const auto run = [&] {
    const Input input = row.make(s.t);
    const auto before = Snapshot(s.t.dir.path());
    InProcess(s, row, input);
    RealProgram(s.t, program, input);
    EXPECT_EQ(Snapshot(s.t.dir.path()), before);
  };
  if (row.unprivileged)
    RunUnprivileged(s.t, run, ChildUses::Widgets);
  else
    run();
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInput, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<Hostile>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

}  // namespace
