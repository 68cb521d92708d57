#pragma once
// Window support shared by every window.

#include <QCursor>
#include <QPalette>
#include <QWidget>

#include "core/AppState.h"

class QDialog;
class QMessageBox;

// What is made active when a modal dialog closes: the window that opened it
// (its parent's window, else the active one), or nothing when the caller
// goes on to activate a window itself, as a Run command's OK opens a study
// window: the opener would otherwise be made active and inactive again on
// the way, which costs every one of its widgets two events.
enum class AfterDialog { ActivateOpener, CallerActivates };

// Shows a dialog modally through the state's modal runner (exec() in the
// program, a script in tests). Returns QDialog::Accepted or Rejected.
int ShowModal(AppState& app, QDialog& dialog, AfterDialog after = AfterDialog::ActivateOpener);

// Makes a window active again after a dialog or message closed, if it is on screen.
void GiveActivationBack(QWidget* window);

// The program's prompter: a QMessageBox with the given title, icon and
// buttons, over the window that asked, which is active again once it closes.
class MessageBoxPrompter : public Prompter {
 public:
  MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                const QString& title) override;
};

// The box MessageBoxPrompter shows, built but not shown: plain text, the
// first button the default, at least as wide as its whole title. Esc (and the
// close box) give the answer that does nothing: Cancel, or OK alone; a Yes/No
// question has none, so there they do nothing and only Yes or No answers.
QMessageBox* NewMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                           const QString& title, QWidget* parent = nullptr);
// The answer a closed box gave; closing it without a button counts as Esc
// (No for a Yes/No question that never was answered, as when the program ends).
MsgResult MessageBoxAnswer(const QMessageBox& box, MsgButtons buttons);
// The width a window needs for the window manager to show `title` whole
// beside its title bar buttons.
int TitleBarWidth(const QString& title);

// The program's modal runner: QDialog::exec().
class ExecModalRunner : public ModalRunner {
 public:
  int Run(QDialog& dialog) override;
};

// The busy pointer for the lifetime of the object, balanced on every path.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
// The busy pointer until the next RestoreNormalCursor (a dialog closing; its
// opener restores the normal pointer).
void ShowBusyCursor();
// Drops every busy pointer still set (the main window's activation does this).
void RestoreNormalCursor();

// left = (screen width - window width) \ divisor, top likewise (integer division);
// 2 centres, the main window uses 8.
void PlaceOnScreen(QWidget& window, int divisor = 2);

// 1440 twips to the logical inch of the screen.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Reads Base, Text, Highlight, HighlightedText into ColorWindow .. ColorHighlightText.
void ReadSystemColours(AppState& app, const QPalette& palette);
// A palette whose Base/Text/Highlight/HighlightedText are the state's colours.
QPalette SelectedRowPalette(const AppState& app, QPalette base);

// Opens help at a context number (0: how to use help) through app.Hooks.ShowHelp.
void ShowHelp(AppState& app, int context);
