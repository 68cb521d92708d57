#pragma once
// Working the key windows as a user does, inside a modal script's action:
// clicking a row of an assignment list or a cell of the character chart.

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "keys/frmKeys.h"
#include "keys/frmMoreKeys.h"
#include "support/Controls.h"

// A left click in the middle of a control.
inline void ClickOn(const QObject& window, const QString& name) {
  if (auto* control = Find<QWidget>(window, name)) QTest::mouseClick(control, Qt::LeftButton);
}

inline void DoubleClickOn(const QObject& window, const QString& name) {
  if (auto* control = Find<QWidget>(window, name)) QTest::mouseDClick(control, Qt::LeftButton);
}

// In the key assignment dialog: the candidate of `code`, clicked in its list.
inline void ClickCandidate(const QObject& dialog, int code) {
  auto* list = Find<QListWidget>(dialog, QStringLiteral("lstAddKey"));
  if (list == nullptr) return;
  list->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->data(Qt::UserRole).toInt() != code) continue;
    list->scrollToItem(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(i)).center());
    return;
  }
  ADD_FAILURE() << "no candidate " << code;
}

// Row `row` of a list of assignments (its character label).
inline void ClickRow(const QObject& window, int row) {
  ClickOn(window, QStringLiteral("lblCol1(%1)").arg(row));
}

// In the chart: the page of `code`, then its cell.
inline void ClickCode(const QObject& chart, int code) {
  if (auto* bar = Find<QScrollBar>(chart, QStringLiteral("hsbBar"))) bar->setValue(code / 32);
  ClickOn(chart, QStringLiteral("lblKey(%1)").arg(code % 32));
}

// The chart's Send Key for `code`.
inline void SendCode(QDialog& chart, int code) {
  ClickCode(chart, code);
  ClickOn(chart, QStringLiteral("cmdSend"));
}
