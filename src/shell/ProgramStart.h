#pragma once
// The start of the program's windows: its hooks, and the main window.
//
// How windows reach each other: a window constructs the windows it opens
// itself, from above (a dialog of its own library or of a lower one, shown
// with ShowModal). A hook (AppHooks) is only for a lower library that must call
// up: the stack readers asking for a Topic, the Topic procedures telling the
// main window and opening the Topic dialog, ui opening help. InstallHooks is
// the one place that sets them.

#include <QIcon>
#include <QString>
#include <memory>

#include "core/AppState.h"

class frmMain;
class SingleInstance;

// The name of the program's desktop entry, icon and metadata.
inline constexpr char kDesktopId[] = "io.github.zerrow.Zerrow";

// The program's icon from the desktop's icon theme, else the built-in one.
QIcon ProgramIcon();

// Tells the desktop which entry the windows belong to (the program's name is
// their window class), and gives them the icon.
void ShowAsDesktopProgram();

// Points every hook at this run's windows: the main window, the help viewer it
// owns, and the procedures above the readers.
void InstallHooks(AppState& app, frmMain& mainWindow);

// The main window as the program starts it: built, the hooks installed, then
// loaded with the stack that `commandLine` names (none when it is empty).
std::unique_ptr<frmMain> OpenMainWindow(AppState& app, const QString& commandLine = QString());

// The program's start: the splash for app.SplashDelayMs, then the main window
// opened as above and shown. `mainWindow` holds it from then on; it must
// outlive the wait, as the event loop runs meanwhile.
void StartProgram(AppState& app, const QString& commandLine, std::unique_ptr<frmMain>& mainWindow);

// Stacks that later starts hand to `instance` open in the main window as the
// command-line stack does, one after the other, each bringing the window to
// the front. They wait while the main window is not up yet or a modal window
// is open over it.
void AcceptHandedStacks(SingleInstance& instance, std::unique_ptr<frmMain>& mainWindow);

// Brings the main window to the front: shown, not minimised, active.
void RaiseMainWindow(frmMain& mainWindow);
