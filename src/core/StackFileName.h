#pragma once
// The file name proposed when an edited stack is saved.

#include <QString>

// The stack's name followed by ".ZRC", unless a file of `directory` bears that
// name in other letter case: a stack read from "spanish.zrc" is then saved
// over "spanish.zrc" itself rather than beside it as "Spanish.ZRC". When several
// files match and none exactly, the plain proposal stands.
QString ProposedSaveName(const QString& directory, const QString& stackName);
