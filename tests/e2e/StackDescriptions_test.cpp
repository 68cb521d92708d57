// Two stacks loaded at once: each keeps the description of its own file,
// in the edit window's Description... and in what a save writes, whatever
// was read or previewed in between.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "ProgramSession.h"
#include "shell/frmMain.h"

namespace {

const QString kOverwrite =
    QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)");

QString TopicQuestion(const QString& topic) {
  return topic + QStringLiteral(" is not a configured Topic.  Add it?");
}

// Line 2 of a stack file, with its CR.
QString LineTwo(const QString& path) {
  return QString::fromLatin1(TestApp::ReadBytes(path).split('\n').value(1));
}

void ChooseStack(const frmMain& window, int index) {
  auto* list = ProgramSession::Control<QComboBox>(window, QStringLiteral("cboStacks"));
  ASSERT_NE(list, nullptr);
  list->setCurrentIndex(index);
  Q_EMIT list->activated(index);
}

}  // namespace

TEST(StackDescriptions, EachLoadedStackSavesItsOwnDescription) {
  ProgramSession s;
  const QString examples = s.CopyExamples();
  const QString french = examples + QStringLiteral("/french.zrc");
  const QString spanish = examples + QStringLiteral("/spanish.zrc");
  const QString frenchLine = LineTwo(french);
  const QString spanishLine = LineTwo(spanish);
  ASSERT_NE(frenchLine, spanishLine);

  s.ExpectMessage(TopicQuestion("French"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
  s.Start(french);
  ASSERT_TRUE(s.Running());

  // The second stack is read last, and the first one's header is previewed
  // before it: neither may change what the first stack holds.
  s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
    ProgramSession::Type(dialog, QStringLiteral("txtActFile"), french);
    ProgramSession::Click(dialog, QStringLiteral("cmdDesc"));
    ProgramSession::Type(dialog, QStringLiteral("txtActFile"), spanish);
    ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
  });
  s.ExpectMessage(TopicQuestion("Spanish"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
  s.Choose(QStringLiteral("mnuLoad"));

  ChooseStack(s.Main(), 0);
  s.ExpectDialog(QStringLiteral("frmEdit"), [&](QDialog& edit) {
    s.ExpectDialog(QStringLiteral("frmDesc"), [&](QDialog& description) {
      auto* box = ProgramSession::Control<QLineEdit>(description, QStringLiteral("txtDesc"));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), frenchLine.trimmed());
      ProgramSession::Click(description, QStringLiteral("cmdCanc"));
    });
    auto* mnuDesc = edit.findChild<QAction*>(QStringLiteral("mnuDesc"));
    ASSERT_NE(mnuDesc, nullptr);
    mnuDesc->trigger();

    s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), french);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.ExpectMessage(kOverwrite, MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
    ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
  });
  s.Choose(QStringLiteral("mnuEdit"));

  EXPECT_EQ(LineTwo(french), frenchLine);
  EXPECT_EQ(LineTwo(spanish), spanishLine);
  s.Exit();
}
