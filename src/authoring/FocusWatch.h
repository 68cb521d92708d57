#pragma once
// Whether a box has the keyboard as its window's user sees it: a menu, the
// menu bar or another window (a message, a dialog) taking the focus for a
// while does not count as leaving the box; the focus moving to another
// control of the same window does, however it got there.

#include <QObject>
#include <QPointer>

class QWidget;

class FocusWatch : public QObject {
  Q_OBJECT
 public:
  explicit FocusWatch(QWidget& box);
  bool HasKeyboard() const { return has_; }

 Q_SIGNALS:
  void GotFocus();
  void LostFocus();

 private:
  void FocusChanged(QWidget* now);

  QPointer<QWidget> box_;
  bool has_ = false;
};
