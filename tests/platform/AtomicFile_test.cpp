// Replacing a file whole or not at all: a write that fails anywhere, on an
// injected fault or on a real full disk, leaves the old file byte for byte,
// reports the error and leaves no temporary file behind.

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <iostream>

#include "platform/FileErrors.h"
#include "support/TestApp.h"
#include "support/TinyDisk.h"
#include "support/Unprivileged.h"

namespace {

const QByteArray kOld = "the old file\r\n";

// Clears an injected fault however the test ends.
struct Fault {
  explicit Fault(const AtomicFile::Fault& fault) { AtomicFile::InjectFault(fault); }
  ~Fault() { AtomicFile::ClearFault(); }
};

// Bytes of many sizes, written in pieces small and large (one larger than
// any buffer), as the writers write lines and whole documents.
QByteArray NewBytes() {
  QByteArray bytes;
  for (int i = 0; bytes.size() < 200000; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  return bytes;
}

qint16 WriteInPieces(AtomicFile& file, const QByteArray& bytes) {
  qsizetype cuts[] = {0, 1, 7, 4000, 4096, 150000, bytes.size()};
  for (qsizetype& cut : cuts) cut = qMin(cut, bytes.size());
  for (size_t i = 0; i + 1 < std::size(cuts); ++i)
    file.Write(bytes.constData() + cuts[i], cuts[i + 1] - cuts[i]);
  return file.Commit();
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(AtomicFile, ReplacesTheFileWholeAndKeepsItsPermissions) {
  TestApp t;
  const QString path = t.WriteFile(QStringLiteral("cards.zrc"), kOld);
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const QByteArray bytes = NewBytes();
  AtomicFile file(path);
  ASSERT_EQ(file.Open(), 0);
  EXPECT_EQ(TestApp::ReadBytes(path), kOld) << "nothing reaches the file before the commit";
  EXPECT_EQ(WriteInPieces(file, bytes), 0);
  EXPECT_EQ(TestApp::ReadBytes(path), bytes);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(t.dir.path()).filter("cards"), QStringList{"cards.zrc"});
  // A new file is made the same way.
  AtomicFile fresh(t.Path(QStringLiteral("new.zrc")));
  ASSERT_EQ(fresh.Open(), 0);
  fresh.Write("x", 1);
  EXPECT_EQ(fresh.Commit(), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path(QStringLiteral("new.zrc"))), "x");
}

TEST(AtomicFile, AFileThroughALinkIsReplacedAndTheLinkStays) {
  TestApp t;
  const QString target = t.WriteFile(QStringLiteral("real.zrc"), kOld);
  const QString link = t.Path(QStringLiteral("link.zrc"));
  ASSERT_TRUE(QFile::link(target, link));
  AtomicFile file(link);
  ASSERT_EQ(file.Open(), 0);
  file.Write("new");
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(TestApp::ReadBytes(target), "new");
}

// A failure at any byte: the first, one in the middle, the last, or only when
// the file is synced to the disk. Nothing is replaced and nothing is left.
TEST(AtomicFile, AFailedWriteAnywhereLeavesTheOldFileAndNoTrace) {
  const QByteArray bytes = NewBytes();
  const struct {
    const char* where;
    AtomicFile::Fault fault;
    qint16 error;
  } cases[] = {
      {"first byte", {0, false, ENOSPC}, fileerr::kDiskFull},
      {"middle", {bytes.size() / 2, false, ENOSPC}, fileerr::kDiskFull},
      {"last byte", {bytes.size() - 1, false, ENOSPC}, fileerr::kDiskFull},
      {"at the sync", {-1, true, ENOSPC}, fileerr::kDiskFull},
      {"device error", {4096, false, EIO}, fileerr::kDeviceIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cards.zrc"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
    old.close();
    {
      const Fault fault(c.fault);
      AtomicFile file(path);
      ASSERT_EQ(file.Open(), 0);
      EXPECT_EQ(WriteInPieces(file, bytes), c.error);
      // Every later call says the same; nothing more is written.
      EXPECT_EQ(file.Write("more"), c.error);
      EXPECT_EQ(file.Commit(), c.error);
    }
    EXPECT_EQ(TestApp::ReadBytes(path), kOld);
    EXPECT_EQ(Entries(dir.path()), QStringList{"cards.zrc"});
  }
}

TEST(AtomicFile, WritesThroughItsDeviceAreCheckedAlike) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cards.pdf"));
  const Fault fault({10, false, ENOSPC});
  AtomicFile file(path);
  ASSERT_EQ(file.Open(), 0);
  QIODevice& device = file.Device();
  EXPECT_TRUE(device.isOpen());
  device.write(NewBytes());  // the device takes the bytes as a printer engine gives them
  EXPECT_EQ(file.Commit(), fileerr::kDiskFull);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(AtomicFile, AFileNeverCommittedLeavesNoTrace) {
  TestApp t;
  const QString path = t.WriteFile(QStringLiteral("cards.zrc"), kOld);
  {
    AtomicFile file(path);
    ASSERT_EQ(file.Open(), 0);
    file.Write(NewBytes());
  }
  AtomicFile cancelled(path);
  ASSERT_EQ(cancelled.Open(), 0);
  cancelled.Write("new");
  cancelled.Cancel();
  EXPECT_EQ(TestApp::ReadBytes(path), kOld);
  EXPECT_EQ(Entries(t.dir.path()).filter("cards"), QStringList{"cards.zrc"});
}

TEST(AtomicFile, FilesThatCannotBeWrittenGiveTheirErrorAtOpen) {
  TestApp t;
  ASSERT_TRUE(QDir().mkpath(t.Path(QStringLiteral("folder.zrc"))));
  t.WriteFile(QStringLiteral("plain"), "x");
  const struct {
    const char* what;
    QString path;
    qint16 error;
  } cases[] = {
      {"missing folder", t.Path(QStringLiteral("none/cards.zrc")), fileerr::kPathNotFound},
      {"a file as the folder", t.Path(QStringLiteral("plain/cards.zrc")), fileerr::kPathNotFound},
      {"a folder as the file", t.Path(QStringLiteral("folder.zrc")), fileerr::kPathFileAccess},
      {"a name too long", t.Path(QString(250, QLatin1Char('n'))), fileerr::kBadFileName},
  };
  for (const auto& c : cases) {
    AtomicFile file(c.path);
    EXPECT_EQ(file.Open(), c.error) << c.what;
    EXPECT_FALSE(file.IsOpen()) << c.what;
    EXPECT_EQ(file.Commit(), c.error) << c.what;
  }
  EXPECT_EQ(TestApp::ReadBytes(t.Path(QStringLiteral("plain"))), "x");

  const QString path = t.WriteFile(QStringLiteral("locked.zrc"), kOld);
  RunUnprivileged(t.dir.path(), [&] {
    QFile::setPermissions(t.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    AtomicFile file(path);
    const qint16 error = file.Open();
    QFile::setPermissions(t.dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(error, fileerr::kPermissionDenied);
    EXPECT_EQ(TestApp::ReadBytes(path), kOld);
  });
}

// The disk itself full: a tmpfs with fewer pages free than the new file
// needs, down to a few bytes short of it, and with none free at all.
TEST(AtomicFileOnAFullDisk, TheOldFileStaysByteForByte) {
  const struct {
    const char* what;
    qint64 size;  // of the new file
    qint64 free;  // on the disk
  } cases[] = {
      {"a few bytes short", 3 * TinyDisk::kPage + 5, 3 * TinyDisk::kPage},
      {"half of it", 32 * TinyDisk::kPage, 16 * TinyDisk::kPage},
      {"nothing free", 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TinyDisk disk(64 * TinyDisk::kPage);
    if (!disk.Mounted()) GTEST_SKIP() << "no full disk to test on: " << disk.Reason().toStdString();
    const QString path = disk.Path(QStringLiteral("cards.zrc"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
    old.close();
    ASSERT_TRUE(disk.FillLeaving(c.free));
    AtomicFile file(path);
    ASSERT_EQ(file.Open(), 0);
    EXPECT_EQ(WriteInPieces(file, NewBytes().left(c.size)), fileerr::kDiskFull);
    EXPECT_EQ(TestApp::ReadBytes(path), kOld);
    EXPECT_EQ(Entries(disk.Root()), (QStringList{"cards.zrc", "filler"}));
    EXPECT_EQ(disk.FreeBytes(), c.free) << "the temporary file is gone";
    std::cout << "ran on a real tmpfs: " << c.size << " bytes refused with " << c.free << " free\n";
  }
}

}  // namespace
