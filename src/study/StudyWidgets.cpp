#include "study/StudyWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QTextDocument>
#include <algorithm>

#include "platform/Picture.h"
#include "study/WrapText.h"
#include "ui/EnterKey.h"

namespace {

QString ShownText(const QString& caption) {
  QString text = caption;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

CardLabel::CardLabel(QWidget* parent, bool keepLines) : QLabel(parent), keepLines_(keepLines) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CardLabel::setCaption(const QString& caption) {
  caption_ = caption;
  setText(ShownText(caption));
  FitLines();
}

void CardLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitLines();
}

void CardLabel::FitLines() {
  if (!keepLines_) return;
  int widest = 0;
  for (const QString& line : text().split(QLatin1Char('\n'))) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(line.left(kWrapWidth)));
  }
  const int wanted = widest + 2 * margin() + 16;
  // Beyond its room the label breaks the lines again, at their spaces.
  setMinimumWidth(lineRoom_ > 0 ? std::min(wanted, lineRoom_) : wanted);
}

bool CardLabel::hasHeightForWidth() const {
  return !text().isEmpty() && QLabel::hasHeightForWidth();
}

void CardLabel::setLineRoom(int pixels) {
  lineRoom_ = pixels;
  FitLines();
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  // The box takes the room the layout gives it; the picture never widens it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setMinimumSize(160, 120);
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture;
  // An empty box gives its room to the text beside it.
  setVisible(!picture_.isNull());
  Fit();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void PictureBox::Fit() {
  if (picture_.isNull()) {
    // Clearing an empty box would still have the window laid out anew.
    if (!pixmap().isNull()) clear();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize box = contentsRect().size() * ratio;
  QPixmap pixmap = QPixmap::fromImage(FitPicture(picture_, box));
  pixmap.setDevicePixelRatio(ratio);
  setPixmap(pixmap);
}

SpellBox::SpellBox(AppState& app, QWidget* parent) : CardTextEdit(app, 0, parent) {
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SpellBox::Empty() {
  const QTextDocument* held = document();
  if (!held->isEmpty() || held->isUndoAvailable() || held->isRedoAvailable()) clear();
}

QSize SpellBox::sizeHint() const {
  // Room for three lines of the answer font; longer answers scroll.
  const int margins = static_cast<int>(2 * document()->documentMargin());
  return {QPlainTextEdit::sizeHint().width(),
          3 * fontMetrics().lineSpacing() + 2 * frameWidth() + margins};
}

QSize SpellBox::minimumSizeHint() const { return {60, sizeHint().height()}; }

void SpellBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = IsEnterKey(*event);
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  if (enter) {
    event->ignore();  // the window's default button takes it
    return;
  }
  CardTextEdit::keyPressEvent(event);
}

void SpellBox::focusInEvent(QFocusEvent* event) {
  CardTextEdit::focusInEvent(event);
  emit GotFocus();
}

void SpellBox::focusOutEvent(QFocusEvent* event) {
  CardTextEdit::focusOutEvent(event);
  // Opening a menu does not take the box's focus away.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
  emit LostFocus();
}

ChoiceOption::ChoiceOption(const QString& caption, QWidget* parent) : SSOption(caption, parent) {
  setAutoExclusive(false);
}

void ChoiceOption::nextCheckState() { setChecked(true); }

StudyPanel::StudyPanel(QWidget* parent, Bevel bevel, int leastWidth)
    : SSPanel(parent, bevel), leastWidth_(leastWidth) {}

// A floor on the hints rather than a minimum width: a set minimum width would
// take the place of what the panel's contents need, and they would be cut off.
QSize StudyPanel::sizeHint() const { return SSPanel::sizeHint().expandedTo({leastWidth_, 0}); }

QSize StudyPanel::minimumSizeHint() const {
  return SSPanel::minimumSizeHint().expandedTo({leastWidth_, 0});
}

void LayOutNow(QWidget& widget) {
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) LayOutNow(*child);
  }
  if (QLayout* layout = widget.layout()) layout->activate();
}
