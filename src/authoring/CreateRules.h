#pragma once
// The create window without its widgets: a new stack's table entry, storing
// a typed entry as the next card.

#include <QString>

#include "authoring/CardEntry.h"
#include "core/AppState.h"

namespace authoring {

// "Maximum of 300 Cards per Stack"
QString CardLimitMessage();

// Stores the entry as card CardCount + 1: the texts decoded as a stack line is
// ("^" a line break, "^^" a caret), the names as typed (see MediaReference). False when the
// stack already holds 300 cards; nothing is stored then.
bool StoreEntry(StackRecord& stack, const CardEntry& entry);
// Where a card's sound or picture file is looked for. A bare name typed for
// a card names a file in the stack's directory, as a name read from a stack
// file does; a name with a directory, or any name while the stack has no
// directory yet (a new stack before its first save), stays as typed.
QString MediaReference(const QString& directory, const QString& name);
// After a new stack's first save: its bare names point into its directory.
void PlaceMediaInDirectory(StackRecord& stack);

// Takes the last card back out (its fields emptied), as if never stored.
void TakeBackLastCard(StackRecord& stack);

// A new, empty stack of the current Topic becomes the current entry of the
// table (element 0 when nothing is loaded).
void BeginNewStack(AppState& app);
// Takes the new stack out again: the last entry becomes current, or the table
// goes back to its "None" placeholder.
void AbandonNewStack(AppState& app);

}  // namespace authoring
