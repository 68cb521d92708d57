#pragma once
// Building controls under their given names. Every control's objectName is
// its name; an element of a control array carries its index: "lblCol1(0)".
//
//   auto* sspTopic = NewPanel(this, "sspTopic");
//   auto* txtTopic = Named(new QLineEdit(sspTopic), "txtTopic");
//   auto* lblCol1 = NewLabel(panel, IndexedName("lblCol1", 0), text);
//   QAction* mnuHelp = AddMenuItem(*menuBar, "mnuHelp", "&Help");
//
// A control's caption is its accessible name by itself (buttons, options,
// check boxes, menu items). A box or list takes the caption of its label
// (NewBuddyLabel, the label beside it); where its caption is drawn by
// something else, NameAfterPanel or NameAs give it that caption.

#include <QString>
#include <initializer_list>

#include "ui/ThreeD.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

// "lblCol1(0)": element `index` of the control array `name`.
QString IndexedName(const QString& name, int index);

// Gives a new control its name and hands it back.
template <class T>
T* Named(T* control, const QString& name) {
  control->setObjectName(name);
  return control;
}

// A menu item at the end of `menu` (or directly on a dialog's menu bar).
QAction* AddMenuItem(QMenu& menu, const QString& name, const QString& caption);
QAction* AddMenuItem(QMenuBar& menuBar, const QString& name, const QString& caption);

// A label showing `caption` as plain text: names and card texts are never
// read as markup.
QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption = QString());
// A label whose access key ("&File Names") moves the focus to `buddy`; its
// caption, without the '&', is also what a screen reader calls the buddy.
QLabel* NewBuddyLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy);
// The control's font at `scale` times its size, bold or not.
void ScaleFont(QWidget& control, qreal scale, bool bold);

// A 3-D panel with an optional caption.
SSPanel* NewPanel(QWidget* parent, const QString& name,
                  SSPanel::Bevel bevel = SSPanel::Bevel::Raised,
                  const QString& caption = QString());

// A push button; the default button is the one Enter presses.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption,
                       bool isDefault = false);

// For a dialog without a default button: Enter presses the button that has
// the focus and no other, and no button is drawn as the one Enter presses.
void EnterPressesOnlyFocusedButton(std::initializer_list<QPushButton*> buttons);

// A ribbon button showing one of the program's pictures at `size` pixels;
// `tip` names it for the pointer and for screen readers.
SSRibbon* NewRibbon(QWidget* parent, const QString& name, const QString& picture, int size,
                    const QString& tip);

// For a control whose caption on screen is not a label beside it (the
// caption of the panel or frame around it, a label in another panel, or
// none): `caption` becomes its name, both as its accessible name and as a
// label a screen reader on Linux finds. There Qt names a combo box after its
// current text and ignores the accessible name; a screen reader takes the
// label from the labels Qt finds among the control's siblings, and leaves out
// a panel or frame that holds the control. So a label that is never shown
// stands beside the control, and follows it to another parent.
// Returns that label.
QLabel* NameAs(QWidget& control, const QString& caption);
// NameAs with the caption of the panel that holds or labels the control
// ("Topic:"), following that caption when it changes ("Front", "Back").
void NameAfterPanel(QWidget& control, SSPanel& panel);
// A caption as a screen reader says it: access-key '&' removed, "&&" kept as "&".
QString SpokenCaption(const QString& caption);
// A text of the user's (a Topic name, a character) for a caption that takes
// access keys (a menu item, a frame's title): every '&' doubled, so that it
// shows as itself and makes no access key.
QString LiteralCaption(const QString& text);
