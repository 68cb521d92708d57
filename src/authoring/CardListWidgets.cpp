/*
 * Shows card texts in clipped row labels and turns the list frame's keys and wheel turns into
 * scrolling and selection requests. The frame keeps no position of its own: keys go out as signals
 * with a signed distance or an end of the list, and their receiver decides what moves. The wheel
 * takes another path, straight to the scroll bar found among the frame's children.
 */
#include "authoring/CardListWidgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

CardRowLabel::CardRowLabel(QWidget* parent) : ClickLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
  setWordWrap(false);
  setMargin(1);
  // A long text must not widen the list: the label clips it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Caption() returns the text with its original line breaks; just the copy being shown has CR LF
// pairs turned into single line feeds.
void CardRowLabel::SetCaption(const QString& text) {
  caption_ = text;
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setText(shown);
}

void CardRowLabel::SetStruck(bool struck) {
  QFont shown = font();
  if (shown.strikeOut() == struck) return;
  shown.setStrikeOut(struck);
  setFont(shown);
}

void CardRowLabel::SetColours(const QColor& background, const QColor& text) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::WindowText, text);
  setPalette(colours);
}

CardListBox::CardListBox(QWidget* parent) : FocusPanel(parent, SSPanel::Bevel::Inset, 1) {}

void CardListBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: emit MoveBy(-1); break;
    case Qt::Key_Down: emit MoveBy(1); break;
    case Qt::Key_PageUp: emit ScrollBy(-10); break;
    case Qt::Key_PageDown: emit ScrollBy(10); break;
    case Qt::Key_Home: emit GoToEnd(false); break;
    case Qt::Key_End: emit GoToEnd(true); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit EnterPressed(); break;
    // Left and Right choose nothing here: they go on to the window.
    case Qt::Key_Left:
    // Returning here skips the accept() below, which would stop the key from reaching the parent.
    case Qt::Key_Right: event->ignore(); return;
    default: FocusPanel::keyPressEvent(event); return;
  }
  event->accept();
}

void CardListBox::wheelEvent(QWheelEvent* event) {
  auto* bar = findChild<QScrollBar*>();
  // With no usable bar the event stays ignored, so Qt offers it to the parent widget.
  if (bar == nullptr || !bar->isEnabled()) {
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(bar, event);
}
