// The file name proposed for saving an edited stack.
#include <gtest/gtest.h>

#include <QDir>

#include "CoreTestSupport.h"
#include "core/StackFileName.h"
#include "support/TestApp.h"

namespace {

TEST(ProposedSaveName, AStackProposesTheFileItCameFromOrItsNameWithZrc) {
  struct Case {
    const char* what;
    QStringList files;
    QStringList directories;
    QString fileName;  // what the stack was read from; empty for a stack without a file
    QString name;
    QString proposal;
  };
  const Case cases[] = {
      // A stack without a file: its name, matched to a file in other letter case.
      {"no such file", {"french.zrc"}, {}, "", "Spanish", "Spanish.ZRC"},
      {"a file in lower case", {"spanish.zrc", "french.zrc"}, {}, "", "Spanish", "spanish.zrc"},
      {"exact name", {"Spanish.ZRC"}, {}, "", "Spanish", "Spanish.ZRC"},
      {"exact name among others", {"spanish.zrc", "Spanish.ZRC"}, {}, "", "Spanish", "Spanish.ZRC"},
      {"two others: no guess", {"spanish.zrc", "SPANISH.ZRC"}, {}, "", "Spanish", "Spanish.ZRC"},
      {"a directory is no file", {}, {"spanish.zrc"}, "", "Spanish", "Spanish.ZRC"},
      {"accented first letter",
       {"\xC3\xA9t\xC3\xA9.zrc"},
       {},
       "",
       "\xC3\x89t\xC3\xA9",
       "\xC3\xA9t\xC3\xA9.zrc"},
      {"wildcards are letters", {"what1.zrc"}, {}, "", "What?", "What?.ZRC"},
      // A stack read from a file proposes exactly that file, never one its
      // shortened name happens to match.
      {"dotted name, lower case",
       {"french.zrc", "french.unit1.zrc"},
       {},
       "french.unit1.zrc",
       "French",
       "french.unit1.zrc"},
      {"dotted name, upper case",
       {"FRENCH.ZRC", "french.unit1.ZRC"},
       {},
       "french.unit1.ZRC",
       "French",
       "french.unit1.ZRC"},
      {"plain name in lower case", {"french.zrc"}, {}, "french.zrc", "French", "french.zrc"},
      {"the file was deleted since", {}, {}, "a.b.zrc", "A", "a.b.zrc"},
      // A legacy stack keeps its base name, with the stack file's extension.
      {"legacy, lower case",
       {"french.zrs", "french.zrc"},
       {},
       "french.zrs",
       "French",
       "french.zrc"},
      {"legacy, upper case", {"LESSON.ZRS"}, {}, "LESSON.ZRS", "LESSON", "LESSON.ZRC"},
      {"legacy, dotted", {"f.unit1.zrs", "f.zrc"}, {}, "f.unit1.zrs", "F", "f.unit1.ZRC"},
  };
  for (const Case& c : cases) {
    TestApp t;
    for (const QString& file : c.files) t.WriteFile(file, "x");
    for (const QString& directory : c.directories) QDir(t.dir.path()).mkdir(directory);
    StackRecord stack;
    stack.SetName(c.name);
    stack.FileName = c.fileName;
    if (!c.fileName.isEmpty()) stack.Directory = t.dir.path() + QLatin1Char('/');
    EXPECT_EQ(ProposedSaveName(t.dir.path(), stack), c.proposal) << c.what;
  }
  StackRecord spanish;
  spanish.SetName(QStringLiteral("Spanish"));
  EXPECT_EQ(ProposedSaveName(QStringLiteral("/no/such/dir"), spanish), "Spanish.ZRC");
}

}  // namespace
