#pragma once
// The controls of the study window and their layout. The window's behaviour
// lives in frmStepper; this file only builds and presents.

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>
#include <functional>

#include "ui/ThreeD.h"

class QMainWindow;
class QPushButton;
class QTimer;
class QAction;

// A label for card texts. It keeps the text as the card holds it (line breaks
// as CR LF) and shows it with plain line breaks. A label that keeps its lines
// is never narrower than its lines' first 40 characters, so that wrapped card
// texts show the lines they were wrapped into.
class CardLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit CardLabel(QWidget* parent = nullptr, bool keepLines = false);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitLines();
  QString caption_;
  bool keepLines_;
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

// The Speller's answer box. Enter is left to the window (it presses Next);
// Ctrl+Enter breaks the line.
class SpellBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit SpellBox(QWidget* parent = nullptr);
  // Runs first for every key press. True when it typed an assigned character:
  // the combination then goes no further, since the box's own bindings for
  // it (Ctrl+E: end of line) would move the caret away from that character.
  std::function<bool(QKeyEvent&)> KeyDown;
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

struct StudyControls {
  SSPanel* sspTop = nullptr;
  PictureBox* picTop = nullptr;
  CardLabel* lblTop = nullptr;

  std::array<SSPanel*, 4> sspBottom{};  // 0, 2 and 3; there is no panel 1
  CardLabel* lblBottom = nullptr;
  SpellBox* txtSpell = nullptr;
  CardLabel* lblSpellAnswer = nullptr;
  std::array<SSPanel*, 4> sspOpt{};
  std::array<ChoiceOption*, 4> optChoice{};
  std::array<CardLabel*, 4> lblChoice{};

  SSPanel* sspRightWrong = nullptr;
  SSPanel* sspRight = nullptr;
  SSPanel* sspWrong = nullptr;
  QLabel* lblRight = nullptr;
  QLabel* lblWrong = nullptr;

  SSPanel* sspActImage = nullptr;
  std::array<QLabel*, 6> imgPicture{};  // 0..3 mode pictures, 4 right, 5 wrong

  SSPanel* sspCardCount = nullptr;
  QLabel* lblCardCount = nullptr;

  SSPanel* sspFrontBack = nullptr;
  SSOption* ssoFront = nullptr;
  SSOption* ssoBack = nullptr;

  SSPanel* sspButtons = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdRedo = nullptr;
  QPushButton* cmdQuit = nullptr;

  SSPanel* SSPanelSound = nullptr;
  std::array<SSRibbon*, 2> ssrSound{};

  QTimer* tmrTimer = nullptr;
};

// Builds the controls into the window's central area, named by their given
// names, in the order the Tab key visits them.
void BuildStudyControls(QMainWindow& window, StudyControls& c);

// The font of a card text: the named font at `points`. A font the system lacks
// becomes the default sans font, its size scaled so that the Topics' default
// of 8.25 points reads as the system's default size.
QFont CardFont(const QString& name, float points);
