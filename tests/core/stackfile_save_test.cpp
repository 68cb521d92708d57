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

// A save onto an existing file asks this question, so the tests that do so announce it before
// saving.
const QString kOverwrite =
    QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)");

// The three-card example stack as the create window leaves it.
void MakeAnimals(AppState& app) {
  // The add comes after the reset and takes over its placeholder, which keeps this stack at entry
  // 0.
  InitStackTable(app);
  AddStackEntry(app);
  StackRecord& r = CurrentRecord(app);
  const QString media = QStringLiteral("/somewhere/else/");
  r.Text[1] = {"dog", "le chien\r\n(masculine)"};
  r.Sound[1] = {media + "dog.wav", media + "chien.wav"};
  r.Picture[1] = {media + "dog.bmp", ""};
  r.Text[2] = {"cat", "le chat"};
  r.Picture[2] = {media + "cat.jpg", ""};
  r.Text[3] = {"2^3", "eight"};
  r.CardCount = 3;
  app.StackDescription = QStringLiteral("Animal sounds").leftJustified(64);
  app.CurrentTopic = 0;
  // The mode decides how a save ends: SaveNew writes the cards and closes the file, SaveEdited
  // stops after the header and leaves it open. Tests of an edit change it after this call.
  app.FileDialogMode = FileDialogRole::SaveNew;
}

// The files in the test directory other than the settings file.
QStringList StackFiles(const TestApp& t) {
  QStringList files = QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  files.removeAll(QStringLiteral("ZRWSETUP.INI"));
  return files;
}

// Answers each question with OK and expects none in advance, for the test whose saves run in child
// processes.
struct AlwaysOK : Prompter {
  MsgResult Ask(const QString&, MsgButtons, MsgIcon, const QString&) override {
    return MsgResult::OK;
  }
};

// The code comes back through a reference. It starts at -1, so a save that stored nothing cannot
// pass for success.
qint16 Save(TestApp& t, const QString& name, QString dir = QString()) {
  if (dir.isNull()) dir = t.dir.path();
  qint16 error = -1;
  SaveStack(t.app, dir, name, error);
  return error;
}

TEST(SaveStack, ThreeCardExampleByteForByte) {
  TestApp t;
  MakeAnimals(t.app);
  ASSERT_EQ(Save(t, "animals.zrc"), 0);
  const QByteArray expected = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  // An empty fixture would match an empty result, so it has to be ruled out before the comparison.
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("animals.zrc")), expected);
  EXPECT_EQ(t.app.FileNumber, nullptr) << "a new stack's file is closed";
  EXPECT_EQ(CurrentRecord(t.app).Directory, t.Dir()) << "the stack is now at home there";
}

// Load, save, load, save: the same texts and the same bytes each time.
TEST(SaveStack, SavingWhatWasReadGivesTheSameBytes) {
  TestApp t;
  TopicRecorder topics(t.app, 0);
  t.CopyFixture("animals.zrc");
  QString dir = t.Dir();
  qint16 error = -1;
  LoadStackFile(t.app, dir, "animals.zrc", error, kReadWholeStack);
  ASSERT_EQ(error, 0);
  // The stack comes from a file here and not from MakeAnimals, so the mode has to be set by hand.
  t.app.FileDialogMode = FileDialogRole::SaveNew;
  ASSERT_EQ(Save(t, "again.zrc"), 0);
  const QByteArray fixture = TestApp::ReadBytes(TestApp::Fixture("animals.zrc"));
  EXPECT_EQ(TestApp::ReadBytes(t.Path("again.zrc")), fixture);
  // A copy, because the next load changes the table and the comparison after it needs the texts of
  // the first load.
  const StackRecord first = CurrentRecord(t.app);
  EXPECT_EQ(first.Text[2][1], "le chat");
  LoadStackFile(t.app, dir, "again.zrc", error, kReadWholeStack);
  ASSERT_EQ(error, 0);
  EXPECT_TRUE(CurrentRecord(t.app).Text == first.Text);
  ASSERT_EQ(Save(t, "third.zrc"), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("third.zrc")), fixture);
}

TEST(SaveStack, OverwriteIsAskedOnce) {
  struct Case {
    MsgResult answer;
    qint16 code;
    bool replaced;
  };
  // Cancel gives 255 and leaves the old bytes; OK gives 0 and the file becomes the fixture.
  for (const Case& c : {Case{MsgResult::Cancel, 255, false}, Case{MsgResult::OK, 0, true}}) {
    TestApp t;
    MakeAnimals(t.app);
    const QByteArray old = "old contents\r\n";
    t.WriteFile("animals.zrc", old);
    t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, c.answer);
    EXPECT_EQ(Save(t, "animals.zrc"), c.code);
    EXPECT_EQ(t.prompts.Shown(), 1);
    const QByteArray now = TestApp::ReadBytes(t.Path("animals.zrc"));
    // Both comparisons are needed: a file cut short or mixed would be neither the old contents nor
    // the fixture.
    EXPECT_EQ(now == old, !c.replaced);
    EXPECT_EQ(now == TestApp::ReadBytes(TestApp::Fixture("animals.zrc")), c.replaced);
  }
}

TEST(SaveStack, EditedStackLeavesTheFileOpen) {
  TestApp t;
  MakeAnimals(t.app);
  // This has to follow MakeAnimals, which sets SaveNew.
  t.app.FileDialogMode = FileDialogRole::SaveEdited;
  t.app.TopicNames << "Spanish";
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  const QByteArray old = "old\r\n";
  t.WriteFile("edit.zrc", old);
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
  // Success here means the header is written and FileNumber holds the open writer. The three cards
  // of the record are not in it.
  ASSERT_EQ(Save(t, "edit.zrc"), 0);
  ASSERT_NE(t.app.FileNumber, nullptr);
  ASSERT_TRUE(t.app.FileNumber->IsOpen());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")), old) << "nothing on disk before the commit";

  // An edited card goes out as two lines, front then back. Without sound and picture each is the
  // text and two spaces.
  EXPECT_EQ(t.app.FileNumber->WriteLine(EncodeCardLine("uno", "", "")), 0);
  EXPECT_EQ(t.app.FileNumber->WriteLine(EncodeCardLine("one", "", "")), 0);
  EXPECT_EQ(t.app.FileNumber->Commit(), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")),
            CrLf({"Spanish", QStringLiteral("Animal sounds").leftJustified(64), "uno  ", "one  "}));
}

TEST(SaveStack, AbandonedEditKeepsTheOldFile) {
  TestApp t;
  MakeAnimals(t.app);
  t.app.FileDialogMode = FileDialogRole::SaveEdited;
  const QByteArray old = "old\r\n";
  t.WriteFile("edit.zrc", old);
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
  ASSERT_EQ(Save(t, "edit.zrc"), 0);
  t.app.FileNumber->WriteLine("half");
  // Letting go of the writer without a commit abandons the save, so neither the header nor "half"
  // reaches edit.zrc.
  t.app.FileNumber.reset();
  EXPECT_EQ(TestApp::ReadBytes(t.Path("edit.zrc")), old);
  EXPECT_EQ(StackFiles(t), QStringList{"edit.zrc"});
}

TEST(SaveStack, TopicLineWithoutACurrentTopic) {
  struct Case {
    qint16 currentTopic, stackTopic;
    QByteArray line1;
  };
  const Case cases[] = {
      {1, 0, "Spanish"},
      {-1, 1, "Spanish"},
      {9, 0, "General"},
      {-1, 7, ""},
  };
  for (const Case& c : cases) {
    // A new app for each case keeps Spanish at index 1; appending to one shared list would not.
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
  // CR LF counts as one break and becomes one space, and so does a lone CR or LF. Two pairs
  // therefore give two spaces.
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
    TopicRecorder topics(t.app, 0);
    MakeAnimals(t.app);
    t.app.TopicNames << QStringLiteral("Fre\rnch");  // a stray CR from a hand-edited settings file
    t.app.TopicCount = 1;
    t.app.CurrentTopic = 1;
    t.app.StackDescription = QString::fromLatin1(c.description).leftJustified(64);
    ASSERT_EQ(Save(t, "a.zrc"), 0);
    const QList<QByteArray> lines = TestApp::ReadBytes(t.Path("a.zrc")).split('\n');
    // Splitting at LF gives 2 header lines, 6 card lines and an empty last piece, 9 in all. One
    // more would mean a break got into a header line.
    ASSERT_EQ(lines.size(), 2 + 2 * 3 + 1);
    EXPECT_EQ(lines[0], "Fre nch\r");
    // The description was padded before its breaks were replaced, so the save must fill it up to
    // 64 again.
    EXPECT_EQ(lines[1], QByteArray(c.line2).leftJustified(64) + "\r");
    // And it loads back with all its cards.
    QString dir = t.Dir();
    qint16 error = -1;
    LoadStackFile(t.app, dir, "a.zrc", error, kReadWholeStack);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(CurrentRecord(t.app).CardCount, 3);
    EXPECT_EQ(CurrentRecord(t.app).Text[3][1], QStringLiteral("eight"));
  }
}

TEST(SaveStack, LeftoversOfAKilledSaveGoWithTheNextSave) {
  TestApp t;
  MakeAnimals(t.app);
  t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
  t.WriteFile("animals.zrc", "old\r\n");
  t.WriteFile("animals.zrc.PmfAJP", "General\r\n");  // killed before its rename
  t.WriteFile("animals.zrc.bak", "mine");
  t.WriteFile("animals.zrc.backup", "my copy");  // six letters, but a word: the user's
  t.WriteFile("verbs.zrc.Qw3rTy", "another file's");
  // Of the neighbours only the one with the saved file's name and a random-looking six-letter
  // ending goes. A short ending, a plain word or another file's name in front keeps a file.
  ASSERT_EQ(Save(t, "animals.zrc"), 0);
  EXPECT_EQ(StackFiles(t), QStringList({"animals.zrc", "animals.zrc.backup", "animals.zrc.bak",
                                        "verbs.zrc.Qw3rTy"}));
}

TEST(SaveStack, AFullStackWritesItsCardsOnly) {
  TestApp t;
  MakeAnimals(t.app);
  StackRecord& r = CurrentRecord(t.app);
  for (size_t card = 1; card <= kMaxCards; ++card) r.Text[card] = {"f", "b"};
  // Card slots start at 1, and a text in slot 0 would give away a loop that starts too early.
  r.Text[0] = {"never", "written"};
  r.CardCount = kMaxCards;
  ASSERT_EQ(Save(t, "full.zrc"), 0);
  const QByteArray bytes = TestApp::ReadBytes(t.Path("full.zrc"));
  // Two header lines and two lines for each of 300 cards make 602 line ends.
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
  // Code 76 stands for both a missing directory and a file where the directory should be. The long
  // name comes to 256 characters, one over the usual limit of 255 bytes.
  const Case cases[] = {
      {"directory missing", t.Dir() + "nodir", "x.zrc", 76},
      {"parent is a file", t.Dir() + "plainfile", "x.zrc", 76},
      {"name too long", t.dir.path(), QString(252, QLatin1Char('n')) + ".zrc", 64},
      {"a directory of that name", t.dir.path(), "adir", 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Save(t, c.file, c.dir), c.code) << c.what;
    // After a failure there must be no writer left that a caller could take for an open file.
    EXPECT_EQ(t.app.FileNumber, nullptr) << c.what;
  }
  // The directory adir is still there but is not listed, since StackFiles looks at files only.
  EXPECT_EQ(StackFiles(t), QStringList{"plainfile"}) << "no file left behind";
  EXPECT_EQ(CurrentRecord(t.app).Directory, "") << "a failed save gives the stack no home";
}

TEST(SaveStack, UnwritableDirectory) {
  TestApp t;
  MakeAnimals(t.app);
  QDir(t.dir.path()).mkdir("locked");
  RunUnprivileged(t, [&] {
    // With 0500 the owner can enter the directory but create nothing in it. That stops the save
    // only without root's rights, and it gives 70, not the 76 of a missing directory.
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
  // 300 cards of 400 characters are 120,000 bytes, far more than the limit set below.
  for (size_t card = 1; card <= kMaxCards; ++card)
    r.Text[card] = {QString(200, QLatin1Char('f')), QString(200, QLatin1Char('b'))};
  r.CardCount = kMaxCards;
  const QByteArray old = CrLf({"General", "old description", "f  ", "b  "});
  t.WriteFile("big.zrc", old);
  AlwaysOK ok;
  // The old file makes each of the two saves ask about overwriting, and both questions are
  // answered here.
  t.app.Prompts = &ok;

  for (FileDialogRole mode : {FileDialogRole::SaveNew, FileDialogRole::SaveEdited}) {
    t.app.FileDialogMode = mode;
    RunInChild([&] {
      // Without this the signal would end the child at the limit, before the save could return a
      // code.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{600, 600};
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
      qint16 error = Save(t, "big.zrc");
      // In edit mode a save that returns 0 has handed over just the header, 75 bytes of the 600
      // allowed. The card lines have to follow before the limit is met, in a WriteLine or at the
      // latest in Commit.
      if (error == 0 && mode == FileDialogRole::SaveEdited) {
        for (size_t card = 1; card <= kMaxCards && error == 0; ++card)
          error = t.app.FileNumber->WriteLine(EncodeCardLine(r.Text[card][0], "", ""));
        if (error == 0) error = t.app.FileNumber->Commit();
      }
      EXPECT_NE(error, 0) << "mode " << static_cast<int>(mode);
      // A -1 would mean that the save came back without storing a code.
      EXPECT_NE(error, -1) << "mode " << static_cast<int>(mode);
    });
    // This also sets up the second mode, which needs the same old file to start from.
    EXPECT_EQ(TestApp::ReadBytes(t.Path("big.zrc")), old) << "mode " << static_cast<int>(mode);
    EXPECT_EQ(StackFiles(t), QStringList{"big.zrc"})
        << "no temporary file left, mode " << static_cast<int>(mode);
  }
}

}  // namespace
