#pragma once
// Window support shared by every window.

#include <QCursor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "core/AppState.h"

class QDialog;
class QMessageBox;

// Shows a dialog modally through the state's modal runner (exec() in the
// program, a script in tests). Returns QDialog::Accepted or Rejected.
int ShowModal(AppState& app, QDialog& dialog);

// The program's prompter: a QMessageBox with the given title, icon and buttons.
class MessageBoxPrompter : public Prompter {
 public:
  MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                const QString& title) override;
};

// The box MessageBoxPrompter shows, built but not shown: plain text, the
// first button the default, Esc the answer that does nothing.
QMessageBox* NewMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                           const QString& title, QWidget* parent = nullptr);
// The answer a closed box gave; closing it without a button counts as Esc.
MsgResult MessageBoxAnswer(const QMessageBox& box, MsgButtons buttons);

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

// The font of a card text: the named font at `points`. A font the system lacks
// becomes the default sans font, its size scaled so that the Topics' default
// of 8.25 points reads as the system's default size.
QFont CardFont(const QString& name, float points);

// Opens help at a context number (0: how to use help) through app.Hooks.ShowHelp.
void ShowHelp(AppState& app, int context);
