#pragma once
// What key assignments do: display texts, the Front Keys and Back Keys menus,
// typing a chosen character, and the assigned-combination check of card text boxes.

#include <QAction>
#include <QMenu>
#include <QString>

#include "core/AppState.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTextEdit;
class QPlainTextEdit;
class QWidget;

inline const QString kMoreKeysCaption = QStringLiteral("More Keys...");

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
// Menu captions double '&' so that the character shows instead of an access key.
void ShowKeyAssignment(QAction& target, const KeyAssignment& assignment);
void ShowKeyAssignment(QLabel& target, const KeyAssignment& assignment);

// A window's key menus: the headings and the menus with element 0 "More Keys...".
// Item i of a menu carries the object name "mnuFKeys(i)" / "mnuBKeys(i)" and
// the KeyList index i as its data (0 for "More Keys...").
struct KeyMenus {
  QMenu* front = nullptr;  // mnuFKeysHead "&Front Keys"
  QMenu* back = nullptr;   // mnuBKeysHead "&Back Keys"
};
// Creates the two menus at the end of `menuBar`, owned by `window`, with
// "More Keys..." only. Items run SendSpecialKey, headings KeyMenuHeadingClick
// when they open. `app` must outlive the window.
KeyMenus CreateKeyMenus(AppState& app, QWidget& window, QMenuBar& menuBar);
// Rebuilds: "More Keys..." and exactly the current Topic's items.
void LoadKeyMenus(AppState& app, KeyMenus& menus);

// A click on an item of a key menu: index 0 is "More Keys...", side 1 front, 2 back.
void SendSpecialKey(AppState& app, qint16 index, qint16 side);
// A click on the heading of a key menu (side 1 front, 2 back).
void KeyMenuHeadingClick(AppState& app, qint16 side);

// Delivers the character of `code` (0..255) as one typed character, through
// the control's own key handling, to `target`, or with no target to the
// focused control of the active window.
void TypeCharacter(int code, QWidget* target = nullptr);

// Modifier mask of a Qt key event, as stored in Modifiers.
int ShiftState(Qt::KeyboardModifiers modifiers);
// The virtual key code of a key (A..Z 65..90, 0..9 48..57, ';' 186 ...), 0 if none.
// Shifted symbols count as their key ('@' is the 2 key); a keypad key is told
// by its native key symbol, or by the keypad modifier in the event form.
int VirtualKeyCode(int qtKey, quint32 nativeVirtualKey = 0);
int VirtualKeyCode(const QKeyEvent& event);

// The assigned-combination check of a key-down event in a card text box.
// Returns true when an assignment matched; its character is then inserted at
// the caret unless the box's own length limit or validator refuses it.
bool InsertAssignedCharacter(AppState& app, QLineEdit& box, int keyCode, int shift);
bool InsertAssignedCharacter(AppState& app, QTextEdit& box, int keyCode, int shift);
bool InsertAssignedCharacter(AppState& app, QPlainTextEdit& box, int keyCode, int shift);
// The index of the first matching assignment, or 0.
int MatchKeyAssignment(const AppState& app, int keyCode, int shift);
