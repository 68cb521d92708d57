#pragma once
// A label the user clicks: a row of a list, a cell of the character chart.

#include <QLabel>

// Reports a click (a press and release over it), a double click, and the
// press and release themselves for a pressed look. A disabled label reports
// nothing.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Pressed();
  void Released();
  void Clicked();
  void DoubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
