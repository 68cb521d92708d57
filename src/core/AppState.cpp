/*
 * Sets up the shared state with one placeholder stack and routes messages to the prompter, or
 * answers them itself when there is none.
 */
#include "core/AppState.h"

#include <QTime>

AppState::AppState()
    : Rng(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay())) {
  // One entry exists from the start, so CurrentStack's initial 0 is a valid index although
  // LastStack is -1.
  Stacks.resize(1);
  Stacks[0].SetName(QStringLiteral("None"));
}

AppState::~AppState() = default;

MsgResult MsgBox(AppState& app, const QString& prompt, MsgButtons buttons, MsgIcon icon,
                 const QString& title) {
  if (app.Prompts == nullptr) {
    // No prompter: the answer that does nothing, never a silent Yes.
    switch (buttons) {
      case MsgButtons::OK: return MsgResult::OK;
      case MsgButtons::YesNo: return MsgResult::No;
      case MsgButtons::OKCancel:
      case MsgButtons::YesNoCancel:
      case MsgButtons::RetryCancel: break;
    }
    return MsgResult::Cancel;
  }
  return app.Prompts->Ask(prompt, buttons, icon, title);
}
