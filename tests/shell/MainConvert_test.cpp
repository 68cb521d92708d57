// Another program's cards handed to the program: converted into a new stack
// without a file, which the edit window saves as a stack.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "authoring/frmEdit.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "exchange/Conversion.h"
#include "exchange/StackImport.h"
#include "main_test_support.h"
#include "shell/CommandLine.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "support/Controls.h"

namespace {

// Hands tab, comma and KVTML files to the program and checks the stack made from each, the
// messages about what was left out, and the stack file saved afterwards. Some tests load straight
// into a table prepared by InitStackTable, one goes through the main and edit windows, and one
// compares the import with RunConversion byte for byte. A converted stack has a folder but no file
// name until it is saved. Bytes returns an empty array for a file it cannot open, so a missing
// file shows up as a difference from the expected content.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Translation 0 becomes the front and translation 1 the back. The line break inside the last text
// is a bare newline here and is expected as "\r\n" in the stack.
const QByteArray kKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
    "<identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers>\n<entries>\n"
    "<entry id=\"0\"><translation id=\"0\"><text>dog</text><sound>dog.wav</sound></translation>"
    "<translation id=\"1\"><text>le chien</text></translation></entry>\n"
    "<entry id=\"1\"><translation id=\"0\"><text>cat</text></translation>"
    "<translation id=\"1\"><text>le chat\nmasculine</text></translation></entry>\n"
    "</entries>\n</kvtml>\n";

TEST(MainConvert, EachFormatBecomesANewStackInTheCurrentTopic) {
  // The same two cards in three formats. Each writes the line break in "le chat / masculine" its
  // own way: a br tag, a quoted CR LF, a newline in the XML text. The CSV case has no sound, which
  // is why the sound check below leaves it out.
  const struct {
    const char* file;
    QByteArray bytes;
  } cases[] = {
      {"words.tsv", "#html:true\ndog[sound:dog.wav]\tle chien\ncat\tle chat<br>masculine\n"},
      {"words.csv", "dog,le chien\r\ncat,\"le chat\r\nmasculine\"\r\n"},
      {"words.kvtml", kKvtml},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new TestApp for each format, so that each stack lands at index 0 of an empty table.
    TestApp t;
    WriteSettings(t, {"General", "French"});
    t.WriteFile(c.file, c.bytes);
    InitStackTable(t.app);
    // Set to French and not to the first Topic, so that a stack that merely got index 0 would fail
    // the check below.
    t.app.CurrentTopic = 1;
    t.app.StackFileName = t.Dir();
    LoadCommandLineStack(t.app, c.file);
    ASSERT_EQ(t.app.LastStack, 0);
    const StackRecord& stack = CurrentRecord(t.app);
    EXPECT_EQ(stack.TrimmedName(), "Words");
    EXPECT_EQ(stack.Topic, 1);
    EXPECT_EQ(stack.Directory, t.Dir());
    ASSERT_EQ(stack.CardCount, 2);
    EXPECT_EQ(stack.Text[1][Side::Front], "dog");
    EXPECT_EQ(stack.Text[1][Side::Back], "le chien");
    EXPECT_EQ(stack.Text[2][Side::Back], "le chat\r\nmasculine");
    // The description is the source file's name with its extension, compared without trailing
    // blanks.
    EXPECT_EQ(TrimRight(stack.Description), c.file);
    EXPECT_TRUE(stack.FileName.isEmpty());
    if (QString(c.file) != "words.csv") {
      // No dog.wav is written in this test: the full path is stored whether or not the file
      // exists.
      EXPECT_EQ(stack.Sound[1][Side::Front], t.Dir() + "dog.wav");
    }
  }
}

// The program and zerrow-convert make the same stack of the same file.
TEST(MainConvert, TheProgramAndTheConverterMakeTheSameStack) {
  for (const char* fixture : {"notes.tsv", "tricky.csv", "lessons.kvtml"}) {
    SCOPED_TRACE(fixture);
    TestApp t;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZERROW_FIXTURES "/exchange/") + fixture, t.Path(fixture)));
    ConvertOptions options;
    // The converter reads the same copy in the test folder that the import opens below, so both
    // start from the same bytes and the same folder.
    options.in = t.Path(fixture);
    options.out = t.Path("converted.zrc");
    options.acceptLoss = true;
    const ConvertResult converted = RunConversion(options);
    ASSERT_EQ(converted.status, kExitOk) << converted.messages.join('\n').toStdString();

    InitStackTable(t.app);
    // No settings are written here, so the Topic is set by hand. StackTopicLine supplies the Topic
    // line for the save, and the two files can only match if the converter wrote the same one.
    t.app.TopicNames = {QStringLiteral("General")};
    t.app.CurrentTopic = 0;
    const StackImport opened = ImportAsNewStack(t.app, t.Dir(), fixture);
    ASSERT_TRUE(opened.error.isEmpty()) << opened.error.toStdString();
    const StackRecord& stack = CurrentRecord(t.app);
    ASSERT_EQ(SaveStack(stack, StackTopicLine(t.app, stack), t.Path("opened.zrc")), 0);
    // Two stacks without cards could match as well; this makes sure that there is something to
    // compare.
    EXPECT_GT(stack.CardCount, 1);
    EXPECT_EQ(Bytes(t.Path("opened.zrc")), Bytes(t.Path("converted.zrc")));
  }
}

TEST(MainConvert, MediaInAFolderBelowAreUsedWhereTheyAreAndNoneFromOutside) {
  TestApp t;
  t.WriteFile("cards.tsv",
              "#html:true\n"
              "dog [sound:sounds/dog.wav]\t<img src=\"pictures/chien.gif\">\n"
              "fox [sound:../../etc/fox.wav]\t<img src=\"/etc/renard.gif\">\n");
  InitStackTable(t.app);
  t.app.StackFileName = t.Dir();
  LoadCommandLineStack(t.app, "cards.tsv");
  const StackRecord& stack = CurrentRecord(t.app);
  ASSERT_EQ(stack.CardCount, 2);
  // A path below the file's folder keeps its subfolder.
  EXPECT_EQ(stack.Sound[1][Side::Front], t.Path("sounds/dog.wav"));
  EXPECT_EQ(stack.Picture[1][Side::Back], t.Path("pictures/chien.gif"));
  // A path that climbs out with ".." or starts at the root is cut to its bare name and put into
  // the file's own folder: "../../etc/fox.wav" becomes "fox.wav" there.
  EXPECT_EQ(stack.Sound[2][Side::Front], t.Path("fox.wav"));
  EXPECT_EQ(stack.Picture[2][Side::Back], t.Path("renard.gif"));
}

TEST(MainConvert, WhatTheStackCannotHoldIsToldAndABrokenFileLoadsNothing) {
  TestApp t;
  QByteArray many;
  // With the card "one" in front, these 302 make 303 cards. The stack takes 300, so the message
  // names 301 to 303.
  for (int n = 1; n <= 302; ++n) many += "card " + QByteArray::number(n) + "\tback\n";
  t.WriteFile("long.tsv", "one\t" + QByteArray(300, 'x') + "\n" + many);
  t.WriteFile("broken.csv", "a,b\r\n\"never closed,c\r\n");
  InitStackTable(t.app);
  t.app.StackFileName = t.Dir();
  t.prompts.Expect(
      "long.tsv was converted into a new stack, without:\n"
      "card 1: back text 300 characters, the stack holds 256\n"
      "cards 301 to 303: a stack holds 300 cards\n"
      "Save the stack from the edit window.",
      MsgButtons::OK, MsgIcon::Information, MsgResult::OK);
  LoadCommandLineStack(t.app, "long.tsv");
  ASSERT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(CurrentRecord(t.app).CardCount, 300);
  // The back text of 300 characters is cut to its first 256; the card itself is kept.
  EXPECT_EQ(CurrentRecord(t.app).Text[1][Side::Back], QString(256, 'x'));

  t.prompts.Expect(
      "Error: line 2: a quoted field starts here and never ends\nCan't convert file: broken.csv",
      MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK);
  LoadCommandLineStack(t.app, "broken.csv");
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.CurrentStack, 0);
  // The stack loaded before is still the current one after the failure.
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "Long");
}

TEST(MainConvert, ATabFileOnTheCommandLineIsSavedFromTheEditWindowAsAStack) {
  TestApp t;
  const QByteArray tsv = "dog[sound:sounds/dog.wav]\tle chien\ncat\tle chat\n";
  t.WriteFile("animals.tsv", "#html:true\n" + tsv);
  QDir(t.Dir()).mkdir("sounds");
  t.WriteFile("sounds/dog.wav", "RIFF dog");
  const auto window = OpenMainWindow(t.app, t.Dir() + "animals.tsv");
  EXPECT_EQ(Find<QComboBox>(*window, "cboStacks")->currentText(), "Animals");

  QString proposed;
  t.modal.Expect("frmEdit", [&t, &proposed](QDialog& edit) {
    // Notes the name the dialog offers and accepts it unchanged, so the save below goes to the
    // proposed place.
    t.modal.Expect("frmLoad", [&proposed](QDialog& dialog) {
      proposed = Find<QLineEdit>(dialog, "txtActFile")->text();
      Find<QAbstractButton>(dialog, "cmdOK")->click();
    });
    t.prompts.Expect("1 sound was copied beside the stack", MsgButtons::OK, MsgIcon::Information,
                     MsgResult::OK);
    static_cast<frmEdit&>(edit).cmdEnd_Click();
  });
  window->mnuEdit_Click();
  // Checked before the proposed name, which would merely be empty if the file dialog had never
  // opened.
  t.modal.ExpectAllShown();
  // The stack beside the file it came from, named after it.
  EXPECT_EQ(proposed, "Animals.ZRC");
  // The sound was given as "sounds/dog.wav", but the saved line has only "dog.wav". The
  // description is the source file's name, filled up with blanks to 64 characters.
  EXPECT_EQ(Bytes(t.Path("Animals.ZRC")),
            "General\r\n" + QByteArray("animals.tsv").leftJustified(64) +
                "\r\ndog dog.wav \r\nle chien  \r\ncat  \r\nle chat  \r\n");
  // Saving writes a new file; the tab file must come out unchanged.
  EXPECT_EQ(Bytes(t.Path("animals.tsv")), "#html:true\n" + tsv);
  // The stack names its sound by its bare name: the file is copied beside it.
  EXPECT_EQ(Bytes(t.Path("dog.wav")), "RIFF dog");
}

}  // namespace
