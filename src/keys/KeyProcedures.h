#pragma once
// What key assignments do: display texts, the Front Keys and Back Keys menus,
// typing a chosen character, and the assigned-combination check of card text boxes.

#include <QAction>
#include <QMenu>
#include <QString>

#include "core/AppState.h"

class QLineEdit;
class QTextEdit;
class QPlainTextEdit;
class QWidget;

inline const QString kMoreKeysCaption = QStringLiteral("More Keys...");

// Modifier masks as stored (and as a key event's Shift state): 1 Shift, 2 Ctrl, 4 Alt.
QString ModifierText(int mask);
QChar KeyCodeToChar(QChar key);
QChar CharToKeyCode(QChar character);
// "é = Ctrl+E"
QString KeyAssignmentText(const KeyAssignment& assignment);
// "[F] ", "[B] " or "".
QString SideTag(const KeyAssignment& assignment);
void ShowKeyAssignment(QAction& target, const KeyAssignment& assignment);

// A window's key menus: the headings and the menus with element 0 "More Keys...".
// Item i of a menu (i >= 1) carries the object name "mnuFKeys(i)" / "mnuBKeys(i)"
// and the KeyList index i as its data.
struct KeyMenus {
  QMenu* front = nullptr;  // mnuFKeysHead "&Front Keys"
  QMenu* back = nullptr;   // mnuBKeysHead "&Back Keys"
};
// Creates the two menus in `menuBar` with "More Keys..." only.
KeyMenus CreateKeyMenus(QWidget& window, class QMenuBar& menuBar);
// Rebuilds: "More Keys..." and exactly the current Topic's items.
void LoadKeyMenus(AppState& app, KeyMenus& menus);

// A click on an item of a key menu: index 0 is "More Keys...", side 1 front, 2 back.
void SendSpecialKey(AppState& app, qint16 index, qint16 side);
// A click on the heading of a key menu (side 1 front, 2 back).
void KeyMenuHeadingClick(AppState& app, qint16 side);

// Delivers the character of `code` (0..255) to the focused control of the
// active window as one typed character, through that control's own key handling.
void TypeCharacter(int code);

// Modifier mask of a Qt key event, as stored in Modifiers.
int ShiftState(Qt::KeyboardModifiers modifiers);
// The virtual key code of a Qt key event (A..Z 65..90, 0..9 48..57, ';' 186 ...), 0 if none.
int VirtualKeyCode(int qtKey, quint32 nativeVirtualKey = 0);

// The assigned-combination check of a key-down event in a card text box.
// Returns true when an assignment matched (and its character was inserted).
bool InsertAssignedCharacter(AppState& app, QLineEdit& box, int keyCode, int shift);
bool InsertAssignedCharacter(AppState& app, QTextEdit& box, int keyCode, int shift);
bool InsertAssignedCharacter(AppState& app, QPlainTextEdit& box, int keyCode, int shift);
// The index of the first matching assignment, or 0.
int MatchKeyAssignment(const AppState& app, int keyCode, int shift);
