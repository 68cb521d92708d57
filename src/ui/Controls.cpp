#include "ui/Controls.h"
#include "ui/EnterKey.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

QString LiteralCaption(const QString& text) {
  QString caption = text;
  return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString IndexedName(const QString& name, int index) {
  return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QAction* AddMenuItem(QMenu& menu, const QString& name, const QString& caption) {
  QAction* item = menu.addAction(caption);
  item->setObjectName(name);
  return item;
}

QAction* AddMenuItem(QMenuBar& menuBar, const QString& name, const QString& caption) {
  QAction* item = menuBar.addAction(caption);
  item->setObjectName(name);
  return item;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setText(caption);
  return label;
}

QLabel* NewBuddyLabel(QWidget* parent, const QString& name, const QString& caption,
                      QWidget* buddy) {
  // Plain text shows no access key: the buddy label keeps Qt's own format.
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  // Qt names a text box after its label by itself, but not a list.
  if (!caption.isEmpty()) buddy->setAccessibleName(SpokenCaption(caption));
  return label;
}

void ScaleFont(QWidget& control, qreal scale, bool bold) {
  QFont font = control.font();
  font.setPointSizeF(font.pointSizeF() * scale);
  font.setBold(bold);
  control.setFont(font);
}

SSPanel* NewPanel(QWidget* parent, const QString& name, SSPanel::Bevel bevel,
                  const QString& caption) {
  auto* panel = new SSPanel(parent, bevel);
  panel->setObjectName(name);
  if (!caption.isEmpty()) panel->setCaption(caption);
  return panel;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption,
                       bool isDefault) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  if (isDefault) button->setDefault(true);
  return button;
}

namespace {

// Presses its button on Enter, as a focused button of a dialog does.
class EnterPresses : public QObject {
 public:
  explicit EnterPresses(QPushButton* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsEnterKey(*key)) {
        button_->click();
        return true;
      }
    }
    return false;
  }

 private:
  QPushButton* button_;
};

}  // namespace

void EnterPressesOnlyFocusedButton(std::initializer_list<QPushButton*> buttons) {
  for (QPushButton* button : buttons) {
    // A dialog makes an auto-default button its default whenever the focus
    // is on no button at all.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->installEventFilter(new EnterPresses(button));
  }
}

SSRibbon* NewRibbon(QWidget* parent, const QString& name, const QString& picture, int size,
                    const QString& tip) {
  auto* button = new SSRibbon(parent);
  button->setObjectName(name);
  button->setPicture(ProgramPicture(picture));
  button->setIconSize(QSize(size, size));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

namespace {

// The label of NameAs: a sibling of its control (a child until the control
// has a parent), never shown. It has no text of its own, so it takes no
// access key; its accessible name is what a screen reader says.
class SpokenLabel : public QLabel {
 public:
  explicit SpokenLabel(QWidget& control)
      : QLabel(control.parentWidget() != nullptr ? control.parentWidget() : &control) {
    setBuddy(&control);
    setVisible(false);
    control.installEventFilter(this);
    connect(&control, &QObject::destroyed, this, &QObject::deleteLater);
  }

  void SetCaption(const QString& caption) {
    const QString spoken = SpokenCaption(caption);
    setAccessibleName(spoken);
    if (buddy() != nullptr) buddy()->setAccessibleName(spoken);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWidget* control = buddy();
    if (event->type() == QEvent::ParentChange && watched == control &&
        control->parentWidget() != nullptr && control->parentWidget() != parentWidget()) {
      setParent(control->parentWidget());
      setVisible(false);
    }
    return QLabel::eventFilter(watched, event);
  }
};

SpokenLabel* NewSpokenLabel(QWidget& control, const QString& caption) {
  auto* label = new SpokenLabel(control);
  label->SetCaption(caption);
  return label;
}

}  // namespace

QLabel* NameAs(QWidget& control, const QString& caption) {
  return NewSpokenLabel(control, caption);
}

void NameAfterPanel(QWidget& control, SSPanel& panel) {
  SpokenLabel* label = NewSpokenLabel(control, panel.caption());
  QObject::connect(&panel, &SSPanel::CaptionChanged, label,
                   [label](const QString& caption) { label->SetCaption(caption); });
}

QString SpokenCaption(const QString& caption) {
  QString spoken;
  spoken.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption.at(i) == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
        spoken += caption.at(++i);
      continue;
    }
    spoken += caption.at(i);
  }
  return spoken;
}
