#pragma once
// What the Topic dialog tests share: the settings file of five Topics and a
// study window that is only its tag.

#include <QString>

#include "core/AppState.h"
#include "support/TopicFixtures.h"

// A study window as far as closing goes: its tag and the stack it studies.
class TaggedWindow : public StudyWindowHandle {
 public:
  explicit TaggedWindow(QString tag, qint16 stack = -1) : tag_(std::move(tag)), stack_(stack) {}
  QString Tag() const override { return tag_; }
  qint16 StackIndex() const override { return stack_; }
  void ShowStudyWindow(qint16, QObject*) override {}
  void CloseStudyWindow() override { closed = true; }
  void StackRemoved(qint16) override {}
  void CardsRenumbered(qint16, const CardNumbers&) override {}
  bool closed = false;

 private:
  QString tag_;
  qint16 stack_;
};
