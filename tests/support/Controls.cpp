/*
 * Looks controls up by name under a window and reads back their state, caption, text or accessible
 * name. The readers go through Find, which itself records the test failure for a missing control,
 * so they just return false or an empty string. The accessibility functions work on a control
 * already in hand and ask Qt's accessibility interface instead of the widget.
 */
#include "support/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

bool Enabled(const QObject& window, const QString& name) {
  // Looked up with findChild rather than Find, because a name that is no action must fall through
  // to the next kinds without failing the test.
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
  // A widget without this property gives an invalid variant and falls through; a caption that
  // exists but is empty is returned as it is.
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
  // A null control passes through the casts above as null. Find has already reported it, so only a
  // control of another kind fails here.
  if (control != nullptr) ADD_FAILURE() << name.toStdString() << " holds no text";
  return {};
}

namespace {

bool Holds(const QAccessibleInterface& outer, const QAccessibleInterface& inner) {
  QAccessibleInterface* above = inner.parent();
  for (int guard = 0; above != nullptr && guard < 100; ++guard, above = above->parent()) {
    // Interfaces without an object are skipped, or two of them would match as null equals null.
    // The guard ends the climb after 100 ancestors.
    if (above->object() != nullptr && above->object() == outer.object()) return true;
  }
  return false;
}

}  // namespace

QString SpokenName(QAccessibleInterface& control) {
  QStringList labels;
  for (const auto& [label, relation] : control.relations(QAccessible::Label)) {
    if (label == nullptr || label->object() == control.object() || Holds(*label, control)) continue;
    const QString name = label->text(QAccessible::Name).trimmed();
    if (!name.isEmpty()) labels << name;
  }
  // Labels "Size" and "mm" give "Size mm". Blank ones were dropped, so a control with only blank
  // labels falls through to its own name.
  if (!labels.isEmpty()) return labels.join(QLatin1Char(' '));
  if (control.role() == QAccessible::ComboBox) return {};
  return control.text(QAccessible::Name).trimmed();
}

QString SpokenName(QWidget& control) {
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&control);
  return item != nullptr ? SpokenName(*item) : QString();
}

void ToggleAccessibly(QWidget& control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  // Checked first so that a control offering no toggle action fails here. An ASSERT leaves only
  // this function; the calling test goes on.
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
}
