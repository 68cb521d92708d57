// Saves from the create and edit windows, driven through the whole program:
// what the sound and picture boxes hold reaches a file that loads again, an
// edited stack goes back into the very file it came from, and pictures and
// sounds named from another folder travel with a stack saved elsewhere.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "ProgramSession.h"
#include "authoring/MediaFiles.h"
#include "core/CardLine.h"
#include "core/StackTable.h"
#include "study/frmStepper.h"

namespace {

const QString kOverwrite =
    QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)");

QString TopicQuestion(const QString& topic) {
  return topic + QStringLiteral(" is not a configured Topic.  Add it?");
}

// The ASSERT leaves this helper alone, not the test that called it: when the row is missing, the
// caller goes on with nothing clicked.
void ClickFirstRow(const QDialog& edit) {
  auto* row = ProgramSession::Control(edit, QStringLiteral("lblCol1(0)"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
}

// Pastes over everything the box held, with Ctrl+V as the user does.
void PasteInto(QLineEdit& box, const QString& text) {
  // With everything selected the paste replaces the old text instead of adding to it. The text
  // comes in by a key press, not setText(), so it takes the way a user's paste takes through the
  // box.
  box.setFocus();
  box.selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// The file dialog of Save/End: checks what it proposes and takes it, over the file there.
void ExpectSaveOver(ProgramSession& s, const QString& proposal) {
  // Both expectations are set before the click that opens the dialog. The proposal is captured by
  // value, because the handler runs after this function has returned.
  s.ExpectDialog(QStringLiteral("frmLoad"), [proposal](QDialog& dialog) {
    auto* name = ProgramSession::Control<QLineEdit>(dialog, QStringLiteral("txtActFile"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), proposal);
    ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
  });
  s.ExpectMessage(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
}

void Load(ProgramSession& s, const QString& path) {
  // The expected dialog is registered first, as the menu choice below is what opens it.
  s.ExpectDialog(QStringLiteral("frmLoad"), [path](QDialog& dialog) {
    ProgramSession::Type(dialog, QStringLiteral("txtActFile"), path);
    ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
  });
  s.Choose(QStringLiteral("mnuLoad"));
}

TEST(AuthoringSaves, APastedLineBreakInASoundNameLeavesAStackThatLoads) {
  ProgramSession s;
  const QString examples = s.CopyExamples();
  const QString french = examples + QStringLiteral("/french.zrc");
  // Has to be in place before Start(), which loads the stack and raises the question. The answer
  // No leaves the Topic French out of the settings.
  s.ExpectMessage(TopicQuestion("French"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
  s.Start(french);
  ASSERT_TRUE(s.Running());
  const int cards = CurrentRecord(s.t.app).CardCount;

  // The handler runs while Choose() below has the edit window open, so `s` may be captured by
  // reference and can take further expectations from inside it.
  s.ExpectDialog(QStringLiteral("frmEdit"), [&s](QDialog& edit) {
    ClickFirstRow(edit);
    auto* sound = ProgramSession::Control<QLineEdit>(edit, QStringLiteral("txtFrontWave"));
    ASSERT_NE(sound, nullptr);
    // A break inside the name shows as a blank, which ends a name in the file.
    PasteInto(*sound, QStringLiteral("dog\nbark.wav"));
    EXPECT_EQ(sound->text(), "dog bark.wav");
    // Expected just before the click on cmdEnd. The name is refused there, so no file dialog is
    // expected yet and the window has to stay open for the second paste.
    s.ExpectMessage(authoring::MediaNameRefusal(authoring::MediaKind::Sound, "dog bark.wav"),
                    MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
    ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
    EXPECT_TRUE(edit.isVisible());
    // A break at its end goes.
    PasteInto(*sound, QStringLiteral("fr-bonjour.wav\r\n"));
    EXPECT_EQ(sound->text(), "fr-bonjour.wav");
    ExpectSaveOver(s, QStringLiteral("french.zrc"));
    ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
  });
  s.Choose(QStringLiteral("ssrEdit"));

  const QStringList lines = QString::fromLatin1(TestApp::ReadBytes(french)).split("\r\n");
  // Two header lines, two lines for each card, and the empty piece that split() gives behind the
  // last line end: 3 cards would make 2 + 6 + 1 = 9. A line break that got into a name would raise
  // the count.
  ASSERT_EQ(lines.size(), 2 + 2 * cards + 1) << "one line per side, nothing split";
  EXPECT_EQ(lines[2], "the cat fr-bonjour.wav cat.gif");
  // Saved under the Topic it was given, General: no question this time.
  Load(s, french);
  const StackRecord& read = CurrentRecord(s.t.app);
  EXPECT_EQ(read.CardCount, cards);
  // Cards count from 1 in the record. The folder is cut off before comparing, so this checks the
  // name alone.
  EXPECT_EQ(BareFileName(read.Sound[1][Side::Front]), "fr-bonjour.wav");
  s.Exit();
}

TEST(AuthoringSaves, AStackFromADottedFileNameIsSavedIntoThatFile) {
  ProgramSession s;
  const QString examples = s.CopyExamples();
  // The name has two dots. Cut at the first one it would become french.zrc, a file that stands in
  // the same folder, so a wrong save would hit a real stack.
  const QString unit = examples + QStringLiteral("/french.unit1.zrc");
  ASSERT_TRUE(QFile::copy(examples + QStringLiteral("/french.zrc"), unit));
  // Read before the program starts, to compare with after the save.
  const QByteArray french = TestApp::ReadBytes(examples + QStringLiteral("/french.zrc"));
  s.ExpectMessage(TopicQuestion("French"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
  s.Start(unit);
  ASSERT_TRUE(s.Running());

  s.ExpectDialog(QStringLiteral("frmEdit"), [&s](QDialog& edit) {
    ClickFirstRow(edit);
    ProgramSession::Write(edit, QStringLiteral("txtFront"), QStringLiteral("the kitten"));
    ExpectSaveOver(s, QStringLiteral("french.unit1.zrc"));
    ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
  });
  s.Choose(QStringLiteral("ssrEdit"));

  EXPECT_EQ(TestApp::ReadBytes(examples + QStringLiteral("/french.zrc")), french)
      << "the stack of the shorter name is left alone";
  // Two blanks stand between text and picture because the sound between them is empty. The line
  // ends on both sides show that this is the whole line.
  EXPECT_TRUE(TestApp::ReadBytes(unit).contains("\r\nthe kitten  cat.gif\r\n"));
  s.Exit();
}

TEST(AuthoringSaves, PicturesAndSoundsFromAnotherFolderGoWithAStackSavedInANewFolder) {
  ProgramSession s;
  const QString examples = s.CopyExamples();
  const QString folder = s.t.Path(QStringLiteral("fruit"));
  ASSERT_TRUE(QDir().mkpath(folder));
  s.Start();
  ASSERT_TRUE(s.Running());

  // Capturing by reference works because the handler runs inside Choose(ssrNew) further down,
  // while `examples` and `s` still exist.
  s.ExpectDialog(QStringLiteral("frmCreate"), [&](QDialog& create) {
    ProgramSession::Write(create, QStringLiteral("txtFront"), QStringLiteral("the apple"));
    ProgramSession::Write(create, QStringLiteral("txtBack"), QStringLiteral("la pomme"));
    ProgramSession::Type(create, QStringLiteral("txtFrontPicture"), examples + "/apple.gif");
    ProgramSession::Type(create, QStringLiteral("txtBackWave"), examples + "/fr-pomme.wav");
    ProgramSession::Click(create, QStringLiteral("cmdCont"));
    // cmdCont has moved on to the second card. Its texts and front picture are entered anew, but
    // no back sound: the one typed for the first card still counts for this one.
    ProgramSession::Write(create, QStringLiteral("txtFront"), QStringLiteral("the sun"));
    ProgramSession::Write(create, QStringLiteral("txtBack"), QStringLiteral("le soleil"));
    ProgramSession::Type(create, QStringLiteral("txtFrontPicture"), examples + "/sun.bmp");
    ProgramSession::Click(create, QStringLiteral("cmdEnd"));
  });
  // No overwrite question is expected after this dialog, as the folder is new and holds no
  // fruit.zrc. The description dialog and the message about the copies follow.
  s.ExpectDialog(QStringLiteral("frmLoad"), [folder](QDialog& dialog) {
    ProgramSession::Type(dialog, QStringLiteral("txtActFile"), folder + "/fruit.zrc");
    ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
  });
  s.ExpectDialog(QStringLiteral("frmDesc"), [](QDialog& description) {
    ProgramSession::Click(description, QStringLiteral("cmdOK"));
  });
  // The sound is named by both cards and copied once.
  s.ExpectMessage(QStringLiteral("2 pictures and 1 sound were copied beside the stack"),
                  MsgButtons::OK, MsgIcon::Information, MsgResult::OK);
  s.Choose(QStringLiteral("ssrNew"));

  // Compared byte for byte, so an empty or cut copy under the right name would fail too.
  for (const char* name : {"apple.gif", "sun.bmp", "fr-pomme.wav"})
    EXPECT_EQ(TestApp::ReadBytes(folder + "/" + name), TestApp::ReadBytes(examples + "/" + name))
        << name;
  // Read again after the stack has gone, it finds them beside itself.
  s.Choose(QStringLiteral("ssrUnLoad"));
  Load(s, folder + "/fruit.zrc");
  const StackRecord& read = CurrentRecord(s.t.app);
  // Asserted, since the checks below read the second card.
  ASSERT_EQ(read.CardCount, 2);
  // The record holds the full path after loading, and it must lead to the copy in the new folder,
  // not to the examples the picture was typed from.
  EXPECT_EQ(read.Picture[1][Side::Front], folder + "/apple.gif");
  EXPECT_EQ(read.Picture[2][Side::Front], folder + "/sun.bmp");
  frmStepper* window = s.Study(StudyKind::Stepper);
  ASSERT_NE(window, nullptr);
  s.StudyToTheEnd(*window);
  // Both cards carry the sound on their back, so a run through the stack plays it at least twice.
  EXPECT_TRUE(s.sound.played.size() >= 2);
  for (const QString& played : s.sound.played)
    EXPECT_EQ(played, folder + "/fr-pomme.wav") << played.toStdString();
  // One decoded sound for each one played: a copy that was found but could not be decoded would
  // leave this count behind.
  EXPECT_EQ(s.sound.decoded, static_cast<int>(s.sound.played.size()));
  s.Exit();
}

}  // namespace
