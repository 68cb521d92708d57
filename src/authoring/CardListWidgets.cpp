/*
 * Turns mouse, keyboard and wheel input on the card list into signals or scroll bar events. The
 * widgets hold no card numbers and no selection: whoever receives the signals decides what moves
 * and sets captions, colours and strike-through in return. A row label keeps its caption as given,
 * apart from the text it displays. The frame draws its own focus mark, so it repaints whenever
 * focus comes or goes.
 */
#include "authoring/CardListWidgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

CardRowLabel::CardRowLabel(QWidget* parent) : QLabel(parent) {
  // Plain text keeps a card that contains markup such as "<b>" from being rendered as rich text.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without this the background colour given to SetColours would not be painted.
  setAutoFillBackground(true);
  setWordWrap(false);
  setMargin(1);
  // A long text must not widen the list: the label clips it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Only the displayed copy loses its carriage returns; Caption() still returns the text exactly as
// passed in.
void CardRowLabel::SetCaption(const QString& text) {
  caption_ = text;
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setText(shown);
}

// Leaving early spares the label a font change and new layout when nothing differs.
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

// Releasing outside the label cancels the click, as with a button. Qt sends a release after each
// press of a double click, so receivers get Click, DblClick, Click.
void CardRowLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click();
}

void CardRowLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit DblClick();
}

CardListBox::CardListBox(QWidget* parent) : SSPanel(parent, SSPanel::Bevel::Inset) {
  setFocusPolicy(Qt::StrongFocus);
}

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
    // Returning here skips accept(), so a key the list does not use can still reach the parent.
    default: SSPanel::keyPressEvent(event); return;
  }
  event->accept();
}

void CardListBox::focusInEvent(QFocusEvent* event) {
  SSPanel::focusInEvent(event);
  update();
}

void CardListBox::focusOutEvent(QFocusEvent* event) {
  SSPanel::focusOutEvent(event);
  update();
}

void CardListBox::paintEvent(QPaintEvent* event) {
  // The base class paints first; otherwise the panel would cover the focus frame.
  SSPanel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect().adjusted(1, 1, -1, -1);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void CardListBox::wheelEvent(QWheelEvent* event) {
  auto* bar = findChild<QScrollBar*>();
  // With no usable scroll bar the event is ignored, which lets a parent widget scroll instead.
  if (bar == nullptr || !bar->isEnabled()) {
    event->ignore();
    return;
  }
  // sendEvent delivers at once and does not take ownership, so passing on the event Qt lent us is
  // allowed.
  QCoreApplication::sendEvent(bar, event);
}
