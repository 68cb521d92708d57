#pragma once
// A panel that takes the keyboard focus for the cells or rows inside it, as
// the edit window's card list and the key windows' lists do.

#include "ui/ThreeD.h"

// The arrow keys move the choice (reported, not acted on), and the focus
// shows as a dotted frame `frameInset` pixels inside the panel's edge.
class FocusPanel : public SSPanel {
  Q_OBJECT
 public:
  explicit FocusPanel(QWidget* parent = nullptr, Bevel bevel = Bevel::Raised, int frameInset = 2);

 Q_SIGNALS:
  // dx, dy: -1, 0 or 1 for Left/Right and Up/Down.
  void Arrow(int dx, int dy);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int frameInset_;
};
