// Leftovers of a save killed between writing its temporary file and the rename.

#include "platform/SaveLeftovers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/AtomicFile.h"
#include "platform/Profile.h"

namespace {

// The six characters of a save's temporary name are random letters of both
// cases. A copy the user made beside the file ("animals.zrc.backup", a date)
// must never be taken for one: a name that reads like a word or a number stays.
TEST(SaveLeftovers, NamesOfOurOwnMaking) {
  const struct {
    const char* candidate;
    bool leftover;
  } cases[] = {
      {"animals.zrc.PmfAJP", true},
      {"animals.zrc.xqZWbr", true},
      {"animals.zrc", false},
      {"animals.zrc.PmfAJ", false},
      {"animals.zrc.PmfAJPx", false},
      {"animals.zrc.Pm-AJP", false},
      {"animals.zrcxPmfAJP", false},
      {"Animals.zrc.PmfAJP", false},
      {"other.zrc.PmfAJP", false},
      {"animals.zrc.backup", false},
      {"animals.zrc.BACKUP", false},
      {"animals.zrc.Backup", false},
      {"animals.zrc.240101", false},
      {"animals.zrc.old001", false},
      {"animals.zrc.a1B2c3", false},
      // The names of today's saves, whatever their random part.
      {"animals.zrc.zrw~Ab12C3", true},
      {"animals.zrc.zrw~abcdef", true},
      {"animals.zrc.zrw~000000", true},
      {"animals.zrc.zrw~abcde", false},
      {"animals.zrc.zrw~abc-ef", false},
      {"animals.zrc.zrw~abcdefg", false},
      {"animals.zrc.zrw-abcdef", false},
      {"other.zrc.zrw~abcdef", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSaveLeftoverName(QStringLiteral("animals.zrc"), QString::fromLatin1(c.candidate)),
              c.leftover)
        << c.candidate;
}

TEST(SaveLeftovers, OnlyOurRegularFilesBesideTheSavedOneGo) {
  QTemporaryDir dir;
  const auto make = [&](const char* name) {
    QFile file(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  };
  make("animals.zrc");
  make("animals.zrc.PmfAJP");
  make("animals.zrc.zzQZZq");
  make("animals.zrc.bak");
  make("animals.zrc.backup");
  make("verbs.zrc.PmfAJP");
  make("target");
  // Names that fit, but not regular files.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("animals.zrc.FoLDer")));
  ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("animals.zrc.LinKEd")));

  RemoveSaveLeftovers(dir.filePath(QStringLiteral("animals.zrc")));
  QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  left.sort();
  EXPECT_EQ(left,
            QStringList({"animals.zrc", "animals.zrc.FoLDer", "animals.zrc.LinKEd",
                         "animals.zrc.backup", "animals.zrc.bak", "target", "verbs.zrc.PmfAJP"}));
}

// Saves killed after their temporary file was made leave it behind; the
// next save of the file removes every one of them.
TEST(SaveLeftovers, EveryLeftoverOfAKilledSaveGoesAtTheNextSave) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("animals.zrc"));
  constexpr int kKilled = 40;
  for (int i = 0; i < kKilled; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AtomicFile file(path);
      if (file.Open() != 0 || file.Write(QByteArray(100, 'x')) != 0) _exit(1);
      _exit(0);  // as if killed: nothing cleans up
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), kKilled);
  AtomicFile file(path);
  ASSERT_EQ(file.Open(), 0);
  file.Write("saved");
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"animals.zrc"});
}

TEST(SaveLeftovers, TheSettingsFileSweepsItsOwnOnAWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ZRWSETUP.INI"));
  QFile leftover(path + QStringLiteral(".AbxyCd"));
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  Profile profile(path);
  ASSERT_EQ(profile.GetString("TOPICS", "0", "-", 21), "-");
  EXPECT_TRUE(leftover.exists());  // reading removes nothing
  ASSERT_EQ(profile.WriteString("TOPICS", "0", "General"), 0);
  EXPECT_FALSE(leftover.exists());
}

}  // namespace
