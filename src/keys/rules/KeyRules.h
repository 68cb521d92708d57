#pragma once
// What key assignments mean, without any window: display texts, key codes of
// keys, and which assignment a combination types. Qt Core only, so that the
// settings and the Topic rules can use it; the key menus, typing and the key
// windows live beside it in keys/.

#include <QChar>
#include <QString>
#include <Qt>

#include <optional>

#include "core/AppState.h"
#include "core/Side.h"

// Modifier masks as stored (and as a key event's Shift state): 1 Shift, 2 Ctrl, 4 Alt.
QString ModifierText(int mask);
QChar KeyCodeToChar(QChar key);
QChar CharToKeyCode(QChar character);
// The numeric value of a Modifiers field: its ASCII digit, 0 for anything else.
int ModifierMask(QChar modifiers);
// A key as a combination text names it: the character printed on it
// (KeyCodeToChar), or for a key that prints none its name: "Num 0".."Num 9",
// "Num *", "Num +", "Num ,", "Num -", "Num .", "Num /", "F1".."F24", "Menu".
QString KeyName(int keyCode);
// The key code a name of KeyName stands for; a single character is read back
// through CharToKeyCode. -1 for anything else.
int KeyCodeOfName(const QString& name);
// "é = Ctrl+E", "é = Ctrl+Num 0"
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

// The side whose text a box holds (none for a box of no side). A box of one side types only that
// side's and both sides' assignments, so that Ctrl+E may be "é" on the front and "è" on the back,
// and a back-only Ctrl+A leaves select-all to the front box. A box of no side (the find box, a
// description) types every assignment.

// The index of the first assignment of the current Topic that the
// combination types in a box of `side`, or 0. Needs Ctrl or Alt.
int MatchKeyAssignment(const AppState& app, int keyCode, int shift,
                       std::optional<Side> side = std::nullopt);
