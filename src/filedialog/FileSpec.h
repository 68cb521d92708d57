#pragma once
// Rules of the stack file dialog that need no window: file name patterns, the
// directory and file lists' contents, and the check of a typed file name.

#include <QString>
#include <QStringList>

namespace filespec {

// '*' any run of characters, '?' one character, letter case ignored; a
// trailing ".*" also matches names without an extension ("*.*" lists all).
bool MatchesPattern(const QString& name, const QString& pattern);
bool HasWildcard(const QString& text);

// Visible regular files of `directory` matching `pattern`, sorted without
// regard to case.
QStringList MatchingFiles(const QString& directory, const QString& pattern);
// Visible subdirectories of `directory`, sorted without regard to case.
QStringList Subdirectories(const QString& directory);
// "/" and every directory from there down to `directory` itself.
QStringList PathChain(const QString& directory);

// `directory` + `name` with one '/' between them.
QString JoinPath(const QString& directory, const QString& name);
// The text of the file name box after the lists moved: path, '/', pattern.
QString ActFileText(const QString& path, const QString& pattern);

// 0 when `directory` can be listed, else the code of why not (76, 70 ...).
qint16 CheckListableDirectory(const QString& directory);

// What a typed file name asks for, read against the directory the lists show.
struct TypedName {
  enum class Kind { Nothing, Directory, Pattern, File };
  Kind kind = Kind::Nothing;
  qint16 error = 0;   // 0, or why the text is no valid specification
  QString directory;  // absolute, the directory the lists go to
  QString filePart;   // the pattern or the bare file name
};
TypedName CheckTypedName(const QString& text, const QString& listPath);

}  // namespace filespec
