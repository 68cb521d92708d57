// Each user action on the Topics is one replacement of the settings file: a
// program killed in between finds the old file or the new, never a Topic
// listed without its section or listed twice.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <functional>

#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "support/TestApp.h"
#include "support/TopicFixtures.h"

namespace {

// Counts the times a file of the folder is replaced by a rename over it.
class Replacements {
 public:
  // Only renames that happen after the watch is added are seen, so the object has to be made once
  // the starting file is in place. IN_MOVED_TO reports a file renamed into the folder; a file
  // written in place is not counted. IN_NONBLOCK lets Count() return when no events are left
  // instead of waiting for one.
  Replacements(const QString& dir, QString name)
      : name_(std::move(name)), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_MOVED_TO), 0);
  }
  ~Replacements() { close(fd_); }
  int Count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        // A rename to another name in the folder is skipped, and so is an event that carries no
        // name (len 0).
        if (event->len > 0 && QFile::decodeName(event->name) == name_) ++count_;
        // The name follows the fixed part of the event and len includes its padding, so this step
        // lands on the next event in the buffer.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  QString name_;
  int fd_;
  // Never reset: Count() returns the total since construction, not since the last call.
  int count_ = 0;
};

TEST(SettingsWrites, EachTopicActionReplacesTheFileOnce) {
  KeyAssignmentList keys{};
  // Entry 0 stays empty, as keys are numbered from 1. Each key is stored as four characters, so 30
  // keys give the 120 characters checked below.
  for (size_t i = 1; i <= 30; ++i)
    keys[i] = {QChar(u'3'), QChar(u'2'), QChar(char16_t(0x40 + i)), QChar(char16_t(0xC0 + i))};
  const struct {
    const char* what;
    QByteArray before;
    std::function<qint16(AppState&)> action;
    std::function<void(const Profile&)> check;
  } cases[] = {
      {"adding a Topic with its fonts and keys", kFiveTopics,
       [&](AppState& app) { return SaveTopicKeys(app, "Latin", keys, 30); },
       [](const Profile& p) {
         EXPECT_EQ(p.GetString("TOPICS", "5", "", 21), "Latin");
         EXPECT_EQ(p.GetString("Latin", "FRONTFONT", "", 51), "Arial");
         EXPECT_EQ(p.GetString("Latin", "KEYS", "", 121).size(), 120);
       }},
      {"deleting the second of five Topics", kFiveTopics,
       [](AppState& app) { return DeleteTopicEntry(app, 1); },
       [](const Profile& p) {
         // Index 1 is the second Topic because the index starts at 0. The Topics after it move up:
         // Verbs goes from 4 to 3, and 4 is no longer there, so the default "-" comes back.
         EXPECT_EQ(p.Sections(), (QStringList{"TOPICS", "General", "Art", "French", "Verbs"}));
         EXPECT_EQ(p.GetString("TOPICS", "3", "", 21), "Verbs");
         EXPECT_EQ(p.GetString("TOPICS", "4", "-", 21), "-");
       }},
      {"saving a Topic's fonts", kFiveTopics,
       [](AppState& app) { return SaveTopicFonts(app, "Art", "DejaVu Sans", 12, "Arial", 14); },
       [](const Profile& p) { EXPECT_EQ(p.GetString("Art", "BACKSIZE", "", 9), "14"); }},
      {"the first start", QByteArray(),
       [](AppState& app) {
         // No file exists yet in this case, so the one replacement counted is the new file being
         // renamed into place.
         EnsureSettingsFile(app);
         return qint16(0);
       },
       [](const Profile& p) { EXPECT_EQ(p.GetString("General", "BACKSIZE", "", 9), "8.25"); }},
      {"a Topic without fonts made current", kFiveTopics + "[Bare]\r\nKEYS=13Ea\r\n",
       [](AppState& app) {
         // Loading also writes here: Bare has keys but no fonts, and the default fonts must reach
         // its section in a single replacement.
         LoadTopicSettings(app, "Bare");
         return qint16(0);
       },
       [](const Profile& p) {
         EXPECT_EQ(p.GetString("Bare", "FRONTFONT", "", 51), "MS Sans Serif");
         EXPECT_EQ(p.GetString("Bare", "BACKSIZE", "", 9), "8.25");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    if (!c.before.isEmpty()) {
      t.WriteFile("ZRWSETUP.INI", c.before);
      LoadTopicMenu(t.app);
      mnuTopicName_Click(t.app, 1);
    }
    // Made after the setup, so that writing the starting file and choosing a Topic do not add to
    // the count.
    Replacements replaced(t.dir.path(), "ZRWSETUP.INI");
    ASSERT_EQ(c.action(t.app), 0);
    EXPECT_EQ(replaced.Count(), 1);
    c.check(*t.profile);
  }
}

// A batch that cannot be written, or holds a change no line can keep,
// changes nothing at all.
TEST(SettingsWrites, ABatchIsWrittenWholeOrNotAtAll) {
  TestApp t;
  const QString path = t.WriteFile("ZRWSETUP.INI", kFiveTopics);
  ProfileBatch refused;
  refused.RemoveSection("Art");
  refused.WriteString("TOPICS", "2", "French");
  // The line break in the value would start a new line, here a section [x], so the batch is
  // refused with 64. The two valid changes before it must not reach the file either.
  refused.WriteString("French", "KEYS", "13E\r\n[x]");
  EXPECT_EQ(t.profile->Apply(refused), 64);
  EXPECT_EQ(TestApp::ReadBytes(path), kFiveTopics);

  // Later changes see the earlier ones of the same batch.
  ProfileBatch batch;
  // Section names match whatever their case, so these three changes meet in one section, spelled
  // as first written. A is added and removed again, which leaves only B=2.
  batch.WriteString("New", "A", "1");
  batch.WriteString("new", "B", "2");
  batch.RemoveKey("NEW", "A");
  batch.RemoveSection("Verbs");
  // An empty value takes the whole line out, rather than leaving "4=" behind.
  batch.WriteString("TOPICS", "4", "");
  ASSERT_EQ(t.profile->Apply(batch), 0);
  // Compared byte for byte, so the untouched sections must keep their exact text and order; the
  // new section goes at the end.
  EXPECT_EQ(TestApp::ReadBytes(path),
            QByteArray(kFiveTopics)
                    .replace("4=Verbs\r\n", "")
                    .replace("[Verbs]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 14\r\nBACKFONT=Arial\r\n"
                             "BACKSIZE= 14\r\n",
                             "") +
                "[New]\r\nB=2\r\n");
}

}  // namespace
