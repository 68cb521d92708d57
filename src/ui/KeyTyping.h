#pragma once
// Key events as the key rules see them, and the assigned-combination check
// that every card text box runs on a key-down event.

#include "core/AppState.h"
#include "keys/rules/KeyRules.h"

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// The virtual key code of a key event (keys/rules/KeyRules.h), the keypad
// told by the event's keypad modifier or its native key symbol.
int VirtualKeyCode(const QKeyEvent& event);
// Its modifier mask: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(const QKeyEvent& event);

// Returns true when an assignment of the current Topic matched for a box of
// `side` (keys/rules/KeyRules.h); its character is then inserted at the caret (the selection start;
// a selected text stays, after the character) unless the box is read-only or its own length limit
// or validator refuses it.
bool InsertAssignedCharacter(AppState& app, QLineEdit& box, int keyCode, int shift,
                             std::optional<Side> side = std::nullopt);
bool InsertAssignedCharacter(AppState& app, QTextEdit& box, int keyCode, int shift,
                             std::optional<Side> side = std::nullopt);
bool InsertAssignedCharacter(AppState& app, QPlainTextEdit& box, int keyCode, int shift,
                             std::optional<Side> side = std::nullopt);
