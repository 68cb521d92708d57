#include "study/StudyControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Picture.h"
#include "settings/TopicSettings.h"
#include "study/WrapText.h"

namespace {

constexpr int kGap = 6;                // between panels
constexpr int kInner = 6;              // between a panel's bevel and its contents
constexpr int kMarkSize = 32;          // right and wrong marks, mode pictures
constexpr int kSidebarMinWidth = 180;  // the column of counters and buttons

QString ShownText(const QString& caption) {
  QString text = caption;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// A panel whose caption sits at its top, above the controls it holds.
SSPanel* CaptionPanel(QWidget* parent, const QString& name, const QString& caption,
                      Qt::Alignment alignment, SSPanel::Bevel bevel = SSPanel::Bevel::Raised) {
  auto* panel = new SSPanel(parent, bevel);
  panel->setObjectName(name);
  panel->setCaption(caption);
  panel->setAlignment(alignment | Qt::AlignTop);
  const int width = panel->fontMetrics().horizontalAdvance(caption) + 2 * (kInner + 4);
  panel->setMinimumWidth(width);
  return panel;
}

// Margins that keep a panel's contents clear of its caption.
void UnderCaption(QLayout* layout, const SSPanel* panel) {
  const int top = panel->caption().isEmpty() ? kInner : panel->fontMetrics().height() + kInner;
  layout->setContentsMargins(kInner, top, kInner, kInner);
  layout->setSpacing(kGap);
}

QPixmap PaintedPixmap(int size, qreal ratio, const std::function<void(QPainter&, qreal)>& paint) {
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, size);
  return pixmap;
}

// A loudspeaker with two sound waves.
QIcon SoundPicture(const QColor& colour) {
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    icon.addPixmap(PaintedPixmap(24, ratio, [&](QPainter& p, qreal s) {
      QPainterPath speaker;
      speaker.moveTo(s * 0.12, s * 0.38);
      speaker.lineTo(s * 0.30, s * 0.38);
      speaker.lineTo(s * 0.52, s * 0.18);
      speaker.lineTo(s * 0.52, s * 0.82);
      speaker.lineTo(s * 0.30, s * 0.62);
      speaker.lineTo(s * 0.12, s * 0.62);
      speaker.closeSubpath();
      p.fillPath(speaker, colour);
      p.setPen(QPen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(s * 0.40, s * 0.30, s * 0.30, s * 0.40), -50 * 16, 100 * 16);
      p.drawArc(QRectF(s * 0.36, s * 0.16, s * 0.52, s * 0.68), -50 * 16, 100 * 16);
    }));
  }
  return icon;
}

// A green tick for a right answer, a red cross for a wrong one.
QPixmap MarkPicture(bool right) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  return PaintedPixmap(kMarkSize, std::max<qreal>(ratio, 1.0), [right](QPainter& p, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(right ? QColor(0x2e, 0x9e, 0x44) : QColor(0xd0, 0x32, 0x2e));
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (right) {
      const QPointF tick[] = {{s * 0.27, s * 0.52}, {s * 0.44, s * 0.68}, {s * 0.74, s * 0.34}};
      p.drawPolyline(tick, 3);
    } else {
      p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
      p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    }
  });
}

QLabel* NewLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A counter in a bigger, bold type.
QLabel* CounterLabel(QWidget* parent, const QString& name, const QString& text) {
  QLabel* label = NewLabel(parent, name);
  label->setText(text);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  label->setFont(font);
  return label;
}

CardLabel* NewCardLabel(QWidget* parent, const QString& name, Qt::Alignment alignment,
                        bool keepLines = false) {
  auto* label = new CardLabel(parent, keepLines);
  label->setObjectName(name);
  label->setAlignment(alignment);
  return label;
}

void BuildCardPanels(QWidget* area, QVBoxLayout* column, StudyControls& c) {
  const Qt::Alignment left = Qt::AlignLeft;
  c.sspTop = CaptionPanel(area, QStringLiteral("sspTop"), QStringLiteral("Front"), left);
  auto* top = new QHBoxLayout(c.sspTop);
  UnderCaption(top, c.sspTop);
  c.picTop = new PictureBox(c.sspTop);
  c.picTop->setObjectName(QStringLiteral("picTop"));
  c.lblTop = NewCardLabel(c.sspTop, QStringLiteral("lblTop"), Qt::AlignCenter, true);
  top->addWidget(c.picTop, 2);
  top->addWidget(c.lblTop, 3);
  column->addWidget(c.sspTop, 3);

  c.sspBottom[0] = CaptionPanel(area, QStringLiteral("sspBottom(0)"), QStringLiteral("Back"), left);
  auto* flash = new QVBoxLayout(c.sspBottom[0]);
  UnderCaption(flash, c.sspBottom[0]);
  c.lblBottom = NewCardLabel(c.sspBottom[0], QStringLiteral("lblBottom"), Qt::AlignCenter, true);
  flash->addWidget(c.lblBottom);
  column->addWidget(c.sspBottom[0], 2);

  c.sspBottom[2] = CaptionPanel(area, QStringLiteral("sspBottom(2)"), QStringLiteral("Back"), left);
  auto* spell = new QVBoxLayout(c.sspBottom[2]);
  UnderCaption(spell, c.sspBottom[2]);
  c.txtSpell = new SpellBox(c.sspBottom[2]);
  c.txtSpell->setObjectName(QStringLiteral("txtSpell"));
  c.lblSpellAnswer =
      NewCardLabel(c.sspBottom[2], QStringLiteral("lblSpellAnswer"), Qt::AlignLeft | Qt::AlignTop);
  c.lblSpellAnswer->setMargin(2);
  spell->addWidget(c.txtSpell);
  spell->addWidget(c.lblSpellAnswer, 1);
  column->addWidget(c.sspBottom[2], 2);

  c.sspBottom[3] = CaptionPanel(area, QStringLiteral("sspBottom(3)"), QStringLiteral("Back"), left);
  auto* choose = new QGridLayout(c.sspBottom[3]);
  UnderCaption(choose, c.sspBottom[3]);
  for (int i = 0; i < 4; ++i) {
    const QString index = QStringLiteral("(%1)").arg(i);
    c.sspOpt[i] = new SSPanel(c.sspBottom[3], SSPanel::Bevel::Inset);
    c.sspOpt[i]->setObjectName(QStringLiteral("sspOpt") + index);
    auto* holder = new QHBoxLayout(c.sspOpt[i]);
    holder->setContentsMargins(kInner, 2, kInner, 2);
    c.optChoice[i] = new ChoiceOption(QStringLiteral("&%1").arg(i + 1), c.sspOpt[i]);
    c.optChoice[i]->setObjectName(QStringLiteral("optChoice") + index);
    holder->addWidget(c.optChoice[i]);
    c.lblChoice[i] = NewCardLabel(c.sspBottom[3], QStringLiteral("lblChoice") + index,
                                  Qt::AlignLeft | Qt::AlignVCenter);
    choose->addWidget(c.sspOpt[i], i, 0, Qt::AlignVCenter);
    choose->addWidget(c.lblChoice[i], i, 1);
    choose->setRowStretch(i, 1);
  }
  choose->setColumnStretch(1, 1);
  column->addWidget(c.sspBottom[3], 2);
}

void BuildSidebar(QWidget* area, QVBoxLayout* column, StudyControls& c) {
  const Qt::Alignment centre = Qt::AlignHCenter;

  c.sspActImage = new SSPanel(area, SSPanel::Bevel::Inset);
  c.sspActImage->setObjectName(QStringLiteral("sspActImage"));
  auto* pictures = new QHBoxLayout(c.sspActImage);
  pictures->setContentsMargins(kInner, kInner, kInner, kInner);
  const char* modes[] = {"stepper", "flasher", "speller", "chooser"};
  for (int i = 0; i < 4; ++i) {
    c.imgPicture[i] = NewLabel(c.sspActImage, QStringLiteral("imgPicture(%1)").arg(i));
    c.imgPicture[i]->setPixmap(
        ProgramPicture(QLatin1String(modes[i])).pixmap(QSize(kMarkSize, kMarkSize)));
    c.imgPicture[i]->setFixedSize(kMarkSize, kMarkSize);
    pictures->addWidget(c.imgPicture[i]);
  }
  pictures->addStretch(1);
  // The two marks share one place, so showing one never moves the others.
  auto* marks = new QWidget(c.sspActImage);
  marks->setFixedSize(kMarkSize, kMarkSize);
  for (int i = 4; i < 6; ++i) {
    c.imgPicture[i] = NewLabel(marks, QStringLiteral("imgPicture(%1)").arg(i));
    c.imgPicture[i]->setPixmap(MarkPicture(i == 4));
    c.imgPicture[i]->setGeometry(0, 0, kMarkSize, kMarkSize);
  }
  pictures->addWidget(marks);
  column->addWidget(c.sspActImage);

  c.sspCardCount =
      CaptionPanel(area, QStringLiteral("sspCardCount"), QStringLiteral("Card Count"), centre);
  auto* count = new QVBoxLayout(c.sspCardCount);
  UnderCaption(count, c.sspCardCount);
  c.lblCardCount = CounterLabel(c.sspCardCount, QStringLiteral("lblCardCount"), QString());
  count->addWidget(c.lblCardCount);
  column->addWidget(c.sspCardCount);

  c.sspRightWrong = new SSPanel(area);
  c.sspRightWrong->setObjectName(QStringLiteral("sspRightWrong"));
  auto* rightWrong = new QHBoxLayout(c.sspRightWrong);
  rightWrong->setContentsMargins(kInner, kInner, kInner, kInner);
  rightWrong->setSpacing(kGap);
  c.sspRight = CaptionPanel(c.sspRightWrong, QStringLiteral("sspRight"), QStringLiteral("Right"),
                            centre, SSPanel::Bevel::Inset);
  c.sspWrong = CaptionPanel(c.sspRightWrong, QStringLiteral("sspWrong"), QStringLiteral("Wrong"),
                            centre, SSPanel::Bevel::Inset);
  c.lblRight = CounterLabel(c.sspRight, QStringLiteral("lblRight"), QStringLiteral("0"));
  c.lblWrong = CounterLabel(c.sspWrong, QStringLiteral("lblWrong"), QStringLiteral("0"));
  for (auto [panel, label] :
       {std::pair{c.sspRight, c.lblRight}, std::pair{c.sspWrong, c.lblWrong}}) {
    auto* box = new QVBoxLayout(panel);
    UnderCaption(box, panel);
    box->addWidget(label);
    rightWrong->addWidget(panel, 1);
  }
  column->addWidget(c.sspRightWrong);

  c.sspFrontBack = new SSPanel(area);
  c.sspFrontBack->setObjectName(QStringLiteral("sspFrontBack"));
  auto* sides = new QVBoxLayout(c.sspFrontBack);
  sides->setContentsMargins(kInner + 2, kInner, kInner, kInner);
  c.ssoFront = new SSOption(QStringLiteral("Front -> Back"), c.sspFrontBack);
  c.ssoFront->setObjectName(QStringLiteral("ssoFront"));
  c.ssoBack = new SSOption(QStringLiteral("Back -> Front"), c.sspFrontBack);
  c.ssoBack->setObjectName(QStringLiteral("ssoBack"));
  sides->addWidget(c.ssoFront);
  sides->addWidget(c.ssoBack);
  column->addWidget(c.sspFrontBack);

  c.SSPanelSound = new SSPanel(area);
  c.SSPanelSound->setObjectName(QStringLiteral("SSPanelSound"));
  auto* sounds = new QHBoxLayout(c.SSPanelSound);
  sounds->setContentsMargins(kInner, kInner, kInner, kInner);
  const QIcon speaker = SoundPicture(area->palette().color(QPalette::WindowText));
  for (int i = 0; i < 2; ++i) {
    c.ssrSound[i] = new SSRibbon(c.SSPanelSound);
    c.ssrSound[i]->setObjectName(QStringLiteral("ssrSound(%1)").arg(i));
    c.ssrSound[i]->setPicture(speaker);
    c.ssrSound[i]->setIconSize(QSize(24, 24));
    sounds->addWidget(c.ssrSound[i]);
  }
  sounds->addStretch(1);
  column->addWidget(c.SSPanelSound);

  column->addStretch(1);

  c.sspButtons = new SSPanel(area);
  c.sspButtons->setObjectName(QStringLiteral("sspButtons"));
  auto* buttons = new QVBoxLayout(c.sspButtons);
  buttons->setContentsMargins(kInner, kInner, kInner, kInner);
  buttons->setSpacing(kGap);
  const std::pair<QPushButton**, const char*> named[] = {
      {&c.cmdNext, "cmdNext"}, {&c.cmdRedo, "cmdRedo"}, {&c.cmdQuit, "cmdQuit"}};
  for (const auto& [button, name] : named) {
    *button = new QPushButton(c.sspButtons);
    (*button)->setObjectName(QLatin1String(name));
    (*button)->setMinimumHeight((*button)->sizeHint().height() + 4);
    buttons->addWidget(*button);
  }
  c.cmdNext->setText(QStringLiteral("&Next"));
  c.cmdRedo->setText(QStringLiteral("&Redo"));
  c.cmdQuit->setText(QStringLiteral("&Quit"));
  column->addWidget(c.sspButtons);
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
  setMinimumWidth(widest + 2 * margin() + 16);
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
    clear();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize box = contentsRect().size() * ratio;
  QPixmap pixmap = QPixmap::fromImage(FitPicture(picture_, box));
  pixmap.setDevicePixelRatio(ratio);
  setPixmap(pixmap);
}

SpellBox::SpellBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SpellBox::sizeHint() const {
  // Room for three lines of the answer font; longer answers scroll.
  const int margins = static_cast<int>(2 * document()->documentMargin());
  return {QPlainTextEdit::sizeHint().width(),
          3 * fontMetrics().lineSpacing() + 2 * frameWidth() + margins};
}

QSize SpellBox::minimumSizeHint() const { return {60, sizeHint().height()}; }

void SpellBox::keyPressEvent(QKeyEvent* event) {
  if (KeyDown && KeyDown(*event)) {
    event->accept();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  if (enter) {
    event->ignore();  // the window's default button takes it
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SpellBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  emit GotFocus();
}

void SpellBox::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // Opening a menu does not take the box's focus away.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
  emit LostFocus();
}

ChoiceOption::ChoiceOption(const QString& caption, QWidget* parent) : SSOption(caption, parent) {
  setAutoExclusive(false);
}

void ChoiceOption::nextCheckState() { setChecked(true); }

QFont CardFont(const QString& name, float points) {
  QFont font = QApplication::font();
  const qreal standard = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  if (points <= 0) points = kDefaultFontSize;
  if (!name.isEmpty() && QFontDatabase::hasFamily(name)) {
    font.setFamilies({name});
    font.setPointSizeF(points);
  } else {
    // Sizes were chosen for the default font of 8.25 points: scaled so that
    // it becomes the system's own reading size, and the others in proportion.
    font.setPointSizeF(points * std::max<qreal>(1.0, standard / kDefaultFontSize));
  }
  return font;
}

void BuildStudyControls(QMainWindow& window, StudyControls& c) {
  auto* area = new QWidget(&window);
  area->setObjectName(QStringLiteral("StudyArea"));
  auto* layout = new QHBoxLayout(area);
  layout->setContentsMargins(kGap + 2, kGap + 2, kGap + 2, kGap + 2);
  layout->setSpacing(kGap + 2);
  auto* cards = new QVBoxLayout;
  cards->setSpacing(kGap + 2);
  auto* sidebar = new QVBoxLayout;
  sidebar->setSpacing(kGap);
  layout->addLayout(cards, 1);
  layout->addLayout(sidebar);

  BuildCardPanels(area, cards, c);
  BuildSidebar(area, sidebar, c);
  for (QWidget* panel :
       {static_cast<QWidget*>(c.sspActImage), static_cast<QWidget*>(c.sspCardCount),
        static_cast<QWidget*>(c.sspRightWrong), static_cast<QWidget*>(c.sspFrontBack),
        static_cast<QWidget*>(c.SSPanelSound), static_cast<QWidget*>(c.sspButtons)}) {
    panel->setMinimumWidth(std::max(panel->minimumWidth(), kSidebarMinWidth));
  }

  c.tmrTimer = new QTimer(&window);
  c.tmrTimer->setObjectName(QStringLiteral("tmrTimer"));

  // Next comes before the choices so that a Chooser draw, which disables Next,
  // hands the focus to the first choice.
  QWidget* order[] = {c.txtSpell,     c.cmdNext,      c.optChoice[0], c.optChoice[1],
                      c.optChoice[2], c.optChoice[3], c.cmdRedo,      c.cmdQuit,
                      c.ssoFront,     c.ssoBack,      c.ssrSound[0],  c.ssrSound[1]};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  window.setCentralWidget(area);
}
