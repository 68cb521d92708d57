// A card's sound and picture files without widgets: the names a stack file
// holds, and copying files named from another directory beside the stack.
#include <gtest/gtest.h>

#include <QDir>

#include "AuthoringTestSupport.h"
#include "authoring/MediaFiles.h"
#include "core/CardLine.h"
#include "support/TestApp.h"

using authoring::CopyDialogue;
using authoring::CopyTally;
using authoring::MediaCopy;
using authoring::MediaKind;

namespace {

// Only the last extension counts, so "meow.wav.bak" is refused, and an empty name fits because it
// means no file. The blank rule looks at the bare file name alone: "my pics" in a path does no
// harm, since the directory is not part of what the card line holds.
TEST(MediaNameFits, SoundsAreWavPicturesBmpJpgOrGifInAnyCase) {
  struct Case {
    MediaKind kind;
    const char* name;
    bool fits;
  };
  const Case cases[] = {
      {MediaKind::Sound, "", true},
      {MediaKind::Sound, "meow.wav", true},
      {MediaKind::Sound, "MEOW.WAV", true},
      {MediaKind::Sound, "/home/me/snd/Meow.Wav", true},
      {MediaKind::Sound, "meow.mp3", false},
      {MediaKind::Sound, "meow", false},
      {MediaKind::Sound, "meow.gif", false},
      {MediaKind::Sound, "meow.wav.bak", false},
      {MediaKind::Picture, "", true},
      {MediaKind::Picture, "cat.bmp", true},
      {MediaKind::Picture, "cat.JPG", true},
      {MediaKind::Picture, "cat.Gif", true},
      {MediaKind::Picture, "cat.png", false},
      {MediaKind::Picture, "cat.jpeg", false},
      {MediaKind::Picture, "cat.wav", false},
      // A blank ends a name in the card line.
      {MediaKind::Sound, "dog bark.wav", false},
      {MediaKind::Picture, "big\tcat.gif", false},
      {MediaKind::Picture, "/home/me/my pics/cat.gif", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(authoring::MediaNameFits(c.kind, QString::fromUtf8(c.name)), c.fits) << c.name;
  // The refusal says which extensions a stack file holds and which name it refused.
  const QString sound = authoring::MediaNameRefusal(MediaKind::Sound, "meow.mp3");
  // Only the parts a user needs are checked, so the wording may change as long as the extensions
  // and the refused name stay in it.
  EXPECT_TRUE(sound.contains(".wav") && sound.contains("meow.mp3")) << sound.toStdString();
  const QString picture = authoring::MediaNameRefusal(MediaKind::Picture, "cat.png");
  for (const char* part : {".bmp", ".jpg", ".gif", "cat.png"})
    EXPECT_TRUE(picture.contains(part)) << part;
  // This name has the right extension, so the message must give the blank as the reason.
  const QString blank = authoring::MediaNameRefusal(MediaKind::Sound, "dog bark.wav");
  EXPECT_TRUE(blank.contains("blank") && blank.contains("dog bark.wav")) << blank.toStdString();
}

// A stack saved in "stack/" whose cards name files in "other/" and beside it.
class MediaCopying : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(t.dir.path()).mkpath("stack"));
    ASSERT_TRUE(QDir(t.dir.path()).mkpath("other"));
    // The trailing slash matters: the tests build the expected paths by appending a bare name to
    // stackDir.
    stackDir = t.Path("stack/");
    stack.Directory = stackDir;
    stack.CardCount = 3;
  }
  QString Other(const QString& name, const QByteArray& bytes = "other bytes") {
    return t.WriteFile("other/" + name, bytes);
  }
  // Runs the whole copy with a dialogue that answers from the replace field and records each
  // question and failure by bare file name. The lambdas capture the fixture, and the dialogue
  // lives only as long as this call.
  CopyTally Copy() {
    CopyDialogue dialogue;
    dialogue.replace = [this](const MediaCopy& copy) {
      asked << BareFileName(copy.to);
      return replace;
    };
    dialogue.failed = [this](const MediaCopy& copy, qint16 error) {
      failures << QStringLiteral("%1 %2").arg(BareFileName(copy.from)).arg(error);
    };
    return authoring::CopyMediaBesideStack(stack, stackDir, dialogue);
  }

  TestApp t;
  QString stackDir;
  StackRecord stack;
  // With false as the default, a test that does not expect a question keeps the file already
  // there.
  bool replace = false;
  QStringList asked;
  QStringList failures;
};

// Seven names go in and three files come out: the repeated apple.gif, the file already beside the
// stack, the missing file and the bare name add nothing to the plan.
TEST_F(MediaCopying, FilesFromAnotherDirectoryAreCopiedOnceAndTheCardsNameTheCopies) {
  const QString apple = Other("apple.gif", "GIF89a apple");
  const QString pear = Other("pear.jpg", "pear");
  const QString bark = Other("bark.wav", "RIFF bark");
  t.WriteFile("stack/beside.wav", "beside");
  stack.Picture[1] = {apple, pear};
  stack.Sound[1] = {bark, stackDir + "beside.wav"};
  stack.Picture[2] = {"", apple};                              // the same file twice: one copy
  // A source that does not exist is left out of the plan, so it is not reported as a failure and
  // the card keeps its name.
  stack.Sound[3] = {t.Path("other/missing.wav"), "bare.wav"};  // nothing to copy

  const std::vector<MediaCopy> plan = authoring::MediaToCopy(stack, stackDir);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].from, apple);
  EXPECT_EQ(plan[0].to, stackDir + "apple.gif");

  // MediaToCopy only plans. The copying and the renaming in the cards happen here, which is why
  // the tally still shows all three files.
  const CopyTally tally = Copy();
  EXPECT_EQ(tally.pictures, 2);
  EXPECT_EQ(tally.sounds, 1);
  EXPECT_EQ(TestApp::ReadBytes(stackDir + "apple.gif"), "GIF89a apple");
  EXPECT_EQ(TestApp::ReadBytes(stackDir + "bark.wav"), "RIFF bark");
  EXPECT_EQ(stack.Picture[1][Side::Front], stackDir + "apple.gif");
  // One copy serves both cards, but each reference to the file has to be changed.
  EXPECT_EQ(stack.Picture[2][Side::Back], stackDir + "apple.gif");
  EXPECT_EQ(stack.Sound[1][Side::Front], stackDir + "bark.wav");
  EXPECT_EQ(stack.Sound[1][Side::Back], stackDir + "beside.wav");
  EXPECT_EQ(stack.Sound[3][Side::Front], t.Path("other/missing.wav"));
  EXPECT_EQ(stack.Sound[3][Side::Back], "bare.wav");
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(failures.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(apple)) << "the original stays";

  // Saved again, everything is beside the stack: nothing more to copy.
  EXPECT_TRUE(authoring::MediaToCopy(stack, stackDir.chopped(1)).empty());
}

TEST_F(MediaCopying, AFileOfThatNameBesideTheStackIsReplacedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* what;
    QByteArray beside;  // already in the stack's directory
    bool replace;
    QStringList asked;
    bool copied;
    QByteArray after;
  };
  const Case cases[] = {
      {"the same bytes: used without a question", "apple", false, {}, false, "apple"},
      {"another file, kept", "old apple", false, {"apple.gif"}, false, "old apple"},
      {"another file, replaced", "old apple", true, {"apple.gif"}, true, "apple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one fixture, so the source, the file beside the stack, the card's name and
    // the recorded questions are all set afresh; an earlier round may have changed them.
    const QString apple = Other("apple.gif", "apple");
    t.WriteFile("stack/apple.gif", c.beside);
    stack.Picture[1] = {apple, ""};
    replace = c.replace;
    asked.clear();
    const CopyTally tally = Copy();
    EXPECT_EQ(asked, c.asked);
    // The tally counts files really written, so reusing a file with the same bytes counts as 0
    // although the card is pointed at it.
    EXPECT_EQ(tally.pictures, c.copied ? 1 : 0);
    EXPECT_EQ(TestApp::ReadBytes(stackDir + "apple.gif"), c.after);
    // The card may name the file beside the stack only if that file now has the source's bytes.
    // When the user keeps "old apple", pointing the card there would show the wrong picture.
    const bool pointsBeside = stack.Picture[1][Side::Front] == stackDir + "apple.gif";
    EXPECT_EQ(pointsBeside, c.after == "apple") << "a file kept leaves the card's name";
  }
}

TEST_F(MediaCopying, AFailedCopyIsToldAndTheCardKeepsItsName) {
  const QString bark = Other("bark.wav");
  const QString apple = Other("apple.gif");
  ASSERT_TRUE(QDir(stackDir).mkdir("bark.wav"));  // a directory holds the name
  stack.Sound[1] = {bark, ""};
  stack.Picture[1] = {apple, ""};
  // Even with a yes to every question the copy must fail, because a file cannot take the place of
  // the directory.
  replace = true;
  const CopyTally tally = Copy();
  // The single entry also shows that the failure is told once and that apple.gif is not reported
  // along with it.
  EXPECT_EQ(failures, QStringList{"bark.wav 75"});
  EXPECT_EQ(stack.Sound[1][Side::Front], bark);
  EXPECT_EQ(tally.sounds, 0);
  EXPECT_EQ(tally.pictures, 1) << "the other files are still copied";
  EXPECT_TRUE(QFileInfo(stackDir + "bark.wav").isDir());
}

// A kind with a count of zero is left out, and two zeros give an empty report. The verb follows
// the total: 1 and 1 takes "were", though each part is singular.
TEST(CopyReport, CountsPicturesAndSoundsOnce) {
  struct Case {
    int pictures;
    int sounds;
    const char* report;
  };
  const Case cases[] = {
      {0, 0, ""},
      {1, 0, "1 picture was copied beside the stack"},
      {0, 1, "1 sound was copied beside the stack"},
      {0, 3, "3 sounds were copied beside the stack"},
      {2, 1, "2 pictures and 1 sound were copied beside the stack"},
      {1, 1, "1 picture and 1 sound were copied beside the stack"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(authoring::CopyReport({c.pictures, c.sounds}), QString::fromLatin1(c.report));
}

}  // namespace
