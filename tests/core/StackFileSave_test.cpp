// Writing card stack files: the whole stack, the edit window's open file, failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "CoreTestSupport.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "support/TestApp.h"
#include "support/Unprivileged.h"

namespace {

// The three-card example stack as the create window leaves it.
void MakeAnimals(AppState& app) {
  // InitStackTable leaves one placeholder record and the first add takes it over, so the stack
  // filled in below is entry 0 and the current one.
  InitStackTable(app);
  AddStackEntry(app);
  StackRecord& r = CurrentRecord(app);
  const QString media = QStringLiteral("/somewhere/else/");
  // Cards count from 1 and hold a front and a back, in that order. The line break inside this back
  // text must not become one in the file, which gives each side a single line.
  r.Text[1] = {"dog", "le chien\r\n(masculine)"};
  r.Sound[1] = {media + "dog.wav", media + "chien.wav"};
  r.Picture[1] = {media + "dog.bmp", ""};
  r.Text[2] = {"cat", "le chat"};
  r.Picture[2] = {media + "cat.jpg", ""};
  r.Text[3] = {"2^3", "eight"};
  // The save goes by CardCount, not by which slots hold text, so it must match the last card
  // filled.
  r.CardCount = 3;
  r.Description = QStringLiteral("Animal sounds").leftJustified(64);
  app.CurrentTopic = 0;
}

// The files in the test directory other than the settings file.
QStringList StackFiles(const TestApp& t) {
  // Hidden files are listed so that a leftover shows even if its name starts with a dot;
  // directories are left out. Sorting by name lets the tests compare with a fixed list.
  QStringList files = QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  files.removeAll(QStringLiteral("ZRWSETUP.INI"));
  return files;
}

// Saves the current stack as `name` in `dir` (the test's directory unless given).
qint16 Save(TestApp& t, const QString& name, QString dir = QString()) {
  // A null string is the default argument; an empty one given on purpose would pass through as it
  // is.
  if (dir.isNull()) dir = t.dir.path();
  const StackRecord& stack = CurrentRecord(t.app);
  return SaveStack(stack, StackTopicLine(t.app, stack), WithTrailingSeparator(dir) + name);
}

// The edit window's save: the header written, the file left open.
std::unique_ptr<StackFileWriter> StartEdit(TestApp& t, const QString& name, qint16& error) {
  // The code comes back in error, and the writer is null when the start is refused.
  const StackRecord& stack = CurrentRecord(t.app);
  return StartStackFile(stack, StackTopicLine(t.app, stack), t.Path(name), error);
}

TEST(SaveStack, ThreeCardExampleByteForByte) {
  TestApp t;
  MakeAnimals(t.app);
  ASSERT_EQ(Save(t, "animals.zrc"), 0);
  const QByteArray expected = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  // Two empty arrays would compare equal, so an empty fixture has to fail here instead of passing
  // as a match.
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("animals.zrc")), expected);
  EXPECT_EQ(t.prompts.Shown(), 0) << "saving asks nothing";
}

// Load, save, load, save: the same texts and the same bytes each time.
TEST(SaveStack, SavingWhatWasReadGivesTheSameBytes) {
  TestApp t;
  t.CopyFixture("animals.zrc");
  const StackFileContents found = LoadStackFile(t.Dir(), "animals.zrc", kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  // A look at one text guards the byte comparison: a reader and a writer that both swapped the
  // sides would cancel each other out.
  EXPECT_EQ(found.record.Text[2][Side::Back], "le chat");
  ASSERT_EQ(SaveStack(found.record, found.topicName, t.Path("again.zrc")), 0);
  const QByteArray fixture = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  EXPECT_EQ(TestApp::ReadBytes(t.Path("again.zrc")), fixture);
  const StackFileContents again = LoadStackFile(t.Dir(), "again.zrc", kReadWholeStack);
  ASSERT_EQ(again.error, 0);
  EXPECT_TRUE(again.record.Text == found.record.Text);
  ASSERT_EQ(SaveStack(again.record, again.topicName, t.Path("third.zrc")), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("third.zrc")), fixture);
}

// The question before replacing a file is the file dialog's: a save replaces
// a regular file, never a FIFO or a device, which would become a regular file.
TEST(SaveStack, ReplacesARegularFileAndRefusesSpecialOnes) {
  TestApp t;
  MakeAnimals(t.app);
  t.WriteFile("animals.zrc", "old contents\r\n");
  EXPECT_EQ(Save(t, "animals.zrc"), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("animals.zrc")),
            TestApp::ReadBytes(TestApp::Fixture("animals.zrc")));

  ASSERT_EQ(mkfifo(t.Path("pipe.zrc").toLocal8Bit().constData(), 0600), 0);
  // QFile::link takes the target first, so link.zrc is a symbolic link to the FIFO.
  ASSERT_TRUE(QFile::link(t.Path("pipe.zrc"), t.Path("link.zrc")));
  for (const char* name : {"pipe.zrc", "link.zrc"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Save(t, name), 75);
    // Starting from -1 tells a code that was not set from success, which is 0.
    qint16 error = -1;
    EXPECT_EQ(StartEdit(t, name, error), nullptr);
    EXPECT_EQ(error, 75);
    struct stat target {};
    // stat follows links, so for link.zrc it looks at the FIFO behind it. A regular file put in
    // place of the link would show here too.
    ASSERT_EQ(stat(t.Path(name).toLocal8Bit().constData(), &target), 0);
    EXPECT_TRUE(S_ISFIFO(target.st_mode)) << "the FIFO is still there";
  }
  EXPECT_EQ(t.prompts.Shown(), 0);
}

TEST(SaveStack, EditedStackLeavesTheFileOpen) {
  TestApp t;
  MakeAnimals(t.app);
  // The list already holds General at index 0, so Spanish gets index 1. TopicCount is the highest
  // index, not the number of names.
  t.app.TopicNames << "Spanish";
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  const QByteArray old = "old\r\n";
  t.WriteFile("edit.zrc", old);
  qint16 error = -1;
  // Starting the file writes the two header lines only. The three cards in the record stay out,
  // and the caller sends its own card lines before the commit.
  const std::unique_ptr<StackFileWriter> file = StartEdit(t, "edit.zrc", error);
  ASSERT_EQ(error, 0);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->IsOpen());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")), old) << "nothing on disk before the commit";

  // With no sound and no picture the encoded line is the text and two spaces. Front and back are
  // separate lines, front first.
  EXPECT_EQ(file->WriteLine(EncodeCardLine("uno", "", "")), 0);
  EXPECT_EQ(file->WriteLine(EncodeCardLine("one", "", "")), 0);
  EXPECT_EQ(file->Commit(), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")),
            CrLf({"Spanish", QStringLiteral("Animal sounds").leftJustified(64), "uno  ", "one  "}));
}

TEST(SaveStack, AbandonedEditKeepsTheOldFile) {
  TestApp t;
  MakeAnimals(t.app);
  const QByteArray old = "old\r\n";
  t.WriteFile("edit.zrc", old);
  qint16 error = -1;
  std::unique_ptr<StackFileWriter> file = StartEdit(t, "edit.zrc", error);
  ASSERT_EQ(error, 0);
  file->WriteLine("half");
  // Destroying the writer without a commit drops the header and "half" alike.
  file.reset();
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")), old);
  EXPECT_EQ(StackFiles(t), QStringList{"edit.zrc"});
}

TEST(SaveStack, TopicLineWithoutACurrentTopic) {
  struct Case {
    qint16 currentTopic, stackTopic;
    QByteArray line1;
  };
  // A current topic that is a valid index wins, else the stack's own Topic is used. So 9 falls
  // back to 0 and gives General, -1 falls back to 1 and gives Spanish, and -1 with 7 has no valid
  // index left and gives an empty line.
  const Case cases[] = {
      {1, 0, "Spanish"},
      {-1, 1, "Spanish"},
      {9, 0, "General"},
      {-1, 7, ""},
  };
  for (const Case& c : cases) {
    TestApp t;
    MakeAnimals(t.app);
    t.app.TopicNames << "Spanish";
    t.app.TopicCount = 1;
    t.app.CurrentTopic = c.currentTopic;
    CurrentRecord(t.app).Topic = c.stackTopic;
    ASSERT_EQ(Save(t, "t.zrc"), 0);
    EXPECT_EQ(TestApp::ReadBytes(t.Path("t.zrc")).split('\r').first(), c.line1)
        << c.currentTopic << " " << c.stackTopic;
  }
}

// A description pasted with line breaks must not split line 2: the file would
// fail to load or read every card one line off.
TEST(SaveStack, HeaderLinesNeverHoldALineBreak) {
  const struct {
    const char* description;
    const char* line2;
  } cases[] = {{"Animals\r\nfarm", "Animals farm"},
               {"Animals\nfarm\rand zoo", "Animals farm and zoo"},
               {"\r\n\r\n", "  "},
               {"Animals", "Animals"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    TestApp t;
    MakeAnimals(t.app);
    t.app.TopicNames << QStringLiteral("Fre\rnch");  // a stray CR from a hand-edited settings file
    t.app.TopicCount = 1;
    t.app.CurrentTopic = 1;
    CurrentRecord(t.app).Description = QString::fromLatin1(c.description).leftJustified(64);
    ASSERT_EQ(Save(t, "a.zrc"), 0);
    const QList<QByteArray> lines = TestApp::ReadBytes(t.Path("a.zrc")).split('\n');
    // Two header lines, two lines for each of three cards and the empty piece behind the last LF
    // make 9.
    ASSERT_EQ(lines.size(), 2 + 2 * 3 + 1);
    EXPECT_EQ(lines[0], "Fre nch\r");
    EXPECT_EQ(lines[1], QByteArray(c.line2).leftJustified(64) + "\r");
    // And it loads back with all its cards.
    const StackFileContents found = LoadStackFile(t.Dir(), "a.zrc", kReadWholeStack);
    ASSERT_EQ(found.error, 0);
    EXPECT_EQ(found.record.CardCount, 3);
    // The back of the last card is the last line of the file, so a shift by one line further up
    // shows here.
    EXPECT_EQ(found.record.Text[3][Side::Back], QStringLiteral("eight"));
  }
}

TEST(SaveStack, LeftoversOfAKilledSaveGoWithTheNextSave) {
  TestApp t;
  MakeAnimals(t.app);
  t.WriteFile("animals.zrc", "old\r\n");
  t.WriteFile("animals.zrc.PmfAJP", "General\r\n");  // killed before its rename
  t.WriteFile("animals.zrc.bak", "mine");
  t.WriteFile("animals.zrc.backup", "my copy");  // six letters, but a word: the user's
  t.WriteFile("verbs.zrc.Qw3rTy", "another file's");
  ASSERT_EQ(Save(t, "animals.zrc"), 0);
  EXPECT_EQ(StackFiles(t), QStringList({"animals.zrc", "animals.zrc.backup", "animals.zrc.bak",
                                        "verbs.zrc.Qw3rTy"}));
}

TEST(SaveStack, AFullStackWritesItsCardsOnly) {
  TestApp t;
  MakeAnimals(t.app);
  StackRecord& r = CurrentRecord(t.app);
  for (size_t card = 1; card <= kMaxCards; ++card) r.Text[card] = {"f", "b"};
  // Slot 0 gets a text so that a loop starting at 0 instead of 1 would be caught.
  r.Text[0] = {"never", "written"};
  r.CardCount = kMaxCards;
  ASSERT_EQ(Save(t, "full.zrc"), 0);
  const QByteArray bytes = TestApp::ReadBytes(t.Path("full.zrc"));
  EXPECT_EQ(bytes.count("\r\n"), 2 + 2 * kMaxCards);
  EXPECT_FALSE(bytes.contains("never"));
}

TEST(SaveStack, FileErrorsComeBackAsCodes) {
  TestApp t;
  MakeAnimals(t.app);
  QDir(t.dir.path()).mkdir("adir");
  t.WriteFile("plainfile", "x");
  struct Case {
    const char* what;
    QString dir, file;
    qint16 code;
  };
  // The long name has 252 + 4 = 256 characters, one more than the 255 bytes common file systems
  // allow.
  const Case cases[] = {
      {"directory missing", t.Dir() + "nodir", "x.zrc", 76},
      {"parent is a file", t.Dir() + "plainfile", "x.zrc", 76},
      {"name too long", t.dir.path(), QString(252, QLatin1Char('n')) + ".zrc", 64},
      {"a directory of that name", t.dir.path(), "adir", 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Save(t, c.file, c.dir), c.code) << c.what;
    // The edit window's save meets the same code, at the latest on its commit.
    qint16 error = -1;
    const std::unique_ptr<StackFileWriter> file = StartStackFile(
        CurrentRecord(t.app), "General", WithTrailingSeparator(c.dir) + c.file, error);
    // A null writer means the start failed and error already holds the code.
    if (file != nullptr) error = file->Commit();
    EXPECT_EQ(error, c.code) << c.what << " (edited)";
  }
  EXPECT_EQ(StackFiles(t), QStringList{"plainfile"}) << "no file left behind";
}

TEST(SaveStack, UnwritableDirectory) {
  TestApp t;
  MakeAnimals(t.app);
  QDir(t.dir.path()).mkdir("locked");
  // Root may write whatever the mode bits say, so the refusal needs a process without its rights.
  RunUnprivileged(t, [&] {
    ASSERT_EQ(chmod(t.Path("locked").toLocal8Bit().constData(), 0500), 0);
    EXPECT_EQ(Save(t, "x.zrc", t.Path("locked")), 70);
    chmod(t.Path("locked").toLocal8Bit().constData(), 0700);
  });
}

// A save that the file size limit stops half-way, in a child process so the
// limit does not reach the test program.
TEST(SaveStack, FailureHalfWayKeepsTheOldFile) {
  TestApp t;
  MakeAnimals(t.app);
  StackRecord& r = CurrentRecord(t.app);
  for (size_t card = 1; card <= kMaxCards; ++card)
    r.Text[card] = {QString(200, QLatin1Char('f')), QString(200, QLatin1Char('b'))};
  r.CardCount = kMaxCards;
  const QByteArray old = CrLf({"General", "old description", "f  ", "b  "});
  t.WriteFile("big.zrc", old);

  for (const bool edited : {false, true}) {
    const char* const how = edited ? "edited" : "new";
    RunInChild([&] {
      // SIGXFSZ ends a process by default. Ignored, it lets the write fail with an error the save
      // can report.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{600, 600};
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
      qint16 error = -1;
      if (!edited) {
        error = Save(t, "big.zrc");
      } else if (const auto file = StartEdit(t, "big.zrc", error); error == 0) {
        for (size_t card = 1; card <= kMaxCards && error == 0; ++card)
          error = file->WriteLine(EncodeCardLine(r.Text[card][Side::Front], "", ""));
        if (error == 0) error = file->Commit();
      }
      EXPECT_NE(error, 0) << how;
      EXPECT_NE(error, -1) << how;
    });
    // The untouched old file is also the starting point of the second pass.
    EXPECT_EQ(TestApp::ReadBytes(t.Path("big.zrc")), old) << how;
    EXPECT_EQ(StackFiles(t), QStringList{"big.zrc"}) << "no temporary file left, " << how;
  }
}

}  // namespace
