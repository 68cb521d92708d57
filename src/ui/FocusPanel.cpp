/*
 * Reports arrow keys as signals and draws a frame over the panel while it has the focus.
 */
#include "ui/FocusPanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

FocusPanel::FocusPanel(QWidget* parent, Bevel bevel, int frameInset)
    : SSPanel(parent, bevel), frameInset_(frameInset) {
  setFocusPolicy(Qt::StrongFocus);
}

void FocusPanel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Returning without the base call leaves the event accepted, so the arrow does not also reach
    // the parent.
    case Qt::Key_Left: emit Arrow(-1, 0); return;
    case Qt::Key_Right: emit Arrow(1, 0); return;
    case Qt::Key_Up: emit Arrow(0, -1); return;
    case Qt::Key_Down: emit Arrow(0, 1); return;
    default: SSPanel::keyPressEvent(event);
  }
}

void FocusPanel::focusInEvent(QFocusEvent* event) {
  SSPanel::focusInEvent(event);
  // paintEvent checks the focus, so the frame appears only after a repaint.
  update();
}

void FocusPanel::focusOutEvent(QFocusEvent* event) {
  SSPanel::focusOutEvent(event);
  update();
}

void FocusPanel::paintEvent(QPaintEvent* event) {
  SSPanel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // With an inset of 2, a 100 by 40 panel gets a 96 by 36 frame.
  option.rect = rect().adjusted(frameInset_, frameInset_, -frameInset_, -frameInset_);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
