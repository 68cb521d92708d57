// The settings file: reading and writing keys by the rules the Topic code relies on.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/FileErrors.h"
#include "platform/Profile.h"
#include "support/Unprivileged.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class ProfileTest : public ::testing::Test {
 protected:
  QString Path() const { return dir.path() + QStringLiteral("/ZRWSETUP.INI"); }
  QTemporaryDir dir;
  Profile profile{dir.path() + QStringLiteral("/ZRWSETUP.INI")};
};

// A hand-made file: odd case, blanks around names and values, a comment and
// a blank line that must survive every rewrite, and bare LF line ends.
const QByteArray kHandMade =
    "; written by hand\n"
    "[Topics]\n"
    "  Key One  =  value one  \n"
    "key2=abc\n"
    "\n"
    "[ Other ]\n"
    "k=v=w\n";

struct ReadCase {
  const char* section;
  const char* key;
  const char* defaultValue;
  int bufferSize;
  const char* expected;
};

TEST_F(ProfileTest, ReadsKeysByTheRules) {
  WriteAll(Path(), kHandMade);
  const ReadCase cases[] = {
      {"TOPICS", "KEY ONE", "-", 256, "value one"},  // case-blind, blanks dropped
      {"topics", "  key2 ", "-", 256, "abc"},
      {"other", "K", "-", 256, "v=w"},             // only the first '=' separates
      {"Topics", "missing", "dflt", 256, "dflt"},  // missing key
      {"Nowhere", "key2", "dflt", 256, "dflt"},    // missing section
      {"Topics", "Key One", "-", 6, "value"},      // buffer size less one
      {"Topics", "key2", "-", 1, ""},
      {"Topics", "missing", "long default", 5, "long"},
      {"written by hand", "x", "-", 256, "-"},  // a comment is no section
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(profile.GetString(c.section, c.key, c.defaultValue, c.bufferSize).toStdString(),
              c.expected)
        << c.section << "/" << c.key;
  }
}

TEST_F(ProfileTest, ReadsIntegers) {
  WriteAll(Path(), "[S]\r\na=12abc\r\nb= -5\r\nc=abc\r\nd=+7\r\ne=99999999999\r\n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 12}, {"b", -5}, {"c", 0}, {"d", 7}, {"e", 0x7FFFFFFF}, {"missing", -1}};
  for (const auto& c : cases) EXPECT_EQ(profile.GetInt("S", c.key, -1), c.expected) << c.key;
  EXPECT_EQ(Profile(dir.path() + "/nofile.ini").GetInt("S", "a", -1), -1);
}

TEST_F(ProfileTest, WritesCreateTheFileWithCrLfAndKeepBlanksOfTheValue) {
  EXPECT_EQ(profile.WriteString("TOPICS", "DEFAULT", "0"), 0);
  EXPECT_EQ(profile.WriteString("General", "FRONTSIZE", " 8.25"), 0);
  EXPECT_EQ(profile.WriteString("General", "KEYS", "abcd    "), 0);
  EXPECT_EQ(ReadAll(Path()),
            "[TOPICS]\r\nDEFAULT=0\r\n[General]\r\nFRONTSIZE= 8.25\r\nKEYS=abcd    \r\n");
  // Every write is on disk: a second reader of the same file sees it.
  EXPECT_EQ(Profile(Path()).GetString("general", "frontsize", "", 9), "8.25");
  EXPECT_EQ(Profile(Path()).GetString("general", "keys", "", 121), "abcd");
}

TEST_F(ProfileTest, WriteReplacesOrAddsAndKeepsEverythingElse) {
  WriteAll(Path(), kHandMade);
  EXPECT_EQ(profile.WriteString("TOPICS", "KEY ONE", "new"), 0);  // replaced, spelling kept
  EXPECT_EQ(profile.WriteString("topics", "key3", "added"), 0);   // after the last key
  EXPECT_EQ(profile.WriteString("Third", "x", "1"), 0);           // new section at the end
  EXPECT_EQ(ReadAll(Path()),
            "; written by hand\r\n"
            "[Topics]\r\n"
            "Key One=new\r\n"
            "key2=abc\r\n"
            "key3=added\r\n"
            "\r\n"
            "[ Other ]\r\n"
            "k=v=w\r\n"
            "[Third]\r\n"
            "x=1\r\n");
}

TEST_F(ProfileTest, EmptyValueRemovesTheKeyAndAnEmptiedSectionGoes) {
  WriteAll(Path(), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_EQ(profile.WriteString("a", "X", ""), 0);
  EXPECT_EQ(ReadAll(Path()), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_EQ(profile.RemoveKey("A", "y"), 0);
  EXPECT_EQ(ReadAll(Path()), "[B]\r\nz=3\r\n");
  // Removing what is not there changes nothing and is no error.
  EXPECT_EQ(profile.RemoveKey("B", "nothing"), 0);
  EXPECT_EQ(profile.RemoveKey("Nowhere", "z"), 0);
  EXPECT_EQ(profile.RemoveSection("Nowhere"), 0);
  EXPECT_EQ(ReadAll(Path()), "[B]\r\nz=3\r\n");
}

// A hand-edited file with the section twice: removing a key must not let the
// second copy's older value show through.
TEST_F(ProfileTest, RemovingAKeyTakesItFromEveryCopyOfTheSection) {
  WriteAll(Path(), "[French]\r\n[french]\r\nKEYS=old\r\nx=1\r\n[Other]\r\nKEYS=keep\r\n");
  EXPECT_EQ(profile.GetString("French", "KEYS", "-", 121), "-");  // the first copy has none
  EXPECT_EQ(profile.WriteString("French", "KEYS", "new"), 0);
  EXPECT_EQ(profile.GetString("French", "KEYS", "-", 121), "new");
  EXPECT_EQ(profile.WriteString("French", "KEYS", ""), 0);
  EXPECT_EQ(profile.GetString("French", "KEYS", "gone", 121), "gone");
  // Each copy that lost its last key went with it; the one still holding x stays.
  EXPECT_EQ(ReadAll(Path()), "[french]\r\nx=1\r\n[Other]\r\nKEYS=keep\r\n");
  EXPECT_EQ(Profile(Path()).GetString("FRENCH", "keys", "gone", 121), "gone");
}

TEST_F(ProfileTest, RemoveSectionTakesAllItsKeysAndEveryCopyOfIt) {
  WriteAll(Path(),
           "[Keep]\r\na=1\r\n[Spanish]\r\nx=1\r\ny=2\r\n[Mid]\r\nm=1\r\n[SPANISH]\r\nz=3\r\n");
  EXPECT_EQ(profile.RemoveSection("spanish"), 0);
  EXPECT_EQ(ReadAll(Path()), "[Keep]\r\na=1\r\n[Mid]\r\nm=1\r\n");
  EXPECT_EQ(profile.Sections(), QStringList({"Keep", "Mid"}));
}

TEST_F(ProfileTest, ValuesRoundTrip) {
  // Whatever a value holds (but line breaks) reads back, less the blanks
  // around it: a key assignment may end in a tab or a no-break space.
  const QString values[] = {"a=b",
                            "[x]",
                            ";c",
                            "x\t",
                            QString::fromUtf8("x\u00A0"),
                            QString::fromUtf8("caf\u00E9 \u20AC"),
                            "Foo]Bar"};
  for (const QString& value : values) {
    ASSERT_EQ(profile.WriteString("S", "k", value), 0) << value.toStdString();
    EXPECT_EQ(profile.GetString("S", "k", "-", 256), value) << value.toStdString();
  }
  EXPECT_EQ(ReadAll(Path()), "[S]\r\nk=Foo]Bar\r\n");
  ASSERT_EQ(profile.WriteString("S", "k", QString::fromUtf8("\u00E9")), 0);
  EXPECT_EQ(ReadAll(Path()), "[S]\r\nk=\xE9\r\n");  // the code page, one byte
}

TEST_F(ProfileTest, SectionNamesHoldingBracketsReadBack) {
  ASSERT_EQ(profile.WriteString("Foo]Bar", "k", "1"), 0);
  ASSERT_EQ(profile.WriteString("[x", "k", "2"), 0);
  EXPECT_EQ(profile.GetString("foo]bar", "k", "-", 10), "1");
  EXPECT_EQ(profile.GetString("[x", "k", "-", 10), "2");
  EXPECT_EQ(profile.GetString("Foo", "k", "-", 10), "-");
}

TEST_F(ProfileTest, LineBreaksAreRefusedAndLeaveTheFileAsItWas) {
  WriteAll(Path(), "[S]\r\nk=1\r\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {{"S", "k", "12\n[TOPICS]\nDEFAULT=3"},
               {"S", "k", "a\rb"},
               {"S\nT", "k", "1"},
               {"S", "k\r\nx", "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(profile.WriteString(c.section, c.key, c.value), fileerr::kBadFileName) << c.value;
    EXPECT_EQ(ReadAll(Path()), "[S]\r\nk=1\r\n") << c.value;
  }
}

TEST_F(ProfileTest, MissingFileReadsDefaultsAndWritesMakeTheDirectory) {
  Profile nested(dir.path() + QStringLiteral("/zerrow/ZRWSETUP.INI"));
  EXPECT_EQ(nested.GetString("TOPICS", "0", "none", 21), "none");
  EXPECT_TRUE(nested.Sections().isEmpty());
  EXPECT_EQ(nested.WriteString("TOPICS", "0", "General"), 0);
  EXPECT_EQ(ReadAll(nested.Path()), "[TOPICS]\r\n0=General\r\n");
}

TEST_F(ProfileTest, WriteFailsWhenTheParentIsAFile) {
  WriteAll(dir.path() + "/plain", "x");
  Profile blocked(dir.path() + QStringLiteral("/plain/ZRWSETUP.INI"));
  EXPECT_EQ(blocked.WriteString("TOPICS", "0", "General"), fileerr::kPathNotFound);
  EXPECT_EQ(blocked.RemoveSection("TOPICS"), 0);  // nothing to remove
  EXPECT_EQ(ReadAll(dir.path() + "/plain"), "x");
}

// Only a regular file of a sane size is read. Anything else (a pipe would
// block the program at start, /dev/zero would never end) counts as unreadable:
// reads give their defaults, every write is refused, the file stays as it is.
TEST(ProfileUnreadable, OnlyRegularFilesOfASaneSizeAreRead) {
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"directory", [](const QString& p) { return QDir().mkpath(p); }},
      {"pipe",
       [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
      {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); }},
      {"larger than the limit",
       [](const QString& p) {
         QFile f(p);
         return f.open(QIODevice::WriteOnly) &&
                f.write("[TOPICS]\r\nDEFAULT=0\r\n" + QByteArray(Profile::kMaxFileBytes, ';')) >
                    Profile::kMaxFileBytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZRWSETUP.INI"));
    ASSERT_TRUE(c.make(path));
    const QFileInfo before(path);
    Profile profile(path);
    EXPECT_EQ(profile.GetInt("TOPICS", "DEFAULT", -1), -1);
    EXPECT_EQ(profile.GetString("TOPICS", "0", "none", 21), "none");
    EXPECT_NE(profile.ReadError(), 0);
    EXPECT_NE(profile.WriteString("TOPICS", "DEFAULT", "0"), 0);
    EXPECT_NE(profile.RemoveKey("TOPICS", "DEFAULT"), 0);
    EXPECT_NE(profile.RemoveSection("TOPICS"), 0);
    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("ZRWSETUP.INI")});
  }
}

TEST(ProfileUnreadable, StaysUnreadableForTheSession) {
  // Settings that could not be read are not saved this session, even once the
  // file could be read again: the user was told so.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ZRWSETUP.INI"));
  ASSERT_TRUE(QDir().mkpath(path));
  Profile profile(path);
  const qint16 error = profile.ReadError();
  EXPECT_EQ(error, fileerr::kPathFileAccess);
  ASSERT_TRUE(QDir().rmdir(path));
  WriteAll(path, "[TOPICS]\r\nDEFAULT=0\r\n");
  EXPECT_EQ(profile.GetInt("TOPICS", "DEFAULT", -1), -1);
  EXPECT_EQ(profile.WriteString("TOPICS", "0", "General"), error);
  EXPECT_EQ(ReadAll(path), "[TOPICS]\r\nDEFAULT=0\r\n");
  // A missing file is no failure: it is made by the first write.
  Profile fresh(dir.filePath(QStringLiteral("other.ini")));
  EXPECT_EQ(fresh.ReadError(), 0);
  EXPECT_EQ(fresh.WriteString("S", "k", "v"), 0);
  EXPECT_EQ(fresh.ReadError(), 0);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileByteForByte) {
  const QByteArray old = "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n";
  WriteAll(Path(), old);
  RunUnprivileged(dir.path(), [&] {
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const qint16 code = profile.WriteString("TOPICS", "1", "Spanish");
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, fileerr::kPermissionDenied);
    EXPECT_EQ(ReadAll(Path()), old);
  });
}

// Bytes this process has read so far, whoever read them.
qint64 BytesReadByProcess() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

void Age(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                               QFileDevice::FileModificationTime));
}

TEST_F(ProfileTest, IsReadOnceAndAgainOnlyWhenTheFileChanges) {
  QByteArray bytes = "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n[General]\r\nKEYS=aaaa\r\n";
  bytes += QByteArray(4000, ';') + "\r\n";
  WriteAll(Path(), bytes);
  Age(Path());
  ASSERT_EQ(profile.GetString("General", "KEYS", "-", 121), "aaaa");
  const qint64 before = BytesReadByProcess();
  ASSERT_GE(before, 0);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(profile.GetString("General", "KEYS", "-", 121), "aaaa");
  EXPECT_LT(BytesReadByProcess() - before, bytes.size());  // not once more, let alone 50 times

  // Replaced by a new file of the same size (as an editor saves), then
  // rewritten in place: each change is seen at the next read.
  const QString other = dir.filePath(QStringLiteral("new.ini"));
  WriteAll(other, QByteArray(bytes).replace("aaaa", "bbbb"));
  Age(other);
  ASSERT_TRUE(
      ::rename(QFile::encodeName(other).constData(), QFile::encodeName(Path()).constData()) == 0);
  EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), "bbbb");
  Age(Path());
  EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), "bbbb");
  WriteAll(Path(), QByteArray(bytes).replace("aaaa", "cccc"));
  EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), "cccc");
  // The profile's own writes are what it reads next.
  EXPECT_EQ(profile.WriteString("General", "KEYS", "dddd"), 0);
  EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), "dddd");
  QFile::remove(Path());
  EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), "-");
}

// The limit is the file's size: one of exactly 1 MiB is read, one byte more is not.
TEST(ProfileLimit, AFileOfExactlyTheLimitIsRead) {
  const QByteArray head = "[TOPICS]\r\nDEFAULT=0\r\n;";
  const QByteArray tail = "\r\n[General]\r\nKEYS=abcd\r\n";
  for (const qint64 size : {Profile::kMaxFileBytes, Profile::kMaxFileBytes + 1}) {
    SCOPED_TRACE(size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZRWSETUP.INI"));
    WriteAll(path, head + QByteArray(size - head.size() - tail.size(), ';') + tail);
    ASSERT_EQ(QFileInfo(path).size(), size);
    Profile profile(path);
    const bool read = size <= Profile::kMaxFileBytes;
    EXPECT_EQ(profile.GetString("General", "KEYS", "-", 121), read ? "abcd" : "-");
    EXPECT_EQ(profile.ReadError(), read ? 0 : fileerr::kPathFileAccess);
  }
}

// A file rewritten in place keeps its inode and size, and within the
// resolution of its time stamps its stamps too: it is read again anyway.
TEST_F(ProfileTest, ARewriteInPlaceOfTheSameSizeIsSeenAtOnce) {
  WriteAll(Path(), "[General]\r\nKEYS=0000\r\n");
  ASSERT_EQ(profile.GetString("General", "KEYS", "-", 121), "0000");
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
  for (int i = 1; i <= 200; ++i) {
    const QByteArray value = QByteArray::number(i).rightJustified(4, '0');
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write("[General]\r\nKEYS=" + value + "\r\n"), 22);
    ASSERT_EQ(profile.GetString("General", "KEYS", "-", 121), QString::fromLatin1(value))
        << "rewrite " << i;
  }
}

TEST(ProfilePath, LivesInTheUsersConfigDirectory) {
  QTemporaryDir config;
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString path = Profile::DefaultPath();
  if (saved.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", saved);
  EXPECT_EQ(path, config.path() + QStringLiteral("/zerrow/ZRWSETUP.INI"));
}

}  // namespace
