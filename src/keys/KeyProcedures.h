#pragma once
// What key assignments do in the windows: the Front Keys and Back Keys menus,
// their captions, and typing a chosen character. The rules without windows are
// in keys/rules/KeyRules.h; the assigned-combination check of the card text
// boxes is in ui/KeyTyping.h.

#include <QAction>
#include <QMenu>
#include <QString>

#include "core/AppState.h"

class QLabel;
class QMenuBar;
class QWidget;

inline const QString kMoreKeysCaption = QStringLiteral("More Keys...");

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
// The headings follow the focused card box: each is enabled only while a box
// that takes its side's text has the keyboard (the find box may take both).
// Both off when no such box has it.
void EnableKeyHeadings(const KeyMenus& menus, bool front, bool back);

// A click on an item of a key menu: index 0 is "More Keys...", side 1 front, 2 back.
void SendSpecialKey(AppState& app, qint16 index, Side side);
// A click on the heading of a key menu (side 1 front, 2 back).
void KeyMenuHeadingClick(AppState& app, Side side);

// Delivers the character of `code` (0..255) as one typed character, through
// the control's own key handling, to `target`, or with no target to the
// focused control of the active window.
void TypeCharacter(int code, QWidget* target = nullptr);
