/*
 * Provides Cut, Copy and Paste for whichever text box of a window is being edited, including when
 * the menu was opened from the keyboard. Each action asks ActiveBox for its target at the moment
 * it runs. Normally that is the window's focus widget; while the menu bar has the focus, it is the
 * box remembered by MenuSelectionKeeper. The keeper learns this from focus events seen
 * application-wide, so AddEditMenu installs it before building the menu.
 */
#include "authoring/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "ui/Controls.h"

namespace {

// QTextCursor returns line breaks in a selection as Unicode separators, which other programs may
// not treat as line ends, so they become line feeds for the clipboard.
QString PlainSelection(const QPlainTextEdit& box) {
  QString text = box.textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// The box the Edit menu acts on.
QWidget* ActiveBox(const QWidget& window) {
  QWidget* active = window.focusWidget();
  if (qobject_cast<QMenuBar*>(active) != nullptr) {
    if (const auto* keeper =
            window.findChild<MenuSelectionKeeper*>(QString(), Qt::FindDirectChildrenOnly))
      return keeper->BoxUnderMenu();
  }
  return active;
}

}  // namespace

// The filter sits on the application so that it sees focus changes of all boxes, including ones
// added later. The window is the parent and deletes the keeper.
MenuSelectionKeeper::MenuSelectionKeeper(QWidget& window) : QObject(&window), window_(window) {
  qApp->installEventFilter(this);
}

QWidget* MenuSelectionKeeper::BoxUnderMenu() const {
  return qobject_cast<QMenuBar*>(window_.focusWidget()) != nullptr ? box_.data() : nullptr;
}

// Observes focus changes and always returns false, so the widgets still receive their events.
bool MenuSelectionKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusOut && type != QEvent::FocusIn) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The menu bar's own events are skipped: its FocusIn follows the box's FocusOut and would
  // otherwise clear the box just remembered.
  if (widget == nullptr || widget->window() != &window_ || qobject_cast<QMenuBar*>(widget))
    return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  auto* line = qobject_cast<QLineEdit*>(widget);
  if (type == QEvent::FocusOut) {
    const bool textBox = line != nullptr || qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    box_ = reason == Qt::MenuBarFocusReason && textBox ? widget : nullptr;
    if (line == nullptr) return false;
    // An event filter runs before the widget's own handler, so the selection is still there to be
    // read.
    cursor_ = line->cursorPosition();
    // The anchor is the end of the selection opposite the cursor. Selecting positions 1 to 4
    // forwards gives cursor 4 and anchor 1, and backwards cursor 1 and anchor 4. Restoring then
    // uses a length of 3 or -3, which puts the cursor back on its original side.
    anchor_ = !line->hasSelectedText()            ? cursor_
              : cursor_ == line->selectionStart() ? line->selectionEnd()
                                                  : line->selectionStart();
    return false;
  }
  // Back from the menu bar: the selection it had, before the box sees the focus.
  if (line != nullptr && line == box_ && reason == Qt::MenuBarFocusReason && anchor_ != cursor_)
    line->setSelection(anchor_, cursor_ - anchor_);
  // Once a widget of the window has the focus again, the remembered box is out of date.
  box_ = nullptr;
  return false;
}

EditMenu AddEditMenu(QMenuBar& menuBar, QWidget& window) {
  new MenuSelectionKeeper(window);
  EditMenu edit;
  edit.menu = Named(new QMenu(QStringLiteral("&Edit"), &window), QStringLiteral("mnuEdit"));
  edit.cut = AddMenuItem(*edit.menu, QStringLiteral("mnuCut"), QStringLiteral("Cu&t"));
  edit.copy = AddMenuItem(*edit.menu, QStringLiteral("mnuCopy"), QStringLiteral("&Copy"));
  edit.paste = AddMenuItem(*edit.menu, QStringLiteral("mnuPaste"), QStringLiteral("&Paste"));
  menuBar.addMenu(edit.menu);
  // The struct is captured by value because the local variable ends with this function; the copied
  // pointers still refer to the menu's actions.
  QObject::connect(edit.menu, &QMenu::aboutToShow, &window,
                   [edit, &window] { EditMenuOpened(edit, window); });
  QObject::connect(edit.cut, &QAction::triggered, &window, [&window] { CutActiveText(window); });
  QObject::connect(edit.copy, &QAction::triggered, &window, [&window] { CopyActiveText(window); });
  QObject::connect(edit.paste, &QAction::triggered, &window,
                   [&window] { PasteIntoActiveText(window); });
  return edit;
}

// Runs each time the menu opens, so the items follow the current selection. If the focus is on
// something other than a text box, all three are disabled.
void EditMenuOpened(const EditMenu& menu, const QWidget& window) {
  QWidget* active = ActiveBox(window);
  bool isTextBox = true;
  bool selected = false;
  if (auto* line = qobject_cast<QLineEdit*>(active))
    selected = line->hasSelectedText();
  else if (auto* box = qobject_cast<QPlainTextEdit*>(active))
    selected = box->textCursor().hasSelection();
  else
    isTextBox = false;
  menu.cut->setEnabled(isTextBox && selected);
  menu.copy->setEnabled(isTextBox && selected);
  menu.paste->setEnabled(isTextBox);
}

void CutActiveText(const QWidget& window) {
  QWidget* active = ActiveBox(window);
  if (auto* line = qobject_cast<QLineEdit*>(active)) {
    if (!line->hasSelectedText()) return;
    // The clipboard is filled before the deletion, which would leave no selection to copy.
    QApplication::clipboard()->setText(line->selectedText());
    line->del();
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(active)) {
    if (!box->textCursor().hasSelection()) return;
    QApplication::clipboard()->setText(PlainSelection(*box));
    box->textCursor().removeSelectedText();
  }
}

void CopyActiveText(const QWidget& window) {
  QWidget* active = ActiveBox(window);
  // Copying nothing empties the clipboard.
  if (auto* line = qobject_cast<QLineEdit*>(active))
    QApplication::clipboard()->setText(line->selectedText());
  else if (auto* box = qobject_cast<QPlainTextEdit*>(active))
    QApplication::clipboard()->setText(PlainSelection(*box));
}

void PasteIntoActiveText(const QWidget& window) {
  QWidget* active = ActiveBox(window);
  // Through the boxes' own paste, which joins accents, replaces what the code
  // page lacks and stores line breaks as a card holds them.
  if (auto* line = qobject_cast<QLineEdit*>(active))
    line->paste();
  else if (auto* box = qobject_cast<QPlainTextEdit*>(active))
    box->paste();
}
