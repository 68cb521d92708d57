#pragma once
// Finding a window's controls by their given names (objectName), and reading
// what the user sees of them. A name that is not there fails the test.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QObject>
#include <QString>
#include <QWidget>

// The control `name` of the kind T under `window`; nullptr (and a failure) when none.
template <class T = QWidget>
T* Find(const QObject& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
  return control;
}

// Whether a menu item, a menu heading or a control is enabled.
bool Enabled(const QObject& window, const QString& name);
// Whether a control is on show.
bool Shown(const QObject& window, const QString& name);
// What a control shows as its caption: a 3-D control's or a card label's
// caption, a button's, label's or menu item's text, a window's title.
QString Caption(const QObject& window, const QString& name);
// The text of a text box, label or list (its current entry).
QString Text(const QObject& window, const QString& name);

// What a screen reader on Linux calls a control: the names of the labels Qt
// relates it to, leaving out any that holds the control (a panel or frame
// around it is spoken on the way in, not as the control's label); without
// such a label, the control's own name, except for a combo box: Qt names it
// after its current text there, and ignores a name given to it.
QString SpokenName(QAccessibleInterface& control);
QString SpokenName(QWidget& control);

// Toggles a check box as a screen reader does, through the accessibility
// interface's toggle action (no click: Qt toggles the box directly).
void ToggleAccessibly(QWidget& control);
