// Stacks in other scripts, made as a learner makes them: the card texts come
// through an input method's commit strings, as a Polish, Greek, Russian,
// Arabic or Japanese keyboard layout sends them. The stack is saved, read
// again through the file dialog and studied in every mode, the Speller
// answered through the input method too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <array>

#include "ProgramSession.h"
#include "platform/Codepage.h"
#include "study/frmStepper.h"

namespace {

// Runs one long scenario per row of the stack table, each in a program session of its own. Card
// texts go in through synthetic input method events, come back as the saved file's bytes, then as
// the loaded record, and last as captions and typed answers in the study windows. The same table
// row is the expected value at each of these points, so a script damaged on the way shows up at
// the first stage that lost it. Cards are numbered from 1 while the arrays here start at 0; Back
// and the kFronts lookups take off the one.
struct ScriptStack {
  const char* file;
  const char* description;
  std::array<const char*, 4> backs;  // the fronts are "one" .. "four"
};

// The backs and descriptions are UTF-8 bytes and have to be read with QString::fromUtf8. The file
// names are plain ASCII, which is why QLatin1String is enough for them.
const ScriptStack kStacks[] = {
    {"polish.zrc", "Słówka", {"jeden", "dwa źdźbła", "trzy łąki", "cztery żółte"}},
    {"greek.zrc", "Λέξεις", {"ένα", "δύο λόγοι", "τρεις ψυχές", "τέσσερα"}},
    {"russian.zrc", "Слова", {"один", "два слова", "три ёжика", "четыре"}},
    {"arabic.zrc", "كلمات", {"واحد", "اثنان 2", "ثلاثة كتب", "أربعة"}},
    {"japanese.zrc", "単語", {"一つ", "二つの言葉", "三冊の本", "四"}},
};

const char* const kFronts[] = {"one", "two", "three", "four"};

// What an input method sends when the learner finishes a word.
void Commit(QWidget& box, const QString& text) {
  // The event lives on the stack: sendEvent delivers it before it returns and does not take
  // ownership. The text is inserted at the cursor, or replaces what is selected.
  box.setFocus();
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(&box, &event);
}

void CommitInto(const QWidget& window, const QString& name, const QString& text) {
  auto* box = ProgramSession::Control<QPlainTextEdit>(window, name);
  ASSERT_NE(box, nullptr);
  box->setFocus();
  // With everything selected, the commit replaces what the box held instead of adding to it.
  box->selectAll();
  Commit(*box, text);
}

// Takes the card number as the program counts it, from 1 to 4. Card 2 of polish.zrc reads
// backs[1], "dwa źdźbła".
QString Back(const ScriptStack& stack, int card) {
  return QString::fromUtf8(stack.backs[static_cast<size_t>(card - 1)]);
}

// The Speller to its end, every answer committed right; the right count.
int SpellEveryCard(ProgramSession& s, frmStepper& window, const ScriptStack& stack) {
  // Has to be queued before the first click, because the question comes up while one of the clicks
  // in the loop is being handled.
  s.ExpectMessage(QStringLiteral("No more cards - Restart?"), MsgButtons::YesNo,
                  MsgIcon::Information, MsgResult::No);
  auto* box = ProgramSession::Control<QPlainTextEdit>(window, QStringLiteral("txtSpell"));
  // No right count can be -1, so the caller's comparison with 4 fails as well.
  if (box == nullptr) return -1;
  int right = 0;
  // Four cards take four passes, and the fifth leaves room for the draw that finds no card left.
  // The limit also keeps a run that never asks to restart from looping forever; the visibility
  // check after the loop then reports it.
  for (int card = 0; card < 5 && window.isVisible(); ++card) {
    ProgramSession::Click(window, QStringLiteral("cmdNext"));  // draws
    if (!window.isVisible()) break;
    // Asks the window which card is up instead of assuming the order in which the cards are drawn.
    Commit(*box, Back(stack, window.State().Run.CurrentCard()));
    EXPECT_EQ(box->toPlainText(), Back(stack, window.State().Run.CurrentCard()));
    ProgramSession::Click(window, QStringLiteral("cmdNext"));  // checks
    // Kept after each check, so the value from the last card answered is the one returned.
    right = window.State().Right;
  }
  EXPECT_FALSE(window.isVisible()) << "the run did not end";
  return right;
}

TEST(ScriptStacks, TypedThroughAnInputMethodSavedLoadedAndStudiedInEveryMode) {
  // The session is local to the loop body, so each stack gets a fresh program and nothing loaded
  // for one script is there for the next. A failed ASSERT here leaves the whole test, and the
  // remaining stacks are not tried.
  for (const ScriptStack& stack : kStacks) {
    SCOPED_TRACE(stack.file);
    ProgramSession s;
    s.Start();
    ASSERT_TRUE(s.Running());
    const QString path = s.t.Path(QLatin1String(stack.file));
    const QString description = QString::fromUtf8(stack.description);

    // The three dialogs are queued in the order they open, all during the one Choose of ssrNew
    // below: the cards, the file name, then the description. The capture by reference is fine
    // since the action runs before this pass of the loop ends.
    s.ExpectDialog(QStringLiteral("frmCreate"), [&stack](QDialog& create) {
      for (int card = 1; card <= 4; ++card) {
        ProgramSession::Write(create, QStringLiteral("txtFront"), QLatin1String(kFronts[card - 1]));
        CommitInto(create, QStringLiteral("txtBack"), Back(stack, card));
        ProgramSession::Click(create, QStringLiteral("cmdCont"));
      }
      ProgramSession::Click(create, QStringLiteral("cmdEnd"));
    });
    s.ExpectDialog(QStringLiteral("frmLoad"), [path](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), path);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.ExpectDialog(QStringLiteral("frmDesc"), [description](QDialog& dialog) {
      auto* box = ProgramSession::Control<QWidget>(dialog, QStringLiteral("txtDesc"));
      ASSERT_NE(box, nullptr);
      Commit(*box, description);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.Choose(QStringLiteral("ssrNew"));

    // A stack the code page cannot hold is a UTF-8 file with its mark.
    const QByteArray bytes = TestApp::ReadBytes(path);
    ASSERT_TRUE(bytes.startsWith(codepage::kUtf8Mark)) << bytes.left(40).toStdString();
    // The mark is cut off before decoding, so the decoded text starts directly with the Topic
    // line.
    qsizetype invalid = 0;
    const QString text = codepage::DecodeUtf8(bytes.mid(codepage::kUtf8MarkSize), invalid);
    EXPECT_EQ(invalid, 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("General\r\n") + description));
    // The search includes both line ends and two trailing blanks, so a back must stand alone on
    // its line. For card 1 of polish.zrc it looks for "\r\njeden  \r\n".
    for (int card = 1; card <= 4; ++card)
      EXPECT_TRUE(
          text.contains(QStringLiteral("\r\n") + Back(stack, card) + QStringLiteral("  \r\n")))
          << card;

    // Out of the list, and in again through the file dialog.
    s.Choose(QStringLiteral("mnuRemove"));
    s.ExpectDialog(QStringLiteral("frmLoad"), [path](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), path);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.Choose(QStringLiteral("mnuLoad"));
    const StackRecord& loaded = s.t.app.Stacks[static_cast<size_t>(s.t.app.CurrentStack)];
    // Stops here on a wrong count, as the loop below indexes the texts up to card 4.
    ASSERT_EQ(loaded.CardCount, 4);
    // The description is compared without its trailing blanks, the card sides just as they are
    // held, so blanks left on a side would fail.
    EXPECT_EQ(TrimRight(loaded.Description), description);
    for (int card = 1; card <= 4; ++card) {
      EXPECT_EQ(loaded.Text[static_cast<size_t>(card)][Side::Front],
                QLatin1String(kFronts[card - 1]));
      EXPECT_EQ(loaded.Text[static_cast<size_t>(card)][Side::Back], Back(stack, card));
    }

    // The Speller is left for last, with its own helper, because its answers have to be committed
    // as text.
    for (const StudyKind mode : {StudyKind::Stepper, StudyKind::Flasher, StudyKind::Chooser}) {
      SCOPED_TRACE(StudyIndex(mode));
      frmStepper* window = s.Study(mode);
      ASSERT_NE(window, nullptr);
      ProgramSession::Click(*window, QStringLiteral("cmdNext"));
      auto* top = ProgramSession::Control<QLabel>(*window, QStringLiteral("lblTop"));
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->property("caption").toString(),
                QLatin1String(kFronts[window->State().Run.CurrentCard() - 1]));
      if (mode == StudyKind::Chooser) {
        // The choices show the backs; the right one is the card's own.
        const auto& choices = window->State().Choices;
        // Only the first four choices count. If the card is at position 2, right is 2 and the
        // controls are lblChoice(2) and optChoice(2). If it is missing, find returns the end of
        // the range, right becomes 4 and the ASSERT stops before a control name is built from it.
        const auto right =
            std::find(choices.begin(), choices.begin() + 4, window->State().Run.CurrentCard()) -
            choices.begin();
        ASSERT_LT(right, 4);
        auto* choice =
            ProgramSession::Control<QLabel>(*window, QStringLiteral("lblChoice(%1)").arg(right));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->property("caption").toString(),
                  Back(stack, window->State().Run.CurrentCard()));
        // Picking the option is itself the answer, so a fresh run must now show one right.
        ProgramSession::Click(*window, QStringLiteral("optChoice(%1)").arg(right));
        EXPECT_EQ(window->State().Right, 1);
      } else {
        // The first click showed the front; this one brings up the back of the same card.
        ProgramSession::Click(*window, QStringLiteral("cmdNext"));
        auto* bottom = ProgramSession::Control<QLabel>(*window, QStringLiteral("lblBottom"));
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->property("caption").toString(),
                  Back(stack, window->State().Run.CurrentCard()));
      }
      // One card has been handled by hand, and this goes on with the same run up to the restart
      // question.
      s.StudyToTheEnd(*window);
    }
    frmStepper* speller = s.Study(StudyKind::Speller);
    ASSERT_NE(speller, nullptr);
    EXPECT_EQ(SpellEveryCard(s, *speller, stack), 4);

    // Nothing the session did changed the file.
    EXPECT_EQ(TestApp::ReadBytes(path), bytes);
    s.Exit();
  }
}

}  // namespace
