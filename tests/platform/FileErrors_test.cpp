// File error codes: the errno table, failed file operations, standard texts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/FileErrors.h"

namespace {

// Several errno values share a code: EACCES and EROFS both give 70, EISDIR and ELOOP both give 75.
// A code therefore can't be turned back into one errno, and 0 must stay 0 so that success is never
// reported as an error.
TEST(FileErrors, MapsErrnoToTheFixedCodes) {
  const struct {
    int err;
    qint16 code;
  } cases[] = {{0, 0},       {ENOENT, 53}, {ENOTDIR, 76}, {EISDIR, 75},
               {EACCES, 70}, {EROFS, 70},  {ENOSPC, 61},  {ENAMETOOLONG, 64},
               {EIO, 57},    {ENXIO, 68},  {ELOOP, 75}};
  for (const auto& c : cases) EXPECT_EQ(fileerr::FromErrno(c.err), c.code) << c.err;
}

class FileErrorsOnDisk : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running. The file object is destroyed on return,
  // which flushes and closes plain.txt before a test looks at it.
  void SetUp() override {
    QFile f(dir.path() + "/plain.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  }
  QString P(const QString& name) const { return dir.path() + "/" + name; }
  // Each test gets its own fixture object, so its own directory, which is removed with its
  // contents afterwards.
  QTemporaryDir dir;
};

TEST_F(FileErrorsOnDisk, ChecksReadableFiles) {
  const struct {
    QString name;
    qint16 code;
  } cases[] = {
      {"plain.txt", 0},
      {"missing.txt", 53},
      {"nodir/x.txt", 76},
      {"sub", 75},
      {"plain.txt/x", 76},
      // The longest name a directory can hold, then one byte more.
      {"nodir/" + QString(255, 'a'), 76},
      {"nodir/" + QString(256, 'a'), 64},
      {QString(300, 'a'), 64},
  };
  // The length of a name outranks a missing directory: under the absent nodir, 255 letters give 76
  // but 256 give 64.
  for (const auto& c : cases) {
    const QString path = P(c.name);
    EXPECT_EQ(fileerr::CheckReadableFile(path), c.code)
        << c.name.size() << " " << c.name.left(20).toStdString();
  }
}

TEST_F(FileErrorsOnDisk, FailedOpensGiveTheirCodeNeverSuccess) {
  const struct {
    QString name;
    QIODevice::OpenMode mode;
    qint16 code;
  } cases[] = {{"missing.txt", QIODevice::ReadOnly, 53},
               {"nodir/x.txt", QIODevice::ReadOnly, 76},
               {"plain.txt/x", QIODevice::WriteOnly, 76},
               {"sub", QIODevice::ReadOnly, 75},
               {"nodir/" + QString(255, 'a'), QIODevice::WriteOnly, 76},
               {"nodir/" + QString(256, 'a'), QIODevice::WriteOnly, 64}};
  for (const auto& c : cases) {
    const QString path = P(c.name);
    QFile file(path);
    // Cleared so that a value left by the previous case can't pass for this one's.
    errno = 0;
    ASSERT_FALSE(file.open(c.mode)) << c.name.left(20).toStdString();
    EXPECT_EQ(fileerr::FromFileDevice(file, path), c.code) << c.name.size();
  }
  // A save over a directory fails; the code says so, whatever errno was left.
  QSaveFile save(P("sub"));
  errno = 0;
  // The directory may be refused at open or only at commit, so both are accepted. Only the early
  // refusal must give exactly 75.
  if (!save.open(QIODevice::WriteOnly)) {
    EXPECT_EQ(fileerr::FromFileDevice(save, P("sub")), 75);
  } else {
    save.write("x");
    EXPECT_FALSE(save.commit());
    errno = 0;
    EXPECT_NE(fileerr::FromFileDevice(save, P("sub")), 0);
  }
}

TEST(FileErrors, EveryCodeHasItsOwnText) {
  const qint16 codes[] = {0, 53, 57, 61, 62, 64, 68, 70, 75, 76, 255};
  QSet<QString> texts;
  for (qint16 code : codes) {
    const QString text = fileerr::StandardText(code);
    EXPECT_FALSE(text.isEmpty()) << code;
    texts.insert(text);
  }
  // The set drops duplicates, so its size matches the array only when no two codes share a text.
  EXPECT_EQ(texts.size(), static_cast<qsizetype>(std::size(codes)));
  EXPECT_EQ(fileerr::StandardText(53), "File not found");
  EXPECT_TRUE(fileerr::StandardText(123).contains("123"));
}

}  // namespace
