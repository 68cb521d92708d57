// Leftovers of a save killed between writing its temporary file and the rename.

#include "platform/SaveLeftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Profile.h"

namespace {

// Checks which names count as leftovers, what a sweep of the directory deletes, and that writing
// through Profile sets off such a sweep. A leftover is the saved file's exact name, a dot and six
// ASCII letters or digits; case matters, so "Animals.zrc.PmfAJP" is not one of "animals.zrc".
TEST(SaveLeftovers, NamesOfOurOwnMaking) {
  const struct {
    const char* candidate;
    bool leftover;
  } cases[] = {
      {"animals.zrc.PmfAJP", true},  {"animals.zrc.a1B2c3", true},   {"animals.zrc", false},
      {"animals.zrc.PmfAJ", false},  {"animals.zrc.PmfAJPx", false}, {"animals.zrc.Pm-AJP", false},
      {"animals.zrcxPmfAJP", false}, {"Animals.zrc.PmfAJP", false},  {"other.zrc.PmfAJP", false},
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
  make("animals.zrc.zz9ZZ9");
  make("animals.zrc.bak");
  make("verbs.zrc.PmfAJP");
  make("target");
  // Names that fit, but not regular files.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("animals.zrc.folder")));
  // The target is an existing regular file, so a check that followed the link would wrongly take
  // it for a leftover.
  ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("animals.zrc.linked")));

  RemoveSaveLeftovers(dir.filePath(QStringLiteral("animals.zrc")));
  QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // Sorted so that the comparison does not depend on the listing order.
  left.sort();
  EXPECT_EQ(left, QStringList({"animals.zrc", "animals.zrc.bak", "animals.zrc.folder",
                               "animals.zrc.linked", "target", "verbs.zrc.PmfAJP"}));
}

TEST(SaveLeftovers, TheSettingsFileSweepsItsOwnOnAWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ZRWSETUP.INI"));
  // The suffix has six characters, so the name fits the leftover rule for this settings file.
  QFile leftover(path + QStringLiteral(".Ab12Cd"));
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  Profile profile(path);
  // The settings file does not exist yet, so the default "-" comes back.
  ASSERT_EQ(profile.GetString("TOPICS", "0", "-", 21), "-");
  EXPECT_TRUE(leftover.exists());  // reading removes nothing
  // The write must succeed, returning 0, before the sweep is judged.
  ASSERT_EQ(profile.WriteString("TOPICS", "0", "General"), 0);
  EXPECT_FALSE(leftover.exists());
}

}  // namespace
