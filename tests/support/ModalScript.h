#pragma once
// A modal runner for tests: each expected dialog (by objectName) gets an action
// that works its controls and closes it. An unexpected dialog fails the test
// and is rejected; no test ever waits in a real exec().

#include <QString>
#include <deque>
#include <functional>

#include "core/Prompt.h"

class ModalScript : public ModalRunner {
 public:
  using Action = std::function<void(QDialog&)>;
  ~ModalScript() override;

  void Expect(const QString& objectName, Action action);
  int Run(QDialog& dialog) override;

  int Shown() const { return shown_; }
  bool Done() const { return script_.empty(); }
  // Fails the test if expected dialogs were not shown, and forgets them.
  void ExpectAllShown();

 private:
  std::deque<std::pair<QString, Action>> script_;
  int shown_ = 0;
};
