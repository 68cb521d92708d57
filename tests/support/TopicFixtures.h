#pragma once
// Settings files with Topics, and adding a Topic through its dialogs, shared
// by the tests of the Topic list, the Topic dialog and the main window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <utility>
#include <vector>

#include "support/Controls.h"
#include "support/KeyWindows.h"
#include "support/TestApp.h"

// Topics 0 to 4, each with a section of its own; Spanish has one assignment.
inline const QByteArray kFiveTopics =
    "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n1=Spanish\r\n2=Art\r\n3=French\r\n4=Verbs\r\n"
    "[General]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
    "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n"
    "[Spanish]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 12\r\nBACKFONT=Times\r\nBACKSIZE= 10.5\r\n"
    "KEYS=13Ea\r\n"
    "[Art]\r\nFRONTFONT=Courier\r\nFRONTSIZE= 9\r\nBACKFONT=Courier\r\nBACKSIZE= 9\r\n"
    "[French]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 8\r\nBACKFONT=Arial\r\nBACKSIZE= 8\r\n"
    "[Verbs]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 14\r\nBACKFONT=Arial\r\nBACKSIZE= 14\r\n";

// What a user does in the three dialogs that add a Topic: the Topic dialog,
// the font dialog in its font role, then the key assignment dialog, which
// asks whether to add the Topic.
struct AddTopicAnswers {
  QString name;       // typed over the proposed name; empty: the proposal is taken
  QString frontFont;  // chosen in the font dialog; empty: left as it is
  QString frontSize;  // typed into the front size box; empty: left as it is
  bool fontsOk = true;
  std::vector<std::pair<int, QString>> keys;  // candidate codes with their combinations
  MsgResult addToFile = MsgResult::Yes;
};

// Queues the three dialogs and the closing question about `topic`, the name
// that ends up in the box; the caller then starts the chain (Add Topic, or
// loading a stack of an unknown Topic).
inline void ExpectAddTopicChain(TestApp& t, const QString& topic, const AddTopicAnswers& answers) {
  t.modal.Expect(QStringLiteral("frmConfig"), [answers](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Topic"));
    auto* box = Find<QLineEdit>(d, QStringLiteral("txtTopic"));
    if (!answers.name.isEmpty()) {
      box->clear();
      QTest::keyClicks(box, answers.name);
    }
    QTest::keyClick(box, Qt::Key_Return);  // Continue is the default button
  });
  t.modal.Expect(QStringLiteral("frmPrint"), [answers](QDialog& d) {
    if (!answers.frontFont.isEmpty()) {
      auto* list = Find<QComboBox>(d, QStringLiteral("cboFrontFont"));
      const int index = list->findText(answers.frontFont);
      ASSERT_GE(index, 0) << answers.frontFont.toStdString();
      list->setCurrentIndex(index);
      emit list->activated(index);
    }
    if (!answers.frontSize.isEmpty()) {
      auto* size = Find<QLineEdit>(d, QStringLiteral("txtFSize"));
      size->setFocus();
      size->selectAll();
      QTest::keyClick(size, Qt::Key_Delete);
      QTest::keyClicks(size, answers.frontSize);
      QTest::keyClick(size, Qt::Key_Tab);
    }
    Find<QAbstractButton>(d, answers.fontsOk ? QStringLiteral("cmdOK") : QStringLiteral("cmdCanc"))
        ->click();
  });
  t.modal.Expect(QStringLiteral("frmAddKey"), [&t, topic, answers](QDialog& d) {
    for (const auto& [code, combination] : answers.keys) {
      ClickCandidate(d, code);
      auto* box = Find<QComboBox>(d, QStringLiteral("cboControlKey"));
      const int index = box->findText(combination);
      ASSERT_GE(index, 0) << combination.toStdString();
      box->setCurrentIndex(index);
      emit box->activated(index);
      Find<QAbstractButton>(d, QStringLiteral("cmdAction"))->click();
    }
    t.prompts.Expect(QStringLiteral("Add %1 and keys to File?").arg(topic), MsgButtons::YesNo,
                     MsgIcon::None, answers.addToFile);
    Find<QAbstractButton>(d, QStringLiteral("cmdDone"))->click();
  });
}
