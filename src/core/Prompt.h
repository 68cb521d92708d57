#pragma once
// Questions and messages shown by code that knows nothing of windows. The ui
// folder provides the real message box; tests provide a scripted one.

#include <QString>

class QDialog;

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry };

inline const QString kProgramTitle = QStringLiteral("Zerrow 5.50");
inline const QString kErrorTitle = QStringLiteral("Zerrow 5.50 Error");

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                        const QString& title) = 0;
};

// Runs a modal dialog to its end and returns its result code. The program's
// runner calls exec(); a test's runner acts on the dialog and closes it.
class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  virtual int Run(QDialog& dialog) = 0;
};
