#pragma once
// The whole program in this test process, started as main() starts it: the
// splash, then the main window with every hook installed, loaded with the
// command line. Only the seams differ: messages go to the test's script,
// modal dialogs to the test's actions, sounds are decoded but not played.
// A message or dialog the script does not expect fails the test.
//
// The helpers find everything by its objectName, as a user finds it by its
// caption: a menu item or toolbar button of the main window, a control of a
// dialog, a study window.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/Roles.h"
#include "platform/Sound.h"
#include "support/TestApp.h"

class QDialog;
class frmMain;
class frmStepper;
class HelpKey;

// Decodes each sound with the program's reader, as the player would before
// playing it, and keeps what it was asked and whether the sound decoded.
class DecodingSound : public SoundPlayer {
 public:
  void Play(const QString& path) override;
  std::vector<QString> played;
  int decoded = 0;
};

class ProgramSession {
 public:
  ProgramSession();
  ~ProgramSession();

  // Starts the program and waits until its main window is up.
  void Start(const QString& commandLine = QString());
  bool Running() const { return main_ != nullptr; }
  frmMain& Main() const { return *main_; }
  // A copy of the example stacks with their sounds and pictures; returns the folder.
  QString CopyExamples(const QString& folder = QStringLiteral("examples"));

  // What the user picks in the main window: a menu item or a toolbar button.
  void Choose(const QString& name);
  // The next dialog that opens is `name`; `action` works it and closes it.
  void ExpectDialog(const QString& name, std::function<void(QDialog&)> action);
  void ExpectMessage(const QString& prompt, MsgButtons buttons, MsgIcon icon, MsgResult answer,
                     const QString& title = kProgramTitle);

  // Starts a study run from the toolbar, the timer dialog left as it is or
  // set by `timer`; returns the study window that opened (null: none did).
  frmStepper* Study(StudyKind mode, std::function<void(QDialog&)> timer = {});
  // Answers the card on display the way the mode asks: Next, a typed answer
  // or a choice. False once the run has asked to restart.
  bool Answer(frmStepper& window);
  // Works through every card to the restart question and answers No.
  void StudyToTheEnd(frmStepper& window);

  // Exits through File > Exit and waits until every window is gone.
  void Exit();

  // A control of a window by objectName; null, and the test failed, when missing.
  template <typename T = QWidget>
  static T* Control(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << window.objectName().toStdString() << " has no "
                                << name.toStdString();
    return control;
  }
  static void Click(const QWidget& window, const QString& name);
  // Types into a one-line box, over what it held.
  static void Type(const QWidget& window, const QString& name, const QString& text);
  // Types into a card text box, over what it held.
  static void Write(const QWidget& window, const QString& name, const QString& text);

  TestApp t;
  DecodingSound sound;

 private:
  std::unique_ptr<HelpKey> helpKey_;
  std::unique_ptr<frmMain> main_;
  QString previousDirectory_;
};
