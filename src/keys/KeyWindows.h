#pragma once
// How the Keys window and the character chart are shown: modally over the
// window that asked, hidden with that window between showings and set up
// afresh at each one for the side that asks (1 front, 2 back). The code
// picked comes back; a negative one when nothing was.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/AppState.h"
#include "ui/Window.h"

template <class Window>
qint16 ShowKeyWindow(AppState& app, Side side, QWidget* opener, const QString& name) {
  QWidget* owner = opener != nullptr ? opener->window() : QApplication::activeWindow();
  Window* window =
      owner != nullptr ? owner->findChild<Window*>(name, Qt::FindDirectChildrenOnly) : nullptr;
  std::unique_ptr<Window> own;
  if (window == nullptr) {
    if (owner != nullptr) {
      window = new Window(app, owner);
    } else {
      own = std::make_unique<Window>(app);
      window = own.get();
    }
  }
  const QPointer<QWidget> focus = opener;
  window->Form_Activate(side);
  ShowModal(app, *window);
  const qint16 code = window->PendingKeyCode();
  // The window showed the busy pointer as it closed; its opener is back,
  // with the keyboard where it was.
  RestoreNormalCursor();
  if (owner != nullptr) owner->activateWindow();
  if (focus) focus->setFocus();
  return code;
}
