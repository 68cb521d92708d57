#include "keys/KeyProcedures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "keys/frmKeys.h"
#include "keys/frmMoreKeys.h"
#include "keys/rules/KeyRules.h"
#include "platform/Codepage.h"
#include "settings/TopicSettings.h"
#include "ui/Controls.h"

namespace {

QMenu* NewKeyMenu(AppState& app, QWidget& window, QMenuBar& menuBar, const QString& name,
                  const QString& title, const QString& itemName, Side side) {
  auto* menu = Named(new QMenu(title, &window), name);
  QAction* more = AddMenuItem(*menu, IndexedName(itemName, 0), kMoreKeysCaption);
  more->setData(0);
  QObject::connect(more, &QAction::triggered, more, [&app, side] { SendSpecialKey(app, 0, side); });
  QObject::connect(menu, &QMenu::aboutToShow, menu,
                   [&app, side] { KeyMenuHeadingClick(app, side); });
  menuBar.addMenu(menu);
  return menu;
}

// Removes every item but "More Keys...", then adds element i for each
// assignment of the side. Old items are detached at once so that a lookup by
// name never finds them, and deleted later in case one of them is running.
void FillKeyMenu(AppState& app, QMenu& menu, const QString& itemName, Side side) {
  const QString moreName = IndexedName(itemName, 0);
  for (QAction* action : menu.actions()) {
    if (action->objectName() == moreName) continue;
    menu.removeAction(action);
    if (action->parent() == &menu) {
      action->setParent(nullptr);
      action->deleteLater();
    }
  }
  const int count = std::clamp<int>(app.KeyCount, 0, kMaxKeys);
  const QChar skipSide = KeySideChar(OtherSide(side));
  const QString font = side == Side::Front ? app.FrontFontName : app.BackFontName;
  if (count < 1 || font != kDefaultFontName) return;
  for (int i = 1; i <= count; ++i) {
    const KeyAssignment& assignment = app.KeyList[static_cast<size_t>(i)];
    if (assignment.Side == skipSide) continue;
    auto* item = new QAction(&menu);
    item->setObjectName(IndexedName(itemName, i));
    item->setData(i);
    ShowKeyAssignment(*item, assignment);
    const auto index = static_cast<qint16>(i);
    QObject::connect(item, &QAction::triggered, item,
                     [&app, index, side] { SendSpecialKey(app, index, side); });
    menu.addAction(item);
  }
}

// The control that is to receive a character chosen in a modal window: the
// one that had the focus before, as the modal window gives it back on closing.
void TypeChosenCharacter(qint16 PendingKeyCode, const QPointer<QWidget>& before) {
  if (PendingKeyCode < 0) return;
  QWidget* target = before && before->isVisible() ? before.data() : nullptr;
  TypeCharacter(PendingKeyCode, target);
}

}  // namespace

void ShowKeyAssignment(QAction& target, const KeyAssignment& assignment) {
  target.setText(LiteralCaption(KeyAssignmentText(assignment)));
}

void ShowKeyAssignment(QLabel& target, const KeyAssignment& assignment) {
  target.setTextFormat(Qt::PlainText);
  target.setText(KeyAssignmentText(assignment));
}

KeyMenus CreateKeyMenus(AppState& app, QWidget& window, QMenuBar& menuBar) {
  KeyMenus menus;
  menus.front = NewKeyMenu(app, window, menuBar, QStringLiteral("mnuFKeysHead"),
                           QStringLiteral("&Front Keys"), QStringLiteral("mnuFKeys"), Side::Front);
  menus.back = NewKeyMenu(app, window, menuBar, QStringLiteral("mnuBKeysHead"),
                          QStringLiteral("&Back Keys"), QStringLiteral("mnuBKeys"), Side::Back);
  return menus;
}

void LoadKeyMenus(AppState& app, KeyMenus& menus) {
  if (menus.front) FillKeyMenu(app, *menus.front, QStringLiteral("mnuFKeys"), Side::Front);
  if (menus.back) FillKeyMenu(app, *menus.back, QStringLiteral("mnuBKeys"), Side::Back);
}

void EnableKeyHeadings(const KeyMenus& menus, bool front, bool back) {
  if (menus.front) menus.front->menuAction()->setEnabled(front);
  if (menus.back) menus.back->menuAction()->setEnabled(back);
}

void SendSpecialKey(AppState& app, qint16 index, Side side) {
  const QPointer<QWidget> before = QApplication::focusWidget();
  qint16 PendingKeyCode = 0;
  if (index > 0 && index <= kMaxKeys) {
    PendingKeyCode =
        static_cast<qint16>(codepage::CharCode(app.KeyList[static_cast<size_t>(index)].Character));
  } else if (index == 0) {
    PendingKeyCode = ShowCharacterChart(app, side, before);
  } else {
    return;
  }
  TypeChosenCharacter(PendingKeyCode, before);
}

void KeyMenuHeadingClick(AppState& app, Side side) {
  const QString& font = side == Side::Back ? app.BackFontName : app.FrontFontName;
  if (font == kDefaultFontName || app.KeyCount < 1) return;
  const QPointer<QWidget> before = QApplication::focusWidget();
  TypeChosenCharacter(ShowKeysWindow(app, side, before), before);
  // The heading's menu still opens once this returns, and would keep the
  // keyboard (and the menu bar its keyboard mode): the Keys window was this
  // heading's answer, so close the menu and give the box its keyboard back.
  QTimer::singleShot(0, [before] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && (menu->objectName() == QLatin1String("mnuFKeysHead") ||
                 menu->objectName() == QLatin1String("mnuBKeysHead")))
      menu->close();
    if (!before || !before->isVisible()) return;
    before->window()->activateWindow();
    before->setFocus(Qt::OtherFocusReason);
  });
}

void TypeCharacter(int code, QWidget* target) {
  if (code < 0 || code > 255) return;
  QPointer<QWidget> widget = target ? target : QApplication::focusWidget();
  if (!widget) return;
  // The control keys among the codes act as their keys do (Enter, Tab...).
  int key = Qt::Key_unknown;
  switch (code) {
    case 8: key = Qt::Key_Backspace; break;
    case 9: key = Qt::Key_Tab; break;
    case 13: key = Qt::Key_Return; break;
    case 27: key = Qt::Key_Escape; break;
    default: break;
  }
  const QString text(codepage::CodeChar(code));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  if (!widget) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}
