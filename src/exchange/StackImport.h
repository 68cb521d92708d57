#pragma once
// Another program's cards (tab- or comma-separated text, KVTML) opened in
// the program: converted into a new stack that has no file yet, in the
// current Topic, beside the file it came from, to be saved as any edited
// stack is.

#include <QString>
#include <QStringList>

#include "core/AppState.h"

// True for the file names the program converts when it is asked to open them.
bool IsConvertedOnOpen(const QString& fileName);

struct StackImport {
  QString error;        // "" when the stack was added
  QStringList leftOut;  // what the stack cannot hold, one line each
};

// Adds the new stack as the current entry, named after the file; on an
// error the table is left as it was. `directory` ends with '/'.
StackImport ImportAsNewStack(AppState& app, const QString& directory, const QString& fileName);

// The message that tells the learner what was left out, or "" when nothing was.
QString LeftOutMessage(const QString& fileName, const QStringList& leftOut);
