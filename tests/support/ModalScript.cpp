/*
 * Expected dialogs wait in a first-in, first-out queue: Expect appends an entry, Run takes the
 * front one and lets its action work the shown dialog, and entries still queued at destruction
 * fail the test.
 */
#include "support/ModalScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

ModalScript::~ModalScript() { ExpectAllShown(); }

void ModalScript::ExpectAllShown() {
  EXPECT_TRUE(script_.empty()) << "expected dialog not shown: "
                               << (script_.empty() ? "" : script_.front().first.toStdString());
  script_.clear();
}

void ModalScript::Expect(const QString& objectName, Action action) {
  script_.emplace_back(objectName, std::move(action));
}

int ModalScript::Run(QDialog& dialog) {
  ++shown_;
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString();
    dialog.reject();
    return QDialog::Rejected;
  }
  // The entry leaves the queue before its action runs, so a dialog opened from inside that action
  // is matched against the next entry.
  auto [name, action] = std::move(script_.front());
  script_.pop_front();
  EXPECT_EQ(dialog.objectName().toStdString(), name.toStdString());
  // Shown like a real modal dialog so that focus and visibility behave.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  QApplication::processEvents();
  if (action) action(dialog);
  QApplication::processEvents();
  if (dialog.isVisible()) {
    ADD_FAILURE() << "dialog left open by the test: " << dialog.objectName().toStdString();
    dialog.reject();
  }
  return dialog.result();
}
