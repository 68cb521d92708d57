/*
 * Plays the user's part for message boxes: Expect appends to a first-in, first-out script, and Ask
 * consumes the front entry, compares text, buttons, icon and title, and returns the stored answer.
 * The comparisons are non-fatal, so after a mismatch the test is marked failed but the calling
 * code still gets its answer and runs on.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// Whether a box with these buttons can give this answer: a script must not
// answer a Yes/No question with Cancel, which its box does not offer.
bool Offers(MsgButtons buttons, MsgResult answer) {
  switch (buttons) {
    case MsgButtons::OK: return answer == MsgResult::OK;
    case MsgButtons::OKCancel: return answer == MsgResult::OK || answer == MsgResult::Cancel;
    case MsgButtons::YesNo: return answer == MsgResult::Yes || answer == MsgResult::No;
    case MsgButtons::YesNoCancel:
      return answer == MsgResult::Yes || answer == MsgResult::No || answer == MsgResult::Cancel;
    case MsgButtons::RetryCancel: return answer == MsgResult::Retry || answer == MsgResult::Cancel;
  }
  return false;
}

}  // namespace

ScriptedPrompter::~ScriptedPrompter() { ExpectAllShown(); }

void ScriptedPrompter::ExpectAllShown() {
  EXPECT_TRUE(script_.empty()) << "expected message not shown: "
                               << (script_.empty() ? "" : script_.front().prompt.toStdString());
  // Emptied after the check so that a later call, such as the destructor's, does not report the
  // same messages again.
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
    // The caller still needs an answer its box can give: OK where that is the only button, No for
    // Yes/No, otherwise Cancel, so the code under test takes the declining path where there is
    // one.
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
  }
  const ExpectedPrompt expected = script_.front();
  script_.pop_front();
  EXPECT_EQ(prompt.toStdString(), expected.prompt.toStdString());
  EXPECT_EQ(static_cast<int>(buttons), static_cast<int>(expected.buttons)) << prompt.toStdString();
  EXPECT_EQ(static_cast<int>(icon), static_cast<int>(expected.icon)) << prompt.toStdString();
  EXPECT_EQ(title.toStdString(), expected.title.toStdString()) << prompt.toStdString();
  EXPECT_TRUE(Offers(buttons, expected.answer))
      << "an answer its box does not offer: " << prompt.toStdString();
  return expected.answer;
}
