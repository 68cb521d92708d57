#pragma once
// The 3-D control pack: panels and frames with captions and bevels, check and
// option buttons, and ribbon buttons. Disabling a panel greys its contents.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>
#include <initializer_list>

// A bevelled panel that shows a caption (centred unless told otherwise) or
// holds other controls.
class SSPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  enum class Bevel { None, Raised, Inset };
  explicit SSPanel(QWidget* parent = nullptr, Bevel bevel = Bevel::Raised);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setAlignment(Qt::Alignment alignment);
  void setBevel(Bevel bevel);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void CaptionChanged(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  Bevel bevel_;
};

// An etched frame with a caption in its border. The caption is shown as it is
// (a Topic name may hold "&"), never as an access key.
class SSFrame : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit SSFrame(const QString& caption = QString(), QWidget* parent = nullptr);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

 private:
  QString caption_;
};

class SSCheck : public QCheckBox {
  Q_OBJECT
 public:
  explicit SSCheck(const QString& caption = QString(), QWidget* parent = nullptr);
};

class SSOption : public QRadioButton {
  Q_OBJECT
 public:
  explicit SSOption(const QString& caption = QString(), QWidget* parent = nullptr);
};

// A push button with a picture (and an optional caption under it). Pressing it
// turns its value True and emits Click(true); the handler acts, then sets the
// value back to False, which repaints it. A Click with False does nothing.
class SSRibbon : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit SSRibbon(QWidget* parent = nullptr);
  void setPicture(const QIcon& picture);
  void setCaption(const QString& caption);
  QString caption() const { return text(); }
  bool value() const { return value_; }
  void setValue(bool value);
  QSize sizeHint() const override;

 Q_SIGNALS:
  void Click(bool value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool value_ = false;
};

// A dialog's button panel "sspButtons": a raised panel holding `buttons` side
// by side, centred.
SSPanel* ButtonPanel(QWidget* parent, std::initializer_list<QAbstractButton*> buttons);

// Pictures drawn for the program, from the ui resource: "flasher", "speller",
// "chooser", "stepper", "create", "edit", "print", "font", "load", "unload", "logo".
QIcon ProgramPicture(const QString& name);
