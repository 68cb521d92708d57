/*
 * Turns left-button mouse events into signals, then passes every event on to QLabel.
 */
#include "ui/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Pressed();
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit Released();
    if (rect().contains(event->position().toPoint())) emit Clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Qt sends a double click in place of the second press, so Pressed is emitted here to pair
    // with the Released that follows.
    emit Pressed();
    emit DoubleClicked();
  }
  QLabel::mouseDoubleClickEvent(event);
}
