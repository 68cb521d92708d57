#pragma once
// What key assignments mean, without any window: display texts, key codes of
// keys, and which assignment a combination types. Qt Core only, so that the
// settings and the Topic rules can use it; the key menus, typing and the key
// windows live beside it in keys/.

#include <QChar>
#include <QString>
#include <Qt>

#include "core/AppState.h"

// Modifier masks as stored (and as a key event's Shift state): 1 Shift, 2 Ctrl, 4 Alt.
QString ModifierText(int mask);
QChar KeyCodeToChar(QChar key);
QChar CharToKeyCode(QChar character);
// The numeric value of a Modifiers field: its ASCII digit, 0 for anything else.
int ModifierMask(QChar modifiers);
// "é = Ctrl+E"
QString KeyAssignmentText(const KeyAssignment& assignment);
// "[F] ", "[B] " or "".
QString SideTag(const KeyAssignment& assignment);

// Modifier mask of a key event's modifiers, as stored in Modifiers.
int ShiftState(Qt::KeyboardModifiers modifiers);
// The virtual key code of a key (A..Z 65..90, 0..9 48..57, ';' 186 ...), 0 if none.
// Shifted symbols count as their key ('@' is the 2 key); a keypad key is told
// by its native key symbol.
int VirtualKeyCode(int qtKey, quint32 nativeVirtualKey = 0);
// The same for a key event's fields, where the keypad modifier also marks a
// keypad key.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey);

// The index of the first assignment of the current Topic that the
// combination types, or 0. Needs Ctrl or Alt; the side is not looked at.
int MatchKeyAssignment(const AppState& app, int keyCode, int shift);
