// Zerrow: the splash, then the main window; the arguments name a stack file.
// A start while the program runs hands the stack to it and ends.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <memory>

#include "core/AppState.h"
#include "platform/Profile.h"
#include "platform/Sound.h"
#include "shell/CommandLine.h"
#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "ui/HelpKey.h"
#include "ui/Window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationVersion(QStringLiteral("5.50"));
  ShowAsDesktopProgram();
  // Study windows stay open beside the main window; closing the main window
  // ends the program by itself.
  QApplication::setQuitOnLastWindowClosed(false);

  const QString commandLine = CommandLineText(QApplication::arguments());
  const QString settingsPath = Profile::DefaultPath();
  // Before anything reads or writes the settings file.
  SingleInstance instance(SingleInstance::SocketPathFor(settingsPath));
  if (instance.Start(AbsoluteCommandLine(commandLine, QDir::currentPath())) ==
      SingleInstance::Outcome::HandedOver)
    return 0;

  Profile settings(settingsPath);
  MessageBoxPrompter prompts;
  ExecModalRunner modal;
  PulseSoundPlayer sound;

  AppState app;
  app.Settings = &settings;
  app.Prompts = &prompts;
  app.Modal = &modal;
  app.Sound = &sound;
  // F1 opens the help of whichever window is active.
  HelpKey helpKey(app);

  std::unique_ptr<frmMain> mainWindow;
  StartProgram(app, commandLine, mainWindow);
  AcceptHandedStacks(instance, mainWindow);

  const int result = QApplication::exec();
  mainWindow.reset();
  return result;
}
