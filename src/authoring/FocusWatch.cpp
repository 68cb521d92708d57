/*
 * Turns the application's focus changes into GotFocus and LostFocus for one box, which owns the
 * watch.
 */
#include "authoring/FocusWatch.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

FocusWatch::FocusWatch(QWidget& box) : QObject(&box), box_(&box) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FocusWatch::FocusChanged(QWidget* now) {
  if (!box_) return;
  bool has = has_;
  if (now == box_) {
    has = true;
  } else if (now != nullptr && now->window() == box_->window() &&
             qobject_cast<QMenuBar*>(now) == nullptr && qobject_cast<QMenu*>(now) == nullptr) {
    has = false;
  }
  // Only a change is reported: returning from a menu to the box finds has_ still true and emits
  // nothing.
  if (has == has_) return;
  has_ = has;
  emit(has_ ? GotFocus() : LostFocus());
}
