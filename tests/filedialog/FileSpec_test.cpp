// The window-free rules of the stack file dialog: patterns, list contents and
// the check of a typed file name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <climits>

#include "filedialog/FileErrorReport.h"
#include "filedialog/FileSpec.h"
#include "platform/FileErrors.h"
#include "support/TestApp.h"
#include "support/Unprivileged.h"

using filespec::TypedName;

namespace {

// Checks the rules behind the stack file dialog without opening a window: matching names against
// patterns, listing a folder, building path texts, reading a typed name and wording errors.
// CheckTypedName takes a text and the listed folder and gives a kind, an error code, a folder and
// a file part; FileErrorText turns such codes into messages. Most tests walk a table of inputs and
// results. Those that need real files make them in the directory of their own TestApp.
struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(LoadFileSpec, PatternsIgnoreCaseAndTreatOnlyStarAndQuestionAsWild) {
  // A star may stand for nothing, but a question mark needs exactly one character: "spanish.zr"
  // fails "*.ZR?" and "ac" fails "a?c". Square brackets match only themselves. "*.*" takes a name
  // without a dot, such as "readme".
  const PatternCase cases[] = {
      {"spanish.zrc", "*.ZR?", true},
      {"SPANISH.ZRC", "*.ZR?", true},
      {"old.zrs", "*.ZR?", true},
      {"spanish.zr", "*.ZR?", false},
      {"spanish.zrcx", "*.ZR?", false},
      {"notes.txt", "*.ZR?", false},
      {"readme", "*.*", true},
      {"a.b.zrc", "*.zrc", true},
      {"abc", "a*c", true},
      {"ac", "a?c", false},
      {"my[1].zrc", "my[1].ZRC", true},
      {"my1.zrc", "my[1].ZRC", false},
      {"x.zrc", "*", true},
      {"", "*", true},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(filespec::MatchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)),
              c.matches)
        << c.name << " against " << c.pattern;
  }
}

TEST(LoadFileSpec, FileListHoldsMatchingVisibleFilesSortedWithoutRegardToCase) {
  TestApp t;
  // Two names differ only in case, so the test needs a file system that keeps them apart.
  for (const char* name :
       {"spanish.zrc", "SPANISH.ZRC", "b.ZRS", "Apple.zrc", "notes.txt", ".hidden.zrc"}) {
    t.WriteFile(QString::fromLatin1(name), "x");
  }
  // The folder's name fits the pattern, yet it may appear only among the subdirectories.
  QDir(t.dir.path()).mkdir(QStringLiteral("folder.zrc"));
  // The hidden file is left out although its name matches. For the two names equal but for case,
  // the order is fixed as well: capitals first.
  EXPECT_EQ(filespec::MatchingFiles(t.dir.path(), QStringLiteral("*.ZR?")),
            (QStringList{"Apple.zrc", "b.ZRS", "SPANISH.ZRC", "spanish.zrc"}));
  EXPECT_EQ(filespec::Subdirectories(t.dir.path()), QStringList{"folder.zrc"});
}

TEST(LoadFileSpec, DirectoryListAndFileNameBoxText) {
  // The root is a single entry, with no empty part before or after the slash.
  EXPECT_EQ(filespec::PathChain(QStringLiteral("/")), QStringList{"/"});
  EXPECT_EQ(filespec::PathChain(QStringLiteral("/home/ann/cards")),
            (QStringList{"/", "/home", "/home/ann", "/home/ann/cards"}));
  // The root already ends in a slash, so no second one is added.
  EXPECT_EQ(filespec::ActFileText(QStringLiteral("/"), QStringLiteral("*.ZR?")), "/*.ZR?");
  EXPECT_EQ(filespec::ActFileText(QStringLiteral("/tmp/a"), QStringLiteral("*.ZRC")),
            "/tmp/a/*.ZRC");
}

TEST(LoadFileSpec, TypedNamesAreReadAgainstTheListedDirectory) {
  TestApp t;
  const QString d = t.dir.path();
  QDir(d).mkdir(QStringLiteral("sub"));
  t.WriteFile(QStringLiteral("f.zrc"), "x");
  // Cleaned because the result for ".." is a plain path with the dots resolved.
  const QString parent = QDir::cleanPath(d + QStringLiteral("/.."));
  struct Case {
    QString text;
    TypedName::Kind kind;
    qint16 error;
    QString directory;
    QString filePart;
  };
  // One byte over the 255 that common Linux file systems allow for a single name.
  const QString longName(256, QLatin1Char('n'));
  // An absolute path of exactly `bytes` bytes under a missing directory.
  const auto pathOfBytes = [](qsizetype bytes) {
    QString path;
    // No part gets more than 200 letters, so only the length of the whole path can be at fault.
    // With a PATH_MAX of 4096, 4095 bytes are 20 parts of 201 with their slash, then a slash and
    // 74 letters.
    while (path.size() < bytes)
      path += QLatin1Char('/') + QString(qMin<qsizetype>(bytes - path.size() - 1, 200), 'p');
    return path;
  };
  // Wildcards in the last part make a pattern, an existing folder or a trailing slash a directory,
  // and anything else a file, whether it exists or not. PATH_MAX counts the closing null, so
  // PATH_MAX - 1 bytes are still a legal path, here merely a missing one, while PATH_MAX bytes are
  // a bad name.
  const Case cases[] = {
      {"", TypedName::Kind::Nothing, 0, "", ""},
      {"*.ZRS", TypedName::Kind::Pattern, 0, d, "*.ZRS"},
      {"sub/*.z?c", TypedName::Kind::Pattern, 0, d + "/sub", "*.z?c"},
      {d + "/sub/*.ZRC", TypedName::Kind::Pattern, 0, d + "/sub", "*.ZRC"},
      {"sub", TypedName::Kind::Directory, 0, d + "/sub", ""},
      {"sub/", TypedName::Kind::Directory, 0, d + "/sub", ""},
      {"..", TypedName::Kind::Directory, 0, parent, ""},
      {"/", TypedName::Kind::Directory, 0, "/", ""},
      {"f.zrc", TypedName::Kind::File, 0, d, "f.zrc"},
      {"new", TypedName::Kind::File, 0, d, "new"},
      {"sub/new.zrc", TypedName::Kind::File, 0, d + "/sub", "new.zrc"},
      {"./sub/../f.zrc", TypedName::Kind::File, 0, d, "f.zrc"},
      {"missing/x.zrc", TypedName::Kind::File, fileerr::kPathNotFound, "", ""},
      {"missing/*.zrc", TypedName::Kind::Pattern, fileerr::kPathNotFound, "", ""},
      {"missing/", TypedName::Kind::Directory, fileerr::kPathNotFound, "", ""},
      {"f.zrc/x.zrc", TypedName::Kind::File, fileerr::kPathNotFound, "", ""},
      {QStringLiteral("a") + QChar(0) + QStringLiteral("b.zrc"), TypedName::Kind::Nothing,
       fileerr::kBadFileName, "", ""},
      {longName, TypedName::Kind::Nothing, fileerr::kBadFileName, "", ""},
      {"sub/" + longName + "/x", TypedName::Kind::Nothing, fileerr::kBadFileName, "", ""},
      {pathOfBytes(PATH_MAX - 1), TypedName::Kind::File, fileerr::kPathNotFound, "", ""},
      {pathOfBytes(PATH_MAX), TypedName::Kind::Nothing, fileerr::kBadFileName, "", ""},
  };
  for (const Case& c : cases) {
    const TypedName typed = filespec::CheckTypedName(c.text, d);
    EXPECT_EQ(typed.error, c.error) << c.text.size() << " " << c.text.left(40).toStdString();
    // After an error the other results are not compared, so the kinds in the error rows of the
    // table are not checked.
    if (c.error != 0) continue;
    EXPECT_EQ(typed.kind, c.kind) << c.text.toStdString();
    EXPECT_EQ(typed.directory, c.directory) << c.text.toStdString();
    EXPECT_EQ(typed.filePart, c.filePart) << c.text.toStdString();
  }
}

TEST(LoadFileSpec, MessagesOfFailedFileActions) {
  const QString badName = QStringLiteral(
      "Only 8 letters are allowed for the file name.\nYour file specification was invalid.");
  // Two codes share the bad name message, and the path access error has a different wording from
  // the missing path.
  const std::pair<qint16, QString> cases[] = {
      {fileerr::kFileNotFound, "The file was not found."},
      {fileerr::kPastEndOfFile, "No Cards in file."},
      {fileerr::kBadFileName, badName},
      {fileerr::kDeviceUnavailable, badName},
      {fileerr::kPathFileAccess, "Your path specification was invalid."},
      {fileerr::kPathNotFound, "Path not found"},
      {fileerr::kPermissionDenied, "Permission denied"},
  };
  for (const auto& [code, message] : cases) EXPECT_EQ(FileErrorText(code), message) << code;
}

TEST(LoadFileSpec, DirectoryWithoutPermissionCannotBeListed) {
  TestApp t;
  const QString locked = t.Path(QStringLiteral("locked"));
  QDir(t.dir.path()).mkdir(QStringLiteral("locked"));
  // Permission bits do not hold back root, so the checks run through RunUnprivileged.
  RunUnprivileged(t, [&] {
    QFile::setPermissions(locked, QFileDevice::Permissions());
    EXPECT_EQ(filespec::CheckListableDirectory(locked), fileerr::kPermissionDenied);
    // The folder exists but cannot be searched, which must be told apart from a missing path.
    EXPECT_EQ(filespec::CheckTypedName(QStringLiteral("locked/x.zrc"), t.dir.path()).error,
              fileerr::kPermissionDenied);
    // Access is given back so that the test's directory can be cleared away afterwards.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  });
}

}  // namespace
