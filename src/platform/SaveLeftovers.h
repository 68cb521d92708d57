#pragma once
// A save is written to a temporary file beside its target and renamed over it
// (AtomicFile). A save killed between the two leaves "name.zrw~XXXXXX"
// behind (earlier versions left "name.XXXXXX"); the next successful save of
// the same file removes such leftovers, and so does the start of the program
// for the settings file.

#include <QString>

// True for a name the save of `fileName` may have left: the name, ".zrw~"
// and six random letters or digits; or, as earlier versions named them, the
// name, a full stop and six random letters (at least two capitals and two
// small letters, so that no word or number the user gave a copy of the file
// is taken for one).
bool IsSaveLeftoverName(const QString& fileName, const QString& candidate);

// Removes the leftovers of earlier saves of `path`: regular files (no links)
// of the user's own, named as above, in the same directory.
void RemoveSaveLeftovers(const QString& path);
