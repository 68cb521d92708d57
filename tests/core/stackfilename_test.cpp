// The file name proposed for saving an edited stack.
#include <gtest/gtest.h>

#include <QDir>

#include "CoreTestSupport.h"
#include "core/StackFileName.h"
#include "support/TestApp.h"

namespace {

// An exact match wins; failing that, a single file that differs in case is proposed under its own
// spelling. With none or several such files the result is the given name plus ".ZRC".
TEST(ProposedSaveName, AFileOfTheSameNameInOtherCaseIsProposedItself) {
  struct Case {
    const char* what;
    QStringList files;
    QStringList directories;
    QString name;
    QString proposal;
  };
  // Cases holding both spanish.zrc and an upper-case spelling need a case-sensitive file system,
  // or the second write would land in the first file. Read as a pattern, "What?" would match
  // what1.zrc, so the last row demands a literal comparison.
  const Case cases[] = {
      {"no such file", {"french.zrc"}, {}, "Spanish", "Spanish.ZRC"},
      {"read from lower case", {"spanish.zrc", "french.zrc"}, {}, "Spanish", "spanish.zrc"},
      {"exact name", {"Spanish.ZRC"}, {}, "Spanish", "Spanish.ZRC"},
      {"exact name among others", {"spanish.zrc", "Spanish.ZRC"}, {}, "Spanish", "Spanish.ZRC"},
      {"two others: no guess", {"spanish.zrc", "SPANISH.ZRC"}, {}, "Spanish", "Spanish.ZRC"},
      {"a legacy file is not written over", {"spanish.zrs"}, {}, "Spanish", "Spanish.ZRC"},
      {"a directory is no file", {}, {"spanish.zrc"}, "Spanish", "Spanish.ZRC"},
      {"accented first letter",
       {"\xC3\xA9t\xC3\xA9.zrc"},
       {},
       "\xC3\x89t\xC3\xA9",
       "\xC3\xA9t\xC3\xA9.zrc"},
      {"wildcards are letters", {"what1.zrc"}, {}, "What?", "What?.ZRC"},
  };
  for (const Case& c : cases) {
    // A new folder per case keeps one row's files from matching in the next.
    TestApp t;
    for (const QString& file : c.files) t.WriteFile(file, "x");
    for (const QString& directory : c.directories) QDir(t.dir.path()).mkdir(directory);
    EXPECT_EQ(ProposedSaveName(t.dir.path(), c.name), c.proposal) << c.what;
  }
  EXPECT_EQ(ProposedSaveName(QStringLiteral("/no/such/dir"), "Spanish"), "Spanish.ZRC");
}

}  // namespace
