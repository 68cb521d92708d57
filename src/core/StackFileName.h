#pragma once
// The file name proposed when an edited stack is saved.

#include <QString>

#include "core/StackRecord.h"

// A stack read from a file, or saved to one since, proposes exactly that
// file's name. A legacy stack (".ZRS") is never written over in its old
// format: it proposes its name with ".ZRC" in place of ".ZRS". A stack without
// a file proposes its name followed by ".ZRC". The last two take the letter
// case of a file of `directory` (the one the dialog lists) that bears the
// proposed name in other case, when exactly one does, so that the save goes
// over that file rather than beside it.
QString ProposedSaveName(const QString& directory, const StackRecord& stack);
