#pragma once
// The start of the program's windows: its hooks, and the main window.
//
// How windows reach each other: a window constructs the windows it opens
// itself, from above (a dialog of its own library or of a lower one, shown
// with ShowModal). A hook (AppHooks) is only for a lower library that must call
// up: the stack readers asking for a Topic, the Topic procedures telling the
// main window and opening the Topic dialog, ui opening help. InstallHooks is
// the one place that sets them.

#include <QString>
#include <memory>

#include "core/AppState.h"

class frmMain;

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
