#pragma once
// A prompter that checks each message against the script and gives the
// prepared answer. A message the script does not expect fails the test.

#include <deque>

#include "core/Prompt.h"

struct ExpectedPrompt {
  QString prompt;
  MsgButtons buttons;
  MsgIcon icon;
  MsgResult answer;
  QString title = kProgramTitle;
};

class ScriptedPrompter : public Prompter {
 public:
  ~ScriptedPrompter() override;  // fails the test if expected prompts were not shown

  void Expect(const QString& prompt, MsgButtons buttons, MsgIcon icon, MsgResult answer,
              const QString& title = kProgramTitle);
  MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                const QString& title) override;

  int Shown() const { return shown_; }
  bool Done() const { return script_.empty(); }
  // Fails the test if expected prompts were not shown, and forgets them.
  void ExpectAllShown();

 private:
  std::deque<ExpectedPrompt> script_;
  int shown_ = 0;
};
