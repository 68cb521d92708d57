#pragma once
// Helpers of the create, edit and find window tests: typing into the card
// boxes, and the stack file dialog scripted to save or to be cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "AuthoringTestSupport.h"
#include "authoring/CardListWidgets.h"
#include "authoring/CardPanels.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "filedialog/frmLoad.h"
#include "support/Controls.h"
#include "support/TestApp.h"
#include "ui/Window.h"

inline const QString kOverwrite =
    QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)");

// Puts the focus into a box of `window` and types `text` key by key at its end.
inline void TypeInto(QWidget& window, const QString& box, const QString& text) {
  auto* widget = Find<QWidget>(window, box);
  ASSERT_NE(widget, nullptr);
  widget->setFocus(Qt::TabFocusReason);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) plain->moveCursor(QTextCursor::End);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) line->end(false);
  QTest::keyClicks(widget, text);
}

inline QString CardText(const QWidget& window, const QString& box) {
  auto* text = Find<CardTextEdit>(window, box);
  return text ? text->CardText() : QString();
}

// The stack file dialog saves under `name` in the test's directory; a file of
// that name already there is overwritten (the question answered OK). In the
// role for a new stack the description dialog follows with `description`.
inline void ExpectSaveAs(TestApp& t, const QString& name, bool overwrite = false,
                         const QString& description = QStringLiteral("Words")) {
  t.app.StackFileName = t.dir.path();
  t.modal.Expect("frmLoad", [&t, name, overwrite, description](QDialog& dialog) {
    auto& load = static_cast<frmLoad&>(dialog);
    const bool newStack = load.Mode() == FileDialogRole::SaveNew;
    if (newStack) {
      t.modal.Expect("frmDesc", [description](QDialog& desc) {
        Find<QLineEdit>(desc, "txtDesc")->setText(description);
        QTest::mouseClick(Find<QWidget>(desc, "cmdOK"), Qt::LeftButton);
      });
    }
    if (overwrite)
      t.prompts.Expect(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
    Find<QLineEdit>(load, "txtActFile")->setText(name);
    load.cmdOK_Click();
  });
}

// The stack file dialog is cancelled.
inline void ExpectSaveCancelled(TestApp& t) {
  t.app.StackFileName = t.dir.path();
  t.modal.Expect("frmLoad",
                 [](QDialog& dialog) { static_cast<frmLoad&>(dialog).cmdCancel_Click(); });
}

// The test's directory's file as lines without their CR LF ends.
inline QStringList FileLines(const TestApp& t, const QString& name) {
  QStringList lines = QString::fromLatin1(TestApp::ReadBytes(t.Path(name))).split("\r\n");
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

inline const QString kCloseQuestion =
    QStringLiteral("Changes will not be saved to disk.\nDo you wish to save changes?");

// An edit window (with its find window) over the current stack; a window
// still open at the end is left without saving.
class EditWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (window && window->isVisible()) {
      t.prompts.Expect(kCloseQuestion, MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No);
      window->close();
    }
    window.reset();
    RestoreNormalCursor();
  }
  frmEdit& Open() {
    window = std::make_unique<frmEdit>(t.app, finder);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  // The captions of a column of the list, top row first.
  QStringList Column(int column) const {
    QStringList captions;
    for (int row = 0; row < authoring::kListRows; ++row)
      captions << Caption(*window, QStringLiteral("lblCol%1(%2)").arg(column).arg(row));
    return captions;
  }

  TestApp t;
  std::unique_ptr<frmFind> finder;
  std::unique_ptr<frmEdit> window;
};

// The Edit menu opened by the keyboard (Alt+E, then C or T) copies and cuts
// the selection of each of `boxes`, a one-line box as well as a card text.
inline void ExpectKeyboardEditMenuCopiesAndCuts(QWidget& window, const QStringList& boxes) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const QString& name : boxes) {
    SCOPED_TRACE(name.toStdString());
    auto* widget = Find<QWidget>(window, name);
    ASSERT_NE(widget, nullptr);
    auto* line = qobject_cast<QLineEdit*>(widget);
    auto* text = qobject_cast<CardTextEdit*>(widget);
    const auto setText = [&](const QString& value) {
      if (line != nullptr) {
        line->setText(value);
        line->setSelection(0, 4);
      } else {
        text->SetCardText(value);
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
      }
    };
    const auto shown = [&] { return line != nullptr ? line->text() : text->CardText(); };
    const auto choose = [&](Qt::Key key) {
      QApplication::clipboard()->setText(QStringLiteral("old"));
      QTest::keyClick(widget, Qt::Key_E, Qt::AltModifier);
      auto* menu = Find<QMenu>(window, "mnuEdit");
      ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
      QTest::keyClick(menu, key);
      ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
      // The test platform gives the window back its activation only when asked.
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    widget->setFocus(Qt::TabFocusReason);
    setText(QStringLiteral("miau.wav"));
    choose(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "miau") << "Copy";
    EXPECT_EQ(shown(), "miau.wav");
    setText(QStringLiteral("miau.wav"));
    choose(Qt::Key_T);
    EXPECT_EQ(QApplication::clipboard()->text(), "miau") << "Cut";
    EXPECT_EQ(shown(), ".wav");
    EXPECT_EQ(QApplication::focusWidget(), widget) << "the box has the keyboard again";
    setText(QString());
  }
}
