#pragma once
// The Edit menu of the create and edit windows: Cut, Copy and Paste on the
// text box that has the keyboard.

#include <QObject>
#include <QPointer>

class QAction;
class QEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The Edit menu "&Edit" with "Cu&t", "&Copy" and "&Paste", acting on the text
// box that has the focus in `window`; opening it sets what is enabled.
struct EditMenu {
  QMenu* menu = nullptr;  // mnuEdit
  QAction* cut = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;
};
EditMenu AddEditMenu(QMenuBar& menuBar, QWidget& window);
// What the menu items do (the menu connects them); the box is the window's
// focus widget, or while the menu bar has the keyboard the box it took it from.
void EditMenuOpened(const EditMenu& menu, const QWidget& window);
void CutActiveText(const QWidget& window);
void CopyActiveText(const QWidget& window);
void PasteIntoActiveText(const QWidget& window);

// A one-line box drops its selection when the menu bar takes the keyboard
// (Alt, Alt+E), so Copy from a menu opened by the keyboard would find none.
// This keeps the box and its selection for the menu and gives the selection
// back when the keyboard returns to the box.
class MenuSelectionKeeper : public QObject {
 public:
  explicit MenuSelectionKeeper(QWidget& window);
  // The box the menu bar took the keyboard from, while the menu bar has it.
  QWidget* BoxUnderMenu() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QPointer<QWidget> box_;
  int anchor_ = 0;
  int cursor_ = 0;
};
