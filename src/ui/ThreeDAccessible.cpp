/*
 * Supplies the accessible interface for SSOption and SSCheck buttons. Once ThreeDFactory is
 * installed, Qt calls it with a class name and an object, and it answers with a
 * ThreeDButtonAccessible or null. That interface keeps no state of its own: name, shortcut and
 * check state are read from the button at each query.
 */
#include "ui/ThreeDAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace {

// The caption as spoken: without the access-key marks.
QString Spoken(const QString& caption) {
  QString spoken;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skips the mark and keeps what follows: "&Front" gives "Front" and "A && B" gives "A & B". A
    // lone "&" at the end stays.
    if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    spoken += caption.at(i);
  }
  return spoken;
}

class ThreeDButtonAccessible : public QAccessibleWidget {
 public:
  ThreeDButtonAccessible(QAbstractButton* button, QAccessible::Role role)
      : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      // A name set on the widget wins over its caption.
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? Spoken(Button()->text()) : name;
    }
    if (kind == QAccessible::Accelerator)
      return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // QAccessibleWidget covers only general widget state, so the button's own flags are added
    // here.
    state.checkable = true;
    state.checked = Button()->isChecked();
    state.pressed = Button()->isDown();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != toggleAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // click() also emits clicked(), which setChecked() would not.
    if (widget()->isEnabled()) Button()->click();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QString key = text(QAccessible::Accelerator);
    if (action == toggleAction() && !key.isEmpty()) return {key};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ThreeDFactory(const QString& className, QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  if (button == nullptr) return nullptr;
  // A Chooser choice stands alone, but it is still one of four options.
  if (className == QLatin1String("SSOption"))
    return new ThreeDButtonAccessible(button, QAccessible::RadioButton);
  if (className == QLatin1String("SSCheck"))
    return new ThreeDButtonAccessible(button, QAccessible::CheckBox);
  // Null lets Qt go on looking, next under the superclass name, so a class derived from SSOption
  // or SSCheck is matched too.
  return nullptr;
}

}  // namespace

void InstallThreeDAccessibility() { QAccessible::installFactory(ThreeDFactory); }
