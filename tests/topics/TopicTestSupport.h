#pragma once
// What the Topic dialog tests share: the settings file of five Topics and a
// study window that is only its tag.

#include <QString>

#include "core/AppState.h"
#include "support/TopicFixtures.h"

// A study window as far as closing by tag goes.
class TaggedWindow : public StudyWindowHandle {
 public:
  explicit TaggedWindow(QString tag) : tag_(std::move(tag)) {}
  QString Tag() const override { return tag_; }
  void ShowStudyWindow() override {}
  void CloseStudyWindow() override { closed = true; }
  void StackRemoved(qint16) override {}
  void CardsRenumbered(qint16, const CardNumbers&) override {}
  bool closed = false;

 private:
  QString tag_;
};
