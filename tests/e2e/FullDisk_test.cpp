// Saving on a full disk. Every writer of the program (a stack saved whole, a
// stack saved from the edit window through the open writer, the settings
// file, a PDF) meets a write that fails at its first byte, in the middle, at
// its last byte or when synced, and then a real tmpfs with too little room:
// each reports the disk full, the old file stays byte for byte and nothing
// is left beside it. Then the program itself, on a full disk: Save/End of an
// edited stack and the key assignment dialog's save show the error and
// leave both files as they were.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <functional>
#include <iostream>
#include <optional>

#include "ProgramSession.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"
#include "platform/Profile.h"
#include "print/CardPrinting.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"
#include "shell/frmMain.h"
#include "support/TinyDisk.h"
#include "support/TopicFixtures.h"
#include "support/WriteFaults.h"

namespace {

const QString kSettings = QStringLiteral("ZRWSETUP.INI");

struct Fault {
  explicit Fault(const AtomicFile::Fault& fault) { AtomicFile::InjectFault(fault); }
  ~Fault() { AtomicFile::ClearFault(); }
};

// The overwrite question of a save is answered as the user who edits does.
class AnswerOK : public Prompter {
 public:
  MsgResult Ask(const QString&, MsgButtons, MsgIcon, const QString&) override {
    return MsgResult::OK;
  }
};

// One writer at work in folder `dir`: its settings file there, a stack of
// 120 cards loaded, the old files written. Run() saves and gives the error.
struct Writer {
  const char* what;
  QString file;  // the file it replaces
  std::function<qint16(AppState&, const QString& dir)> run;
};

void FillStack(StackRecord& record) {
  record.SetName(QStringLiteral("Animals"));
  record.CardCount = 120;
  for (size_t card = 1; card <= 120; ++card) {
    const QString n = QString::number(card);
    record.Text[card][Side::Front] = QStringLiteral("le mot num\u00e9ro ") + n;
    record.Text[card][Side::Back] = QStringLiteral("the word number ") + n;
  }
}

QString StackPath(const QString& dir) { return WithTrailingSeparator(dir) + "cards.zrc"; }

qint16 SaveWhole(AppState& app, const QString& dir) {
  const StackRecord& record = CurrentRecord(app);
  return SaveStack(record, StackTopicLine(app, record), StackPath(dir));
}

// As the edit window saves: the dialog writes the header, the window the cards.
qint16 SaveEdited(AppState& app, const QString& dir) {
  const StackRecord& record = CurrentRecord(app);
  qint16 error = 0;
  std::unique_ptr<StackFileWriter> writer =
      StartStackFile(record, StackTopicLine(app, record), StackPath(dir), error);
  if (error != 0) return error;
  for (size_t card = 1; card <= static_cast<size_t>(record.CardCount) && error == 0; ++card)
    for (Side side : kSides) {
      if (error != 0) break;
      error = writer->WriteLine(EncodeCardLine(record.Text[card][side], record.Sound[card][side],
                                               record.Picture[card][side]));
    }
  return error == 0 ? writer->Commit() : error;
}

qint16 AddLatin(AppState& app, const QString&) {
  KeyAssignmentList keys{};
  for (size_t i = 1; i <= 30; ++i)
    keys[i] = {QChar(u'3'), QChar(u'2'), QChar(char16_t(0x40 + i)), QChar(char16_t(0xC0 + i))};
  return SaveTopicKeys(app, QStringLiteral("Latin"), keys, 30);
}

qint16 DeleteArt(AppState& app, const QString&) { return DeleteTopicEntry(app, 2); }

qint16 PrintPdf(AppState& app, const QString& dir) {
  const StackRecord& stack = CurrentRecord(app);
  return PrintToPdf(dir + QStringLiteral("cards.pdf"), DefaultPdfPageLayout(),
                    [&](PainterSurface& surface) {
                      return PrintCards(surface, stack, {"DejaVu Sans", 12, "DejaVu Sans", 12, 5});
                    });
}

const Writer kWriters[] = {
    {"a stack saved whole", QStringLiteral("cards.zrc"), SaveWhole},
    {"a stack saved from the edit window", QStringLiteral("cards.zrc"), SaveEdited},
    {"a Topic added", kSettings, AddLatin},
    {"a Topic deleted", kSettings, DeleteArt},
    {"a PDF printed", QStringLiteral("cards.pdf"), PrintPdf},
};

// The program's state for a writer in `dir`, with the old files there.
struct Bench {
  explicit Bench(const QString& folder) : dir(folder + QLatin1Char('/')), profile(dir + kSettings) {
    QFile settings(dir + kSettings);
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly) &&
                settings.write(kFiveTopics) == kFiveTopics.size());
    settings.close();
    app.Settings = &profile;
    app.Prompts = &answers;
    LoadTopicMenu(app);
    mnuTopicName_Click(app, 1);
    InitStackTable(app);
    AddStackEntry(app);
    FillStack(CurrentRecord(app));
    CurrentRecord(app).Description = FixedLength(QStringLiteral("Pets"), kDescriptionLength);
    for (const QString& name : {QStringLiteral("cards.zrc"), QStringLiteral("cards.pdf")}) {
      QFile old(dir + name);
      EXPECT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old " + name.toLatin1()) > 0);
    }
    before = Files();
  }
  QMap<QString, QByteArray> Files() const {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (name != QLatin1String("filler")) files[name] = TestApp::ReadBytes(dir + name);
    return files;
  }

  QString dir;
  Profile profile;
  AnswerOK answers;
  AppState app;
  QMap<QString, QByteArray> before;
};

// What a writer's new file weighs, written where nothing fails.
qint64 NewSize(const Writer& writer) {
  QTemporaryDir scratch;
  Bench bench(scratch.path());
  EXPECT_EQ(writer.run(bench.app, bench.dir), 0) << writer.what;
  return QFileInfo(bench.dir + writer.file).size();
}

void ExpectUnchanged(const Bench& bench, qint16 error, qint16 topicCount) {
  EXPECT_EQ(error, fileerr::kDiskFull);
  EXPECT_EQ(bench.Files(), bench.before) << "a file changed, or one was left beside them";
  EXPECT_EQ(bench.app.TopicCount, topicCount) << "the Topic list in memory changed";
}

TEST(FullDisk, EveryWriterKeepsTheOldFileWhereverTheWriteFails) {
  for (const Writer& writer : kWriters) {
    const qint64 size = NewSize(writer);
    ASSERT_GT(size, 100) << writer.what;
    for (const WriteFault& f : DiskFullFaults(size)) {
      SCOPED_TRACE(std::string(writer.what) + ", failing at the " + f.where);
      QTemporaryDir dir;
      Bench bench(dir.path());
      const qint16 count = bench.app.TopicCount;
      const Fault fault(f.fault);
      ExpectUnchanged(bench, writer.run(bench.app, bench.dir), count);
    }
  }
}

TEST(FullDisk, EveryWriterKeepsTheOldFileOnARealFullDisk) {
  for (const Writer& writer : kWriters) {
    const qint64 size = NewSize(writer);
    // Room for all but the new file's last page: a few bytes to a page short.
    for (const qint64 free : {size - 1, size / 2, qint64(0)}) {
      SCOPED_TRACE(std::string(writer.what) + ", " + std::to_string(free) + " bytes free");
      TinyDisk disk(256 * TinyDisk::kPage);
      if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to test on: " << disk.Reason().toStdString();
      Bench bench(disk.Root());
      const qint16 count = bench.app.TopicCount;
      ASSERT_TRUE(disk.FillLeaving(free));
      ExpectUnchanged(bench, writer.run(bench.app, bench.dir), count);
      std::cout << "ran on a real tmpfs: " << writer.what << ", " << size << " bytes with "
                << disk.FreeBytes() << " free\n";
    }
  }
}

// The program on a full disk, its settings file and the stack on it.
TEST(FullDisk, TheProgramShowsTheErrorAndKeepsBothFiles) {
  TinyDisk disk(256 * TinyDisk::kPage);
  if (!disk.Mounted()) GTEST_SKIP() << "no full disk to test on: " << disk.Reason().toStdString();
  ProgramSession s;
  s.t.profile = std::make_unique<Profile>(disk.Path(kSettings));
  s.t.app.Settings = s.t.profile.get();
  QFile settings(disk.Path(kSettings));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && settings.write(kFiveTopics) > 0);
  settings.close();
  // A stack of the Topic Spanish, larger than a page.
  const QString stack = disk.Path(QStringLiteral("birds.zrc"));
  {
    QByteArray bytes = "Spanish\r\n" + FixedLength("Birds", kDescriptionLength).toLatin1() + "\r\n";
    for (int card = 1; card <= 150; ++card)
      bytes += "el p\xe1jaro " + QByteArray::number(card) + "  \r\nthe bird " +
               QByteArray::number(card) + "  \r\n";
    QFile file(stack);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  const QByteArray oldStack = TestApp::ReadBytes(stack);
  const QByteArray oldSettings = TestApp::ReadBytes(disk.Path(kSettings));
  ASSERT_GT(oldStack.size(), TinyDisk::kPage);
  s.Start(stack);
  ASSERT_TRUE(s.Running());
  ASSERT_EQ(s.t.app.CurrentTopic, 1);
  // Starting read the settings and wrote nothing: now the disk fills up, all
  // but a few bytes short of the stack.
  ASSERT_EQ(TestApp::ReadBytes(disk.Path(kSettings)), oldSettings);
  ASSERT_TRUE(disk.FillLeaving(oldStack.size() - 1));

  {
    SCOPED_TRACE("Save/End of the edited stack, over its own file");
    s.ExpectDialog(QStringLiteral("frmEdit"), [&](QDialog& edit) {
      s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
        ProgramSession::Type(dialog, QStringLiteral("txtActFile"), stack);
        ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
      });
      s.ExpectMessage(
          QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)"),
          MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
      s.ExpectMessage(QStringLiteral("Disk full"), MsgButtons::OK, MsgIcon::Exclamation,
                      MsgResult::OK, kErrorTitle);
      ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
      EXPECT_TRUE(edit.isVisible()) << "the edit window stays open with the user's cards";
      s.ExpectMessage(QStringLiteral("Changes will not be saved to disk.\nAre you sure you want to "
                                     "cancel?"),
                      MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::Yes);
      ProgramSession::Click(edit, QStringLiteral("cmdCancAll"));
    });
    s.Choose(QStringLiteral("ssrEdit"));
    EXPECT_EQ(TestApp::ReadBytes(stack), oldStack);
  }

  {
    SCOPED_TRACE("the key assignment dialog's save for the Topic");
    // The new settings file would take a page of its own: none is left.
    ASSERT_TRUE(disk.FillLeaving(oldSettings.size() - 1));
    s.ExpectDialog(QStringLiteral("frmAddKey"), [&s](QDialog& dialog) {
      auto* list = ProgramSession::Control<QListWidget>(dialog, QStringLiteral("lstAddKey"));
      ASSERT_NE(list, nullptr);
      list->setFocus(Qt::MouseFocusReason);
      for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toInt() != 0xE0) continue;
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
      }
      auto* combination = ProgramSession::Control<QWidget>(dialog, QStringLiteral("cboControlKey"));
      ASSERT_NE(combination, nullptr);
      combination->setFocus();
      QTest::keyClick(combination, Qt::Key_A, Qt::ControlModifier);
      ProgramSession::Click(dialog, QStringLiteral("cmdAction"));
      s.ExpectMessage(QStringLiteral("Save These Key Assignments for Spanish?"), MsgButtons::YesNo,
                      MsgIcon::None, MsgResult::Yes);
      s.ExpectMessage(QStringLiteral("The key assignments could not be saved: Disk full."),
                      MsgButtons::OK, MsgIcon::Exclamation, MsgResult::OK, kErrorTitle);
      ProgramSession::Click(dialog, QStringLiteral("cmdDone"));
    });
    s.Choose(QStringLiteral("mnuChangeTopic"));
    EXPECT_EQ(s.t.app.KeyCount, 1) << "the Topic keeps the keys it had";
    EXPECT_EQ(TestApp::ReadBytes(disk.Path(kSettings)), oldSettings);
  }
  EXPECT_EQ(QDir(disk.Root()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"birds.zrc", "filler", kSettings}));
  s.Exit();
  std::cout << "ran on a real tmpfs with " << disk.FreeBytes() << " bytes free\n";
}

}  // namespace
