#include "support/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

bool Enabled(const QObject& window, const QString& name) {
  if (auto* action = window.findChild<QAction*>(name)) return action->isEnabled();
  // A menu heading is enabled when its entry in the menu bar is.
  if (auto* menu = window.findChild<QMenu*>(name)) return menu->menuAction()->isEnabled();
  const QWidget* control = Find<QWidget>(window, name);
  return control != nullptr && control->isEnabled();
}

bool Shown(const QObject& window, const QString& name) {
  const QWidget* control = Find<QWidget>(window, name);
  return control != nullptr && control->isVisible();
}

QString Caption(const QObject& window, const QString& name) {
  if (auto* action = window.findChild<QAction*>(name)) return action->text();
  const QWidget* control = Find<QWidget>(window, name);
  if (control == nullptr) return {};
  // The 3-D controls and the card labels keep their caption apart from what they draw.
  const QVariant caption = control->property("caption");
  if (caption.isValid()) return caption.toString();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  return control->windowTitle();
}

QString Text(const QObject& window, const QString& name) {
  const QWidget* control = Find<QWidget>(window, name);
  if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return plain->toPlainText();
  if (auto* rich = qobject_cast<const QTextEdit*>(control)) return rich->toPlainText();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  if (control != nullptr) ADD_FAILURE() << name.toStdString() << " holds no text";
  return {};
}
