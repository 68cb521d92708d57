/*
 * Compares key codes only, so Enter with Shift or Ctrl counts too.
 */
#include "ui/EnterKey.h"

#include <QKeyEvent>

bool IsEnterKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}
