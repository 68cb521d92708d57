#pragma once
// The study window's own kinds of control: card labels, the picture box, the
// Speller's answer box, the Chooser's options and the panels that hold them.

#include <QImage>
#include <QLabel>

#include "ui/CardFont.h"
#include "ui/CardTextBox.h"
#include "ui/ThreeD.h"

// A label for card texts. It keeps the text as the card holds it (line breaks
// as CR LF) and shows it with plain line breaks. A label that keeps its lines
// is never narrower than its lines' first 40 characters, so that wrapped card
// texts show the lines they were wrapped into, unless that is more than the
// room it was given (the screen's). Each text shows in the direction of its
// first letters, whatever the window's: a right-to-left one (Arabic, Hebrew)
// reads and aligns from the right.
class CardLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit CardLabel(QWidget* parent = nullptr, bool keepLines = false);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  // The most width the label asks for its lines; 0 for no limit.
  void setLineRoom(int pixels);
  // An empty label's height does not hang on its width: the window's layouts
  // then need not try widths for it, which was most of laying out an empty
  // study window.
  bool hasHeightForWidth() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitLines();
  QString caption_;
  bool keepLines_;
  int lineRoom_ = 0;
};

// A picture box: the picture is fitted into the box keeping its aspect, and
// fitted again whenever the box changes size. An empty box is not shown.
class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  void setPicture(const QImage& picture);
  void clearPicture() { setPicture(QImage()); }
  const QImage& picture() const { return picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();
  QImage picture_;
};

// The Speller's answer box, a card text box without a length limit. Enter is
// left to the window (it presses Next); Ctrl+Enter breaks the line.
class SpellBox : public CardTextEdit {
  Q_OBJECT
 public:
  explicit SpellBox(AppState& app, QWidget* parent = nullptr);
  // As clear(), but leaves a box that holds nothing, not even an undo step,
  // as it is: clearing makes and lays out a new document each time.
  void Empty();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void GotFocus();
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A Chooser option: stands alone (not one group with the others) and stays
// selected when clicked again.
class ChoiceOption : public SSOption {
  Q_OBJECT
 public:
  explicit ChoiceOption(const QString& caption, QWidget* parent = nullptr);

 protected:
  void nextCheckState() override;
};

// A panel of the study window: never narrower than `leastWidth` (room for its
// caption, or the width of its column), and never narrower than what it holds.
class StudyPanel : public SSPanel {
  Q_OBJECT
 public:
  StudyPanel(QWidget* parent, Bevel bevel, int leastWidth);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int leastWidth_;
};

// Lays a window out at once, innermost layouts first, so that a panel that
// needs more room passes that on to the window before anything is painted.
void LayOutNow(QWidget& widget);
