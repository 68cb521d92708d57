/*
 * Builds the main window and connects it to the rest of the program. The splash's callback in
 * StartProgram fills the caller's unique_ptr through OpenMainWindow, which installs the hooks
 * before it loads a stack. AcceptHandedStacks watches that same pointer, so stacks from later
 * starts queue until the window is visible and no modal dialog is open.
 */
#include "shell/ProgramStart.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "settings/Topics.h"
#include "shell/HelpViewer.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "shell/frmStartup.h"
#include "topics/frmConfig.h"
#include "ui/ThreeDAccessible.h"

// Q_INIT_RESOURCE has to be used outside a namespace; it registers icons that a linker may
// otherwise drop from a static library.
static void InitIconResource() { Q_INIT_RESOURCE(zerrow_icons); }

QIcon ProgramIcon() {
  InitIconResource();
  QIcon builtIn;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    builtIn.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(QLatin1String(kDesktopId)));
  return QIcon::fromTheme(QLatin1String(kDesktopId), builtIn);
}

void ShowAsDesktopProgram() {
  // Also the class of every window (WM_CLASS), as the desktop entry names it.
  QCoreApplication::setApplicationName(QStringLiteral("Zerrow"));
  QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
  QApplication::setWindowIcon(ProgramIcon());
  InstallThreeDAccessibility();
}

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
  app.Hooks.RunTopicDialog = [&app, window](const QString& NewTopicName) {
    AddTopicOfStack(app, NewTopicName, window);
  };
}

std::unique_ptr<frmMain> OpenMainWindow(AppState& app, const QString& commandLine) {
  auto window = std::make_unique<frmMain>(app);
  // Loading a stack can call a hook, for example to ask for a Topic, so the hooks must be set
  // before Form_Load.
  InstallHooks(app, *window);
  window->Form_Load(commandLine);
  return window;
}

void StartProgram(AppState& app, const QString& commandLine, std::unique_ptr<frmMain>& mainWindow) {
  auto* splash = new frmStartup(app);
  // The path is copied because the callback may run after this function has returned; app and
  // mainWindow are references and must live until then. deleteLater lets the splash finish its own
  // callback before it is destroyed.
  splash->Start([&app, commandLine, &mainWindow, splash] {
    mainWindow = OpenMainWindow(app, commandLine);
    mainWindow->show();
    mainWindow->activateWindow();
    // The splash has done its part once the main window is up.
    splash->deleteLater();
  });
}

void RaiseMainWindow(frmMain& mainWindow) {
  mainWindow.show();
  // Clears the minimised bit alone, so a window that was maximised comes back maximised.
  mainWindow.setWindowState(mainWindow.windowState() & ~Qt::WindowMinimized);
  mainWindow.raise();
  mainWindow.activateWindow();
}

void AcceptHandedStacks(SingleInstance& instance, std::unique_ptr<frmMain>& mainWindow) {
  auto* waiting = new QStringList;
  auto* timer = new QTimer(&instance);
  timer->setInterval(100);
  QObject::connect(timer, &QObject::destroyed, [waiting] { delete waiting; });
  QObject::connect(timer, &QTimer::timeout, &instance, [waiting, timer, &mainWindow] {
    // Not over the splash, nor under a dialog that holds the table's state.
    if (!mainWindow || !mainWindow->isVisible() || QApplication::activeModalWidget()) return;
    const QString path = waiting->takeFirst();
    // Stopped before the stack is opened: a path that arrives during the opening then starts the
    // timer again and is not left waiting.
    if (waiting->isEmpty()) timer->stop();
    RaiseMainWindow(*mainWindow);
    if (!path.isEmpty()) mainWindow->OpenHandedStack(path);
  });
  QObject::connect(&instance, &SingleInstance::StackReceived, timer,
                   [waiting, timer](const QString& path) {
                     waiting->append(path);
                     if (!timer->isActive()) timer->start();
                   });
}
