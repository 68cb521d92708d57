/*
 * Turns the text of the command line into a loaded stack. The arguments are joined into one path,
 * which is split into directory and file name; the directory replaces app.StackFileName, and the
 * name is matched against the disk. The name found decides whether the file is converted or read
 * as a stack. Failures end in a message box, not in a return value.
 */
#include "shell/CommandLine.h"

#include <QDir>
#include <QFileInfo>

#include "exchange/StackImport.h"
#include "platform/FileErrors.h"
#include "settings/StackLoading.h"

// For example, the arguments "zerrow", "My", "cards.ZRC" give "My cards.ZRC".
QString CommandLineText(const QStringList& arguments) {
  return arguments.mid(1).join(QLatin1Char(' '));
}

QString AbsoluteCommandLine(const QString& commandLine, const QString& currentDirectory) {
  if (commandLine.isEmpty() || commandLine.startsWith(QLatin1Char('/'))) return commandLine;
  QString directory = currentDirectory;
  // The test keeps the root directory from giving a double slash: "/" and "a.ZRC" make "/a.ZRC".
  if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
  return directory + commandLine;
}

CommandLinePath SplitCommandLine(const QString& argument) {
  CommandLinePath path;
  const qsizetype slash = argument.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) {
    path.fileName = argument;
  } else {
    // The slash stays with the directory, so "/a" splits into "/" and "a.ZRC"; an empty directory
    // then means a bare name and nothing else.
    path.directory = argument.left(slash + 1);
    path.fileName = argument.mid(slash + 1);
  }
  if (!path.fileName.contains(QLatin1Char('.'))) path.fileName += QStringLiteral(".ZRC");
  return path;
}

QString MatchExtensionCase(const QString& directory, const QString& fileName) {
  const QDir dir(directory);
  if (dir.exists(fileName)) return fileName;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return fileName;
  const QString stem = fileName.left(dot + 1);
  const QString extension = fileName.mid(dot + 1);
  const QStringList candidates =
      dir.entryList({stem + QStringLiteral("*")}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& candidate : candidates) {
    // The listing uses a wildcard and ignores case, so it can return "Cards.zrc" or
    // "cards.zrc.bak" for "cards.ZRC". The stem and the length are therefore compared again here.
    if (candidate.startsWith(stem) && candidate.size() == fileName.size() &&
        candidate.mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0)
      return candidate;
  }
  return fileName;
}

namespace {

// Another program's cards become a new stack without a file; the learner
// saves it from the edit window.
void ConvertCommandLineFile(AppState& app, const QString& fileName) {
  QString directory = app.StackFileName;
  if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
  const StackImport converted = ImportAsNewStack(app, directory, fileName);
  if (!converted.error.isEmpty()) {
    MsgBox(app,
           QStringLiteral("Error: ") + converted.error + QStringLiteral("\n") +
               QStringLiteral("Can't convert file: ") + fileName,
           MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  const QString leftOut = LeftOutMessage(fileName, converted.leftOut);
  if (!leftOut.isEmpty()) MsgBox(app, leftOut, MsgButtons::OK, MsgIcon::Information);
}

}  // namespace

void LoadCommandLineStack(AppState& app, const QString& argument) {
  const CommandLinePath path = SplitCommandLine(argument);
  if (!path.directory.isEmpty()) {
    // Kept absolute so the stack file dialog later opens in the same place.
    QString directory = QDir::cleanPath(QDir::current().absoluteFilePath(path.directory));
    // cleanPath drops a trailing slash except for the root, so it is put back for the code that
    // appends a file name.
    if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
    app.StackFileName = directory;
  }
  // For a bare name StackFileName still holds its earlier value, and the file is looked for there.
  const QString fileName = MatchExtensionCase(app.StackFileName, path.fileName);
  if (IsConvertedOnOpen(fileName)) {
    ConvertCommandLineFile(app, fileName);
    return;
  }

  // StackFileName goes in by reference, and the loader may add a trailing slash to it.
  if (LoadStackIntoTable(app, app.StackFileName, fileName) == fileerr::kOk) return;
  // One message for every failure at start: the file is named, the program
  // goes on with an empty table.
  MsgBox(app,
         QStringLiteral("Error: ") + fileerr::StandardText(fileerr::kFileNotFound) +
             QStringLiteral("\n") + QStringLiteral("Can't load file: ") + fileName,
         MsgButtons::OK, MsgIcon::Exclamation);
}
