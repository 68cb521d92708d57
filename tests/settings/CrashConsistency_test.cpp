// A save is never half done. A child process saves a 300-card stack over the
// old one (whole, or header first and the cards through the open writer, as
// the edit window does), rewrites a Topic's fonts and keys, adds a Topic and
// deletes it again, round after round, and is killed with SIGKILL at random
// moments. After every kill the stack file is byte for byte the old or the
// new one and loads, the settings file is one that a whole number of those
// actions made (a Topic listed with its section, or neither), and nothing
// the writers left behind is named like a stack.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/TestApp.h"

namespace {

constexpr int kKills = 300;
constexpr unsigned kSeed = 1409;
const QString kStackFile = QStringLiteral("cards.zrc");
const QString kSettingsFile = QStringLiteral("ZRWSETUP.INI");
const QString kTopic = QStringLiteral("French");
const QString kAddedTopic = QStringLiteral("Latin");
constexpr char kStackSaved = 's';
constexpr char kTopicSaved = 't';

// The overwrite question is answered as the edit window's user does.
class AnswerOK : public Prompter {
 public:
  MsgResult Ask(const QString&, MsgButtons, MsgIcon, const QString&) override {
    return MsgResult::OK;
  }
};

struct Fonts {
  QString front;
  float frontSize;
  QString back;
  float backSize;
};
const std::array<Fonts, 2> kFonts{Fonts{"Times New Roman", 12.5f, "Arial", 10.0f},
                                  Fonts{"DejaVu Sans", 9.75f, "Courier New", 14.0f}};

KeyAssignmentList Keys(int version) {
  KeyAssignmentList keys{};
  for (int i = 1; i <= 30; ++i) {
    const char16_t character = static_cast<char16_t>(0xC0 + (i + 7 * version) % 60);
    keys[static_cast<size_t>(i)] = {QChar(u'1' + i % 3), QChar(u'1' + (i + version) % 7),
                                    QChar(u'A' + i % 26), QChar(character)};
  }
  return keys;
}
int KeyCount(int version) { return version == 0 ? 30 : 17; }

// Version `version` of the stack: 300 cards whose texts hold line breaks,
// carets and blanks, some with a sound and a picture; the two versions
// differ in every card and in length.
void FillStack(StackRecord& record, int version, const QString& dir) {
  record.CardCount = kMaxCards;
  for (size_t card = 1; card <= kMaxCards; ++card) {
    const QString n = QString::number(card);
    record.Text[card][Side::Front] = version == 0
                                         ? QStringLiteral("le mot ") + n
                                         : QStringLiteral("la phrase^ numéro ") + n + "\r\nsuite";
    record.Text[card][Side::Back] =
        version == 0 ? QStringLiteral("the word ") + n : QStringLiteral("a sentence, ") + n;
    record.Sound[card][SideAtIndex(version)] = card % 5 == 0 ? dir + "say" + n + ".wav" : QString();
    record.Picture[card][OtherSide(SideAtIndex(version))] =
        card % 7 == 0 ? dir + "show" + n + ".gif" : QString();
  }
}

// What the child and the references share: the settings file in `dir`, the
// Topic current, and both versions of the stack in entries 0 and 1.
struct Saver {
  explicit Saver(const QString& directory)
      : dir(directory + QLatin1Char('/')), profile(dir + kSettingsFile) {
    app.Settings = &profile;
    app.Prompts = &prompts;
    EnsureSettingsFile(app);
    profile.WriteString(kTopicsSection, QStringLiteral("1"), kTopic);
    LoadTopicMenu(app);
    app.CurrentTopic = 1;
    InitStackTable(app);
    for (int version = 0; version < 2; ++version) {
      AddStackEntry(app);
      FillStack(CurrentRecord(app), version, dir);
      CurrentRecord(app).Description =
          FixedLength(QStringLiteral("Killed while saving"), kDescriptionLength);
    }
  }

  // One round: the stack, then the Topic's fonts and keys; `progress` gets
  // a byte after each. 0, or the code of the first failure.
  qint16 Round(int version, bool headerFirst, int progress = -1) {
    qint16 error = SaveStackVersion(version, headerFirst);
    Report(progress, kStackSaved);
    if (error != 0) return error;
    const Fonts& f = kFonts[static_cast<size_t>(version)];
    error = SaveTopicFonts(app, kTopic, f.front, f.frontSize, f.back, f.backSize);
    if (error == 0) error = SaveTopicKeys(app, kTopic, Keys(version), KeyCount(version));
    if (error == 0) error = AddTopic();
    if (error == 0) error = DeleteTopicEntry(app, 2);
    app.CurrentTopic = 1;
    Report(progress, kTopicSaved);
    return error;
  }

  // As the key assignment dialog adds a Topic: its list entry, fonts and keys.
  qint16 AddTopic() {
    const qint16 error = SaveTopicKeys(app, kAddedTopic, Keys(0), 3);
    LoadTopicMenu(app);
    return error != 0 ? error : app.TopicCount == 2 ? qint16(0) : qint16(1);
  }

  qint16 SaveStackVersion(int version, bool headerFirst) {
    app.CurrentStack = static_cast<qint16>(version);
    const StackRecord& record = CurrentRecord(app);
    const QString topicLine = StackTopicLine(app, record);
    if (!headerFirst) return SaveStack(record, topicLine, dir + kStackFile);
    qint16 error = 0;
    // As the edit window saves: the header first, then the cards into the open file.
    std::unique_ptr<StackFileWriter> writer =
        StartStackFile(record, topicLine, dir + kStackFile, error);
    for (size_t card = 1; card <= kMaxCards && error == 0; ++card)
      for (Side side : kSides) {
        if (error != 0) break;
        error = writer->WriteLine(EncodeCardLine(record.Text[card][side], record.Sound[card][side],
                                                 record.Picture[card][side]));
      }
    if (error == 0) error = writer->Commit();
    return error;
  }

  static void Report(int progress, char what) {
    if (progress >= 0 && write(progress, &what, 1) != 1) _exit(99);
  }

  QString dir;
  Profile profile;
  AnswerOK prompts;
  AppState app;
};

// In the child: rounds until killed, alternating the versions and both ways
// of saving.
[[noreturn]] void SaveUntilKilled(Saver& saver, int first, bool headerFirst, int progress) {
  for (int round = 0;; ++round) {
    const qint16 error =
        saver.Round((first + round) % 2, headerFirst != (round % 2 == 1), progress);
    if (error != 0) _exit(100 + error % 100);
  }
}

// Reads the child's progress until it has finished `rounds` rounds, or to
// the end once it is gone (`rounds` < 0). The last byte read, 0 for none;
// false in `ok` when the child ended or went quiet first.
char ReadProgress(int fd, int rounds, bool& ok) {
  char last = 0;
  ok = true;
  for (int seen = 0; rounds < 0 || seen < rounds;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 30000);
    if (ready < 0 && errno == EINTR) continue;
    char bytes[64];
    const ssize_t n = ready > 0 ? read(fd, bytes, sizeof bytes) : -1;
    if (n <= 0) {
      ok = rounds < 0 && n == 0;
      return last;
    }
    seen += static_cast<int>(std::count(bytes, bytes + n, kTopicSaved));
    last = bytes[n - 1];
  }
  return last;
}

// What a kill may leave: the two stack files, and every settings file that
// whole actions make: the fonts of one version, the keys of one, the added
// Topic there or not.
struct References {
  std::array<QByteArray, 2> stack;
  QList<QByteArray> settings;
};

// Checks the directory after a kill; returns the version the stack holds
// (-1 when neither). Leftovers of the writers are counted and removed.
int CheckAfterKill(Saver& saver, const References& ref, int& leftovers) {
  const QString dir = saver.dir;
  const QByteArray stack = TestApp::ReadBytes(dir + kStackFile);
  const int version = stack == ref.stack[0] ? 0 : stack == ref.stack[1] ? 1 : -1;
  EXPECT_GE(version, 0) << "the stack file is neither version (" << stack.size() << " bytes)";
  if (version >= 0) {
    const StackFileContents read = LoadStackFile(dir, kStackFile, kReadWholeStack);
    EXPECT_EQ(read.error, 0);
    const StackRecord& loaded = read.record;
    const StackRecord& saved = saver.app.Stacks[static_cast<size_t>(version)];
    EXPECT_EQ(loaded.CardCount, kMaxCards);
    // A side without sound and picture reads back with the two blanks of its line.
    bool same = true;
    for (size_t card = 1; card <= kMaxCards; ++card)
      for (Side side : kSides)
        same = same && TrimRight(loaded.Text[card][side]) == saved.Text[card][side] &&
               loaded.Sound[card][side] == saved.Sound[card][side] &&
               loaded.Picture[card][side] == saved.Picture[card][side];
    EXPECT_TRUE(same) << "the stack read back differs from version " << version;
  }

  const QByteArray settings = TestApp::ReadBytes(dir + kSettingsFile);
  EXPECT_TRUE(ref.settings.contains(settings))
      << "the settings file is none that whole actions make:\n"
      << settings.toStdString();
  // The Topic's fonts and keys load, each as one of the versions wrote it.
  Profile copy(dir + QStringLiteral("copy/") + kSettingsFile);
  QDir().mkpath(dir + QStringLiteral("copy"));
  QFile::remove(copy.Path());
  QFile::copy(dir + kSettingsFile, copy.Path());
  AppState topic;
  topic.Settings = &copy;
  LoadTopicSettings(topic, kTopic);
  const auto either = [](auto value, auto first, auto second) {
    return value == first || value == second;
  };
  EXPECT_TRUE(either(topic.FrontFontName, kFonts[0].front, kFonts[1].front));
  EXPECT_TRUE(either(topic.FrontFontSize, kFonts[0].frontSize, kFonts[1].frontSize));
  EXPECT_TRUE(either(topic.BackFontName, kFonts[0].back, kFonts[1].back));
  EXPECT_TRUE(either(topic.BackFontSize, kFonts[0].backSize, kFonts[1].backSize));
  EXPECT_TRUE(either(topic.KeyCount, KeyCount(0), KeyCount(1)));
  const size_t keys = static_cast<size_t>(topic.KeyCount) + 1;
  EXPECT_TRUE(std::equal(topic.KeyList.begin() + 1, topic.KeyList.begin() + keys,
                         Keys(topic.KeyCount == KeyCount(0) ? 0 : 1).begin() + 1));

  const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name == kStackFile || name == kSettingsFile) continue;
    EXPECT_FALSE(QDir::match(QStringList{QStringLiteral("*.zr?")}, name)) << name.toStdString();
    EXPECT_FALSE(name.contains(QStringLiteral(".zrs"), Qt::CaseInsensitive)) << name.toStdString();
    QFile::remove(dir + name);
    ++leftovers;
  }
  return version;
}

TEST(CrashConsistency, KilledSavesLeaveTheOldOrTheNewFile) {
  TestApp t;
  Saver saver(t.dir.path());
  // The starting files and the two versions of each, written by the same code.
  QTemporaryDir scratch;
  Saver reference(scratch.path());
  References ref;
  qint64 roundNs = 0;
  for (int version = 0; version < 2; ++version) {
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(reference.Round(version, version == 1), 0);
    roundNs = qMax(roundNs, timer.nsecsElapsed());
    ref.stack[static_cast<size_t>(version)] = TestApp::ReadBytes(reference.dir + kStackFile);
  }
  for (int fonts = 0; fonts < 2; ++fonts) {
    for (int keys = 0; keys < 2; ++keys) {
      QTemporaryDir states;
      Saver state(states.path());
      ASSERT_EQ(state.Round(fonts, false), 0);
      ASSERT_EQ(SaveTopicKeys(state.app, kTopic, Keys(keys), KeyCount(keys)), 0);
      ref.settings << TestApp::ReadBytes(state.dir + kSettingsFile);
      ASSERT_EQ(state.AddTopic(), 0);
      ref.settings << TestApp::ReadBytes(state.dir + kSettingsFile);
    }
  }
  ASSERT_NE(ref.stack[0], ref.stack[1]);
  ASSERT_EQ(saver.Round(0, false), 0);
  ASSERT_EQ(TestApp::ReadBytes(saver.dir + kStackFile), ref.stack[0]);

  std::mt19937 rng(kSeed);
  // A kill lands after zero or one whole rounds, then anywhere within the next.
  std::uniform_int_distribution<int> rounds(0, 1);
  std::uniform_int_distribution<qint64> delayNs(0, roundNs + roundNs / 2);
  int version = 0;
  int leftovers = 0;
  std::array<int, 2> seen{};
  std::array<int, 2> during{};
  // The child has this thread only: with others running, one of them could
  // hold a lock the child then waits for.
  QThreadPool::globalInstance()->waitForDone();
  ASSERT_EQ(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
      1);
  std::cout.flush();
  std::fflush(nullptr);
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    const int before = rounds(rng);
    const qint64 delay = delayNs(rng);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0) << std::strerror(errno);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(saver, 1 - version, kill % 2 == 1, fds[1]);
    }
    close(fds[1]);
    bool reached = false;
    char last = ReadProgress(fds[0], before, reached);
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    bool drained = false;
    if (const char after = ReadProgress(fds[0], -1, drained)) last = after;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended by itself with status " << WEXITSTATUS(status);
    ASSERT_TRUE(reached && drained) << "the saving child went quiet";
    ++during[last == kStackSaved ? 1 : 0];
    version = CheckAfterKill(saver, ref, leftovers);
    ASSERT_GE(version, 0) << "after kill " << kill;
    ++seen[static_cast<size_t>(version)];
  }
  std::cout << kKills << " kills: " << during[0] << " while saving the stack, " << during[1]
            << " while writing the Topic; the stack left at version 0 " << seen[0]
            << " times, at version 1 " << seen[1] << " times; " << leftovers
            << " temporary files left behind\n";
}

}  // namespace
