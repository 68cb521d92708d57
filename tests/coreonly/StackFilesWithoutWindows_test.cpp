// Stack files read, edited and written by a program that has nothing but the
// platform and core libraries: no widgets, no GUI, no application object.
// The link check beside it fails when this program needs QtGui or QtWidgets.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/LegacyStackFile.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro is a string literal, joined to the slash when compiled, so the fixture folder is fixed
// at build time.
QString Fixture(const char* name) { return QStringLiteral(ZERROW_FIXTURES "/") + name; }

// Gives each test a temporary folder with fresh copies of both fixtures, so a test may write over
// animals.zrc without touching the original or another test. The folder is deleted with the
// fixture object.
struct StackFilesWithoutWindows : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"animals.zrc", "verbs.zrs"})
      ASSERT_TRUE(QFile::copy(Fixture(name), Path(name))) << name;
  }
  QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  QTemporaryDir dir;
};

TEST_F(StackFilesWithoutWindows, ReadEditAndWriteAStack) {
  // With no application object, everything comes back in one value: the error code, the Topic's
  // name, the description and the record.
  StackFileContents found =
      LoadStackFile(dir.path(), QStringLiteral("animals.zrc"), kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  EXPECT_EQ(found.topicName, "General");
  // A reference, so the edits below change `found.record` itself, and `stack` is what gets saved.
  StackRecord& stack = found.record;
  ASSERT_EQ(stack.CardCount, 3);

  // A card changed and one added, then the whole stack written.
  stack.Text[2][Side::Back] = QStringLiteral("le chat (m.)");
  // Cards count from 1, so the new one goes in slot 4. Setting its text does not make it part of
  // the stack; CardCount must be raised as well.
  stack.Text[4] = {QStringLiteral("cow"), QStringLiteral("la vache")};
  stack.CardCount = 4;
  // The description is brought to its fixed length before saving, and the same form is expected
  // when it is read back.
  stack.Description = FixedLength(QStringLiteral("Farm animals"), kDescriptionLength);
  // The Topic is passed beside the record, so a stack read under "General" can be written under
  // "French" without changing the record.
  ASSERT_EQ(SaveStack(stack, QStringLiteral("French"), Path(QStringLiteral("farm.zrc"))), 0);

  const StackFileContents again =
      LoadStackFile(dir.path(), QStringLiteral("farm.zrc"), kReadWholeStack);
  ASSERT_EQ(again.error, 0);
  EXPECT_EQ(again.topicName, "French");
  EXPECT_EQ(again.description, FixedLength(QStringLiteral("Farm animals"), kDescriptionLength));
  ASSERT_EQ(again.record.CardCount, 4);
  // Trimmed, so that the check is on the words and not on blanks around them.
  EXPECT_EQ(again.record.Text[4][Side::Back].trimmed(), "la vache");
  EXPECT_EQ(again.record.Sound[1][Side::Front], stack.Sound[1][Side::Front]) << "media names stay";

  // The original file is untouched.
  EXPECT_EQ(Bytes(Path(QStringLiteral("animals.zrc"))), Bytes(Fixture("animals.zrc")));
}

TEST_F(StackFilesWithoutWindows, TheHeaderFirstAndTheCardsAfterwards) {
  const StackFileContents found =
      LoadStackFile(dir.path(), QStringLiteral("animals.zrc"), kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  qint16 error = -1;
  // StartStackFile writes the header and hands back the open writer for the card lines. Its target
  // is the file just read, which is possible because the whole stack is already in memory.
  std::unique_ptr<StackFileWriter> file =
      StartStackFile(found.record, found.topicName, Path(QStringLiteral("animals.zrc")), error);
  ASSERT_EQ(error, 0);
  ASSERT_NE(file, nullptr);
  const StackRecord& r = found.record;
  for (size_t card = 1; card <= 3 && error == 0; ++card)
    for (Side side : kSides) {
      // Leaves the loop over the sides; the outer loop's condition then ends the cards, so the
      // first failed code is the one kept.
      if (error != 0) break;
      error = file->WriteLine(
          EncodeCardLine(r.Text[card][side], r.Sound[card][side], r.Picture[card][side]));
    }
  ASSERT_EQ(error, 0);
  // The file is read again only after Commit has finished the write.
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(
      LoadStackFile(dir.path(), QStringLiteral("animals.zrc"), kReadWholeStack).record.CardCount,
      3);
}

TEST_F(StackFilesWithoutWindows, ALegacyStackIsWrittenAsACardStack) {
  const StackFileContents found =
      ReadLegacyStackFile(dir.path(), QStringLiteral("verbs.zrs"), kReadWholeStack);
  ASSERT_EQ(found.error, 0);
  // The record from the legacy reader goes to the same SaveStack as any other. The caller supplies
  // the Topic for the new header.
  ASSERT_EQ(SaveStack(found.record, QStringLiteral("General"), Path(QStringLiteral("verbs.zrc"))),
            0);
  const StackFileContents again =
      LoadStackFile(dir.path(), QStringLiteral("verbs.zrc"), kReadWholeStack);
  ASSERT_EQ(again.error, 0);
  EXPECT_EQ(again.description, found.description);
  EXPECT_EQ(again.record.CardCount, found.record.CardCount);
}

TEST_F(StackFilesWithoutWindows, FailuresComeBackAsCodes) {
  // A missing file gives 53 and a missing folder gives 76, as plain values the caller can tell
  // apart.
  EXPECT_EQ(LoadStackFile(dir.path(), QStringLiteral("missing.zrc"), kReadWholeStack).error, 53);
  StackRecord empty;
  EXPECT_EQ(SaveStack(empty, QString(), Path(QStringLiteral("nodir/x.zrc"))), 76);
}

}  // namespace
