/*
 * Draws bevelled panels, captioned frames and picture buttons on top of Qt's own widgets, and
 * loads the pictures those buttons show. Setters store the new state and ask for a repaint; the
 * paint handlers read that state afresh. Size hints and paint handlers work from the same margin
 * constants and must change together, or contents no longer fit the size asked for. A ribbon stays
 * sunken after a click until its value is set back to False.
 */
#include "ui/ThreeD.h"

#include <qdrawutil.h>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "ui/Controls.h"

// Resources of a static library must be registered by hand.
static void InitPictureResource() { Q_INIT_RESOURCE(ui); }

namespace {

constexpr int kCaptionMargin = 4;  // between a panel's bevel and its caption
constexpr int kRibbonPadding = 5;  // between a ribbon's bevel and its picture
constexpr int kRibbonGap = 2;      // between a ribbon's picture and its caption

int FrameStyle(SSPanel::Bevel bevel) {
  switch (bevel) {
    case SSPanel::Bevel::Raised: return QFrame::Panel | QFrame::Raised;
    case SSPanel::Bevel::Inset: return QFrame::Panel | QFrame::Sunken;
    case SSPanel::Bevel::None: break;
  }
  return QFrame::NoFrame;
}

// Captions are shown as they are: a Topic or font name may hold "&".
constexpr int kCaptionFlags = Qt::TextWordWrap;

}  // namespace

SSPanel::SSPanel(QWidget* parent, Bevel bevel) : QFrame(parent), bevel_(bevel) {
  setFrameStyle(FrameStyle(bevel));
  setLineWidth(1);
}

void SSPanel::setCaption(const QString& caption) {
  // Setting the same caption again emits nothing, so a CaptionChanged handler may set it without
  // starting a loop.
  if (caption == caption_) return;
  caption_ = caption;
  // What the panel shows is what a screen reader says of it.
  setAccessibleName(caption_);
  updateGeometry();
  update();
  // Emitted last, so handlers find the new caption and accessible name in place.
  emit CaptionChanged(caption_);
}

void SSPanel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void SSPanel::setBevel(Bevel bevel) {
  bevel_ = bevel;
  setFrameStyle(FrameStyle(bevel));
  update();
}

void SSPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  // With a one-pixel frame, a 100 by 30 panel has contents of 98 by 28, which leaves 90 by 26 for
  // the caption.
  const QRect area = contentsRect().adjusted(kCaptionMargin, 1, -kCaptionMargin, -1);
  style()->drawItemText(&painter, area, static_cast<int>(alignment_) | kCaptionFlags, palette(),
                        isEnabled(), caption_, QPalette::WindowText);
}

QSize SSPanel::sizeHint() const {
  if (layout() != nullptr || caption_.isEmpty()) return QFrame::sizeHint();
  // Measured without wrapping: a 60 by 14 text in a one-pixel frame asks for 70 by 24.
  const QSize text = fontMetrics().size(0, caption_);
  const int frame = 2 * frameWidth();
  return {text.width() + frame + 2 * kCaptionMargin, text.height() + frame + 2 * kCaptionMargin};
}

// The caption's width is left out, so a layout may narrow the panel and let the text wrap. The
// height holds one line plus the pixel that paintEvent leaves above and below it.
QSize SSPanel::minimumSizeHint() const {
  if (layout() != nullptr || caption_.isEmpty()) return QFrame::minimumSizeHint();
  const int frame = 2 * frameWidth();
  return {frame + 2 * kCaptionMargin, fontMetrics().height() + frame + 2};
}

SSFrame::SSFrame(const QString& caption, QWidget* parent) : QGroupBox(parent) {
  setCaption(caption);
}

void SSFrame::setCaption(const QString& caption) {
  // Kept beside the title, which holds LiteralCaption's result, so that caption() returns the text
  // as it was given.
  caption_ = caption;
  setTitle(LiteralCaption(caption));
}

// Unlike SSFrame, the caption goes to Qt unchanged, so "&" marks an access key here.
SSCheck::SSCheck(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

SSOption::SSOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

SSRibbon::SSRibbon(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setIconSize(QSize(32, 32));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The value turns True as the press completes; the handler sees it True.
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Comes before Click so that the sunken look is already painted while the handler runs.
    setValue(true);
    emit Click(true);
  });
}

void SSRibbon::setPicture(const QIcon& picture) {
  setIcon(picture);
  updateGeometry();
}

void SSRibbon::setCaption(const QString& caption) {
  setText(caption);
  updateGeometry();
}

void SSRibbon::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // repaint() draws at once, where update() would wait for the event loop and a long handler would
  // hold it up.
  if (isVisible()) repaint();
}

QSize SSRibbon::sizeHint() const {
  const QSize picture = icon().isNull() ? QSize(0, 0) : iconSize();
  int width = picture.width();
  int height = picture.height();
  if (!text().isEmpty()) {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    width = std::max(width, caption.width());
    // A 32 by 32 picture over a 50 by 14 caption gives 50 by 48, and 62 by 60 with the padding.
    height += (height > 0 ? kRibbonGap : 0) + caption.height();
  }
  return {width + 2 * kRibbonPadding + 2, height + 2 * kRibbonPadding + 2};
}

void SSRibbon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool sunken = value_ || isDown();
  const QRect box = rect();
  painter.fillRect(box,
                   sunken ? palette().button().color().darker(108) : palette().button().color());
  qDrawShadePanel(&painter, box, palette(), sunken, 1);
  qDrawShadePanel(&painter, box.adjusted(1, 1, -1, -1), palette(), sunken, 1);

  // A pressed button's contents move down and right by a pixel.
  const int shift = sunken ? 1 : 0;
  // The shift is added to all four edges, so the area moves without changing size.
  QRect inner = box.adjusted(kRibbonPadding + shift, kRibbonPadding + shift,
                             -kRibbonPadding + shift, -kRibbonPadding + shift);
  const QSize picture = icon().isNull() ? QSize(0, 0) : iconSize();
  const QSize caption =
      text().isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, text());
  // The gap counts only between a picture and a caption, as in sizeHint.
  const int used = picture.height() + caption.height() +
                   (picture.height() > 0 && caption.height() > 0 ? kRibbonGap : 0);
  // At 62 by 60 the inner height is 50 and 48 are used, so the contents start at 5 + 1 = 6.
  // Contents too tall for the button start at the inner top instead of above it.
  int top = inner.top() + std::max(0, (inner.height() - used) / 2);

  if (!icon().isNull()) {
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QRect place(inner.left() + (inner.width() - picture.width()) / 2, top, picture.width(),
                      picture.height());
    icon().paint(&painter, place, Qt::AlignCenter, mode);
    top += picture.height() + kRibbonGap;
  }
  if (!text().isEmpty()) {
    const QRect place(inner.left(), top, inner.width(), caption.height());
    style()->drawItemText(&painter, place, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), QPalette::ButtonText);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = box.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

SSPanel* ButtonPanel(QWidget* parent, std::initializer_list<QAbstractButton*> buttons) {
  auto* panel = new SSPanel(parent);
  panel->setObjectName(QStringLiteral("sspButtons"));
  auto* row = new QHBoxLayout(panel);
  row->addStretch(1);
  // The layout makes each button a child of the panel, which then deletes it.
  for (QAbstractButton* button : buttons) row->addWidget(button);
  row->addStretch(1);
  return panel;
}

QIcon ProgramPicture(const QString& name) {
  // The static's initialiser registers the resource once, on the first call, and has to run before
  // the file lookups below.
  static const bool registered = (InitPictureResource(), true);
  Q_UNUSED(registered);
  const QString base = QStringLiteral(":/pictures/") + name;
  QIcon picture;
  // As pixmaps, which Qt keeps decoded in its pixmap cache: every study
  // window shows four of these, and decoding them again each time it opens
  // was a tenth of the opening.
  for (const QString& file : {base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")}) {
    // A name with neither file gives a null icon, which SSRibbon lays out as no picture.
    if (QFile::exists(file)) picture.addPixmap(QPixmap(file));
  }
  return picture;
}
