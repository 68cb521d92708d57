// Zerrow: the splash, then the main window; the arguments name a stack file.

#include <QApplication>
#include <memory>

#include "core/AppState.h"
#include "platform/Profile.h"
#include "platform/Sound.h"
#include "shell/CommandLine.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "ui/HelpKey.h"
#include "ui/Window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("Zerrow"));
  application.setApplicationVersion(QStringLiteral("5.50"));
  // Study windows stay open beside the main window; closing the main window
  // ends the program by itself.
  QApplication::setQuitOnLastWindowClosed(false);

  Profile settings(Profile::DefaultPath());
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

  const QString commandLine = CommandLineText(QApplication::arguments());

  std::unique_ptr<frmMain> mainWindow;
  StartProgram(app, commandLine, mainWindow);

  const int result = QApplication::exec();
  mainWindow.reset();
  return result;
}
