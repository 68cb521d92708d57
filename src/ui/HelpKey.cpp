#include "ui/HelpKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/Window.h"

HelpKey::HelpKey(AppState& app, QObject* parent) : QObject(parent), app_(app) {
  qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool HelpKey::OpenHelpOf(QWidget* window) {
  if (window == nullptr) return false;
  // The window's own Help item, not one of a window inside it.
  for (QAction* action : window->findChildren<QAction*>(QStringLiteral("mnuHelp"))) {
    const QWidget* owner = qobject_cast<QWidget*>(action->parent());
    if (owner != nullptr && owner->window() != window) continue;
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
  }
  bool ok = false;
  const int context = window->property(kHelpContextProperty).toInt(&ok);
  if (!ok) return false;
  ShowHelp(app_, context);
  return true;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Plain F1 only: a combination with it may be a Topic's key assignment.
  if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  // One key press travels up from the focused control: act on its first stop.
  if (widget != QApplication::focusWidget() && widget != widget->window()) return false;
  return OpenHelpOf(widget->window());
}
