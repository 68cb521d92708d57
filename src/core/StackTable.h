#pragma once
// The loaded-stack table: Stacks always holds at least one element; with no
// stack loaded it holds the placeholder "None" and LastStack is -1.

#include "core/AppState.h"

void InitStackTable(AppState& app);
// Starts a load or creation: a fresh current entry (element 0 itself when the
// table held only the placeholder, still named "None").
void AddStackEntry(AppState& app);
// The same, holding `record` (a stack just read); the entry keeps its name
// when the record has none. Returns the entry's index.
qint16 AddStackEntry(AppState& app, StackRecord&& record);
// Moves later entries down; back to the placeholder when the last goes.
// Does not change CurrentStack. Requires 0 <= index <= LastStack.
void RemoveStackEntry(AppState& app, qint16 index);

inline qint16 MaxOf(qint16 a, qint16 b) { return a > b ? a : b; }
inline qint16 MinOf(qint16 a, qint16 b) { return a < b ? a : b; }

// The current entry.
StackRecord& CurrentRecord(AppState& app);
