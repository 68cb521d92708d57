#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

ScriptedPrompter::~ScriptedPrompter() { ExpectAllShown(); }

void ScriptedPrompter::ExpectAllShown() {
  EXPECT_TRUE(script_.empty()) << "expected message not shown: "
                               << (script_.empty() ? "" : script_.front().prompt.toStdString());
  script_.clear();
}

void ScriptedPrompter::Expect(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                              MsgResult answer, const QString& title) {
  script_.push_back({prompt, buttons, icon, answer, title});
}

MsgResult ScriptedPrompter::Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                const QString& title) {
  ++shown_;
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected message: " << prompt.toStdString();
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
  }
  const ExpectedPrompt expected = script_.front();
  script_.pop_front();
  EXPECT_EQ(prompt.toStdString(), expected.prompt.toStdString());
  EXPECT_EQ(static_cast<int>(buttons), static_cast<int>(expected.buttons)) << prompt.toStdString();
  EXPECT_EQ(static_cast<int>(icon), static_cast<int>(expected.icon)) << prompt.toStdString();
  EXPECT_EQ(title.toStdString(), expected.title.toStdString()) << prompt.toStdString();
  return expected.answer;
}
