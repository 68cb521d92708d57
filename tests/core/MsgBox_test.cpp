// Messages asked where no prompter is installed (a procedure run without
// windows): each gets the answer that does nothing, never a silent Yes.

#include <gtest/gtest.h>

#include "core/AppState.h"

TEST(MsgBoxWithoutPrompter, GivesTheAnswerThatDoesNothing) {
  const struct {
    MsgButtons buttons;
    MsgResult answer;
  } cases[] = {
      {MsgButtons::OK, MsgResult::OK},
      {MsgButtons::OKCancel, MsgResult::Cancel},
      {MsgButtons::YesNo, MsgResult::No},
      // No would mean "go on without saving" to a question with Cancel.
      {MsgButtons::YesNoCancel, MsgResult::Cancel},
      {MsgButtons::RetryCancel, MsgResult::Cancel},
  };
  AppState app;
  ASSERT_EQ(app.Prompts, nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(MsgBox(app, QStringLiteral("Replace the file?"), c.buttons, MsgIcon::Question),
              c.answer)
        << static_cast<int>(c.buttons);
  }
}
