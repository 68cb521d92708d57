#include "shell/ProgramStart.h"

#include <QPointer>

#include "settings/Topics.h"
#include "shell/HelpViewer.h"
#include "shell/frmMain.h"
#include "shell/frmStartup.h"
#include "topics/frmConfig.h"

void InstallHooks(AppState& app, frmMain& mainWindow) {
  // The main window may go before the state does: a hook then does nothing.
  const QPointer<frmMain> window(&mainWindow);
  app.Hooks.TopicMenuChanged = [window] {
    if (window) window->RebuildTopicMenu();
  };
  app.Hooks.TopicSelected = [window](int index) {
    if (window) window->ShowTopic(index);
  };
  app.Hooks.ShowHelp = HelpViewerOf(&mainWindow);
  app.Hooks.RunTopicDialog = [&app, window] { AddTopicOfStack(app, window); };
}

std::unique_ptr<frmMain> OpenMainWindow(AppState& app, const QString& commandLine) {
  auto window = std::make_unique<frmMain>(app);
  InstallHooks(app, *window);
  window->Form_Load(commandLine);
  return window;
}

void StartProgram(AppState& app, const QString& commandLine, std::unique_ptr<frmMain>& mainWindow) {
  auto* splash = new frmStartup(app);
  splash->Start([&app, commandLine, &mainWindow, splash] {
    mainWindow = OpenMainWindow(app, commandLine);
    mainWindow->show();
    mainWindow->activateWindow();
    // The splash has done its part once the main window is up.
    splash->deleteLater();
  });
}
