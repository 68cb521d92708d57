#pragma once
// The table of open study windows: StudyWindows and StudyWindowFree grow
// together, slot 0 is never used, and a closed window's slot is reused.

#include <QString>

#include "core/AppState.h"

// The first slot whose window has closed (marked taken again), or a new slot
// at the end of both arrays.
qint16 FindFreeStudySlot(AppState& app);

// Closes every open study window whose tag contains `text`, ignoring case,
// and frees its slot. Used with a stack's whole Name field.
void CloseStudyWindowsOf(AppState& app, const QString& text);

// Closes every open study window whose stack belongs to Topic `topic` now,
// whatever its tag says, and frees its slot.
void CloseStudyWindowsOfTopic(AppState& app, qint16 topic);

// Entry `index` has left the table: open windows over later entries follow it.
void StudyWindowsFollowRemoval(AppState& app, qint16 index);

// Cards of entry `index` were renumbered: open windows over it follow them.
void StudyWindowsFollowRenumbering(AppState& app, qint16 index, const CardNumbers& numbers);

// KeyList and KeyCount were replaced (a Topic change, a save of the key
// dialog): open windows rebuild their key menus.
void StudyWindowsFollowKeys(AppState& app);

// Closes every open study window (the program is ending).
void CloseAllStudyWindows(AppState& app);

// Closes every open window and deletes them all; the table is back to slot 0 only.
void DeleteStudyWindows(AppState& app);
