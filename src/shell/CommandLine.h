#pragma once
// The stack named on the command line: the whole argument is one path.

#include <QString>
#include <QStringList>

#include "core/AppState.h"

struct CommandLinePath {
  QString directory;  // up to and including the last '/', or "" for a bare name
  QString fileName;   // the rest, with ".ZRC" appended when it holds no '.'
};

// The stack path from the program's arguments (the program's own name first):
// everything after the name is one path, its words joined by single blanks,
// as if the whole command line had been one text. Empty without arguments.
QString CommandLineText(const QStringList& arguments);

// The command-line text as another process reads it: a relative path made
// absolute from `currentDirectory`; "" stays "".
QString AbsoluteCommandLine(const QString& commandLine, const QString& currentDirectory);

// Splits at the last '/'. Quotes and blanks are part of the path.
CommandLinePath SplitCommandLine(const QString& argument);

// On a case-sensitive file system "name.ZRC" may be stored as "name.zrc":
// returns the name of the file in `directory` that differs from `fileName`
// only in the case of its extension, or `fileName` when it exists or none does.
QString MatchExtensionCase(const QString& directory, const QString& fileName);

// Loads the stack into a new current entry and names it after the file (a
// tab- or comma-separated or KVTML file is converted into a new stack); on
// failure shows the message and leaves the table as it was. A directory part
// becomes StackFileName (absolute, relative paths from the current directory).
void LoadCommandLineStack(AppState& app, const QString& argument);
