// A whole session with the program, window by window, as a user goes through
// it: start, load, study in every mode, open and close every window, exit.
// Under the sanitizer build (make test-asan) the session runs with
// AddressSanitizer, UndefinedBehaviorSanitizer and leak detection, and any
// report ends the test program and fails the test.
//
// Each window is a step: Choose the menu item or button that opens it,
// ExpectDialog with what the user does in it (the action must close it), and
// check what it left behind.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "ProgramSession.h"
#include "authoring/frmEdit.h"
#include "filedialog/frmLoad.h"
#include "print/PrinterOutput.h"
#include "shell/HelpViewer.h"
#include "shell/frmMain.h"
#include "study/frmStepper.h"
#include "support/KeyWindows.h"
#include "ui/CardTextBox.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// Two long tests drive one running program each, through its menus, buttons and dialogs. Every
// step queues the dialogs and messages it will cause, in the order they appear, and only then
// makes the choice that opens them; afterwards it compares the stack list, files or application
// state with what the user should see. The scopes in the first test are not independent: the
// stacks, Topics and files left by one are the starting point of the next, so moving or dropping a
// step changes what later ones must expect. The stack list read here holds the single entry "None"
// when no stack is loaded.
QStringList StackNames(const frmMain& window) {
  QStringList names;
  if (auto* list = ProgramSession::Control<QComboBox>(window, QStringLiteral("cboStacks")))
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
  return names;
}

// Help viewers on screen; each check closes them again.
int CloseHelpViewers() {
  int shown = 0;
  // topLevelWidgets returns a list of its own, so closing windows while going through it does not
  // disturb the loop.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Only visible viewers count; one that was closed earlier but still exists would otherwise be
    // counted again.
    if (qobject_cast<HelpViewer*>(window) && window->isVisible()) {
      ++shown;
      window->close();
    }
  }
  // Lets events posted by the closing be handled before the next step opens something.
  QApplication::processEvents();
  return shown;
}

// The text has to match the program's message to the letter, the two blanks before "Add it?"
// included.
QString TopicQuestion(const QString& topic) {
  return topic + QStringLiteral(" is not a configured Topic.  Add it?");
}

}  // namespace

TEST(WholeProgram, ScriptedSession) {
  ProgramSession s;
  const QString examples = s.CopyExamples();

  {
    SCOPED_TRACE("start with a stack on the command line, on a first start");
    // Yes would open the Topic dialog; No keeps the stack in General.
    s.ExpectMessage(TopicQuestion("French"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
    // The Topic question comes up inside Start, so its answer has to be queued before the call.
    s.Start(examples + QStringLiteral("/french.zrc"));
    ASSERT_TRUE(s.Running());
    EXPECT_EQ(StackNames(s.Main()), QStringList{"French"});
    // On a first start there was no profile yet; by now the program must have written one.
    EXPECT_TRUE(QFile::exists(s.t.profile->Path()));
  }

  {
    SCOPED_TRACE("study in every mode, each run to its end");
    // The Flasher is left out because it needs a flash time set in the timer dialog; these three
    // take the dialog as it stands.
    for (StudyKind mode : {StudyKind::Stepper, StudyKind::Speller, StudyKind::Chooser}) {
      frmStepper* window = s.Study(mode);
      ASSERT_NE(window, nullptr);
      s.StudyToTheEnd(*window);
    }
    // The Flasher with a flash time: the word goes once the timer fires.
    frmStepper* flasher = s.Study(StudyKind::Flasher, [](QDialog& timer) {
      ProgramSession::Click(timer, QStringLiteral("o250msecs"));
    });
    ASSERT_NE(flasher, nullptr);
    // Puts the first card on display. False would mean the run had already asked to restart, with
    // no word left to watch.
    ASSERT_TRUE(s.Answer(*flasher));
    auto* word = ProgramSession::Control<CardLabel>(*flasher, QStringLiteral("lblTop"));
    ASSERT_NE(word, nullptr);
    // Checked before the wait, since an empty caption here would let the wait succeed without a
    // word ever having been shown.
    EXPECT_FALSE(word->caption().isEmpty());
    // qWaitFor keeps the event loop running, which the flash timer needs in order to fire, and
    // returns as soon as the word is gone. The 5000 ms are only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([word] { return word->caption().isEmpty(); }, 5000));
    s.StudyToTheEnd(*flasher);
    // Every card's sound went through the decoder.
    EXPECT_GT(s.sound.decoded, 0);
    // Equal counts mean that not one of the sounds asked for failed to decode.
    EXPECT_EQ(s.sound.decoded, static_cast<int>(s.sound.played.size()));
  }

  {
    SCOPED_TRACE("help from the main window, a study window and a dialog");
    // Each pass closes its viewer, so the count for the next item starts from zero again.
    for (const char* item : {"mnuUsing", "mnuHlp_Index", "mnuMMHelp"}) {
      s.Choose(QLatin1String(item));
      EXPECT_EQ(CloseHelpViewers(), 1) << item;
    }
    frmStepper* window = s.Study(StudyKind::Speller);
    ASSERT_NE(window, nullptr);
    // Choose works on the main window only, so an action of another window is looked up and
    // triggered directly.
    auto* help = window->findChild<QAction*>(QStringLiteral("mnuHelp"));
    ASSERT_NE(help, nullptr);
    help->trigger();
    EXPECT_EQ(CloseHelpViewers(), 1);
    // Quits in mid-run. No restart question is queued, so one appearing here would fail the test.
    ProgramSession::Click(*window, QStringLiteral("cmdQuit"));
    EXPECT_FALSE(window->isVisible());
    // Help beside the timer dialog, which is then cancelled: no study run.
    s.ExpectDialog(QStringLiteral("frmTime"), [](QDialog& timer) {
      auto* timerHelp = timer.findChild<QAction*>(QStringLiteral("mnuHelp"));
      ASSERT_NE(timerHelp, nullptr);
      timerHelp->trigger();
      EXPECT_EQ(CloseHelpViewers(), 1);
      ProgramSession::Click(timer, QStringLiteral("cmdCanc"));
    });
    s.Choose(QStringLiteral("ssrAction(1)"));
  }

  {
    SCOPED_TRACE("the about box and its overview");
    s.ExpectDialog(QStringLiteral("frmAboutBox"), [](QDialog& about) {
      // The viewer has to open while the about box is still up, so it is counted and closed inside
      // the action, before OK.
      ProgramSession::Click(about, QStringLiteral("cmdOverview"));
      EXPECT_EQ(CloseHelpViewers(), 1);
      ProgramSession::Click(about, QStringLiteral("cmdOK"));
    });
    s.Choose(QStringLiteral("mnuAbout"));
  }

  {
    SCOPED_TRACE("load a second stack through the file dialog, its description first");
    s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), examples + "/spanish.zrc");
      // Showing the description makes the dialog taller, which is the sign the next line looks
      // for. The cast relies on the queued name: the dialog called frmLoad is of class frmLoad.
      ProgramSession::Click(dialog, QStringLiteral("cmdDesc"));
      EXPECT_TRUE(static_cast<frmLoad&>(dialog).IsTall());
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    // Queued after the dialog because the question follows its OK; both belong to the one mnuLoad
    // choice.
    s.ExpectMessage(TopicQuestion("Spanish"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
    s.Choose(QStringLiteral("mnuLoad"));
    // The list is in loading order, with a newly loaded stack at the end.
    EXPECT_EQ(StackNames(s.Main()), (QStringList{"French", "Spanish"}));
    frmStepper* window = s.Study(StudyKind::Chooser);
    ASSERT_NE(window, nullptr);
    s.StudyToTheEnd(*window);
  }

  // Declared outside the scopes because the edit and delete steps go on using this file.
  const QString animals = s.t.Path(QStringLiteral("animals.zrc"));
  {
    SCOPED_TRACE("type a stack in the create window, saved with its description");
    s.ExpectDialog(QStringLiteral("frmCreate"), [](QDialog& create) {
      // Only the first element names std::pair. It settles the element type of the list, so the
      // second can be a bare pair of braces.
      for (const auto& [front, back] : {std::pair{"the dog", "le chien"}, {"the cat", "le chat"}}) {
        ProgramSession::Write(create, QStringLiteral("txtFront"), QLatin1String(front));
        ProgramSession::Write(create, QStringLiteral("txtBack"), QLatin1String(back));
        ProgramSession::Click(create, QStringLiteral("cmdCont"));
      }
      ProgramSession::Click(create, QStringLiteral("cmdEnd"));
    });
    // For a new stack the file dialog asks for the name to save under, and the description dialog
    // follows it.
    s.ExpectDialog(QStringLiteral("frmLoad"), [animals](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), animals);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.ExpectDialog(QStringLiteral("frmDesc"), [](QDialog& description) {
      ProgramSession::Type(description, QStringLiteral("txtDesc"), QStringLiteral("Pets"));
      ProgramSession::Click(description, QStringLiteral("cmdOK"));
    });
    s.Choose(QStringLiteral("ssrNew"));
    // The name in the list comes from the file: animals.zrc appears as "Animals", without its
    // extension and with a capital.
    EXPECT_EQ(StackNames(s.Main()), (QStringList{"French", "Spanish", "Animals"}));
    // The first line is the Topic, the second the description. The two blanks after "Pets" make
    // sure the description ends there, so a longer one such as "Pets, edited" would not pass.
    EXPECT_TRUE(TestApp::ReadBytes(animals).startsWith("General\r\nPets  "));
  }

  {
    SCOPED_TRACE("edit it: find a card, change the description and the Topic, save over it");
    // The dialogs that open from the edit window are queued inside its action, each just before
    // the menu item that opens it. The edit window stays open throughout, and cmdEnd closes it at
    // the end.
    s.ExpectDialog(QStringLiteral("frmEdit"), [&s, animals](QDialog& edit) {
      const auto choose = [&edit](const char* item) {
        auto* action = edit.findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
      };
      s.ExpectDialog(QStringLiteral("frmFind"), [](QDialog& find) {
        ProgramSession::Type(find, QStringLiteral("txtFind"), QStringLiteral("chat"));
        ProgramSession::Click(find, QStringLiteral("cmdOK"));
      });
      choose("mnuFind");
      // "chat" occurs only in "le chat", the back of card 2; card 1 has "le chien".
      EXPECT_EQ(static_cast<frmEdit&>(edit).FoundCard(), 2);
      s.ExpectDialog(QStringLiteral("frmDesc"), [](QDialog& description) {
        ProgramSession::Type(description, QStringLiteral("txtDesc"),
                             QStringLiteral("Pets, edited"));
        ProgramSession::Click(description, QStringLiteral("cmdOK"));
      });
      choose("mnuDesc");
      s.ExpectDialog(QStringLiteral("frmConfig"), [](QDialog& topics) {
        auto* list = ProgramSession::Control<QListWidget>(topics, QStringLiteral("lstTopic"));
        ASSERT_NE(list, nullptr);
        // The first row is General, the Topic the file must still begin with after the save.
        list->setCurrentRow(0);
        ProgramSession::Click(topics, QStringLiteral("cmdAction"));
      });
      choose("mnuTopic");
      // Saving asks for the file again, and as animals.zrc exists the overwrite question follows.
      // Both are set up before cmdEnd, which sets them off.
      s.ExpectDialog(QStringLiteral("frmLoad"), [animals](QDialog& dialog) {
        ProgramSession::Type(dialog, QStringLiteral("txtActFile"), animals);
        ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
      });
      s.ExpectMessage(
          QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)"),
          MsgButtons::OKCancel, MsgIcon::Exclamation, MsgResult::OK);
      ProgramSession::Click(edit, QStringLiteral("cmdEnd"));
    });
    s.Choose(QStringLiteral("ssrEdit"));
    EXPECT_TRUE(TestApp::ReadBytes(animals).startsWith("General\r\nPets, edited  "));
    frmStepper* window = s.Study(StudyKind::Speller);
    ASSERT_NE(window, nullptr);
    s.StudyToTheEnd(*window);
  }

  {
    SCOPED_TRACE("delete a copy of that file through the file dialog");
    const QString copy = s.t.Path(QStringLiteral("copy.zrc"));
    // Works on a copy so that animals.zrc itself stays. QFile::copy refuses to overwrite, so a
    // leftover copy would also stop the step here.
    ASSERT_TRUE(QFile::copy(animals, copy));
    s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), copy);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.ExpectMessage(QStringLiteral("Delete ") + copy + QStringLiteral("\nAre you sure?"),
                    MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes);
    s.Choose(QStringLiteral("mnuDel"));
    EXPECT_FALSE(QFile::exists(copy));
  }

  {
    SCOPED_TRACE("print the stack, into a PDF file when there is no printer");
    const QString pdf = s.t.Path(QStringLiteral("printed.pdf"));
    // Looked up once, so that the action in the dialog and the checks after it agree on which path
    // is taken.
    const bool printer = HasDefaultPrinter();
    s.ExpectDialog(QStringLiteral("frmPrint"), [printer](QDialog& dialog) {
      // A printer of the machine running the tests gets no job.
      ProgramSession::Click(dialog, printer ? QStringLiteral("cmdCanc") : QStringLiteral("cmdOK"));
    });
    if (!printer) {
      s.ExpectDialog(QStringLiteral("dlgPdfFile"), [pdf](QDialog& files) {
        ProgramSession::Type(files, QStringLiteral("fileNameEdit"), pdf);
        // Return goes to whichever widget has the focus and accepts the file dialog from the
        // keyboard, with no need for the name of its button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
    }
    s.Choose(QStringLiteral("ssrPrint"));
    if (!printer) {
      // A PDF file begins with these bytes, so this tells a written document from an empty or
      // missing file.
      EXPECT_TRUE(TestApp::ReadBytes(pdf).startsWith("%PDF"));
    }
  }

  {
    SCOPED_TRACE("change the display fonts");
    // The font command opens a dialog with the same name as the print command; which one it is
    // depends only on the menu item chosen below.
    s.ExpectDialog(QStringLiteral("frmPrint"), [](QDialog& dialog) {
      auto* fonts = ProgramSession::Control<QComboBox>(dialog, QStringLiteral("cboFrontFont"));
      ASSERT_NE(fonts, nullptr);
      ASSERT_GT(fonts->count(), 0);
      // Takes the last font in the list. The check above makes sure there is one, as count() - 1
      // would be -1 for an empty list and select nothing.
      fonts->setCurrentIndex(fonts->count() - 1);
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    s.Choose(QStringLiteral("mnuChangeFont"));
    auto* panel = ProgramSession::Control<SSPanel>(s.Main(), QStringLiteral("sspFrontFont"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->caption(), s.t.app.FrontFontName);
  }

  {
    SCOPED_TRACE("the Topics menu and commands, then every stack removed");
    // Add Topic opens the Topic dialog; Cancel adds nothing.
    s.ExpectDialog(QStringLiteral("frmConfig"), [](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Topic"));
      ProgramSession::Click(dialog, QStringLiteral("cmdCancel"));
    });
    // The first item uses up the dialog queued above. mnuTopicName(0) must then go through without
    // opening one, since an unexpected dialog fails the test.
    for (const char* item : {"mnuAddTopic", "mnuTopicName(0)"}) s.Choose(QLatin1String(item));
    // Every offer to add a Topic was answered No and Add Topic was cancelled, so there is still
    // nothing that could be deleted.
    s.ExpectMessage(QStringLiteral("Nothing to Delete."), MsgButtons::OK, MsgIcon::Question,
                    MsgResult::OK);
    s.Choose(QStringLiteral("mnuDeleteTopic"));
    // Takes away the current stack, Animals, and leaves the two loaded before it. The two
    // mnuRemove choices below then empty the list.
    s.Choose(QStringLiteral("ssrUnLoad"));
    EXPECT_EQ(StackNames(s.Main()), (QStringList{"French", "Spanish"}));
    s.Choose(QStringLiteral("mnuRemove"));
    s.Choose(QStringLiteral("mnuRemove"));
    EXPECT_EQ(StackNames(s.Main()), QStringList{"None"});
  }

  {
    SCOPED_TRACE("exit with a study window open");
    s.ExpectDialog(QStringLiteral("frmLoad"), [&](QDialog& dialog) {
      ProgramSession::Type(dialog, QStringLiteral("txtActFile"), examples + "/french.zrc");
      ProgramSession::Click(dialog, QStringLiteral("cmdOK"));
    });
    // Asked again although French was loaded before: the answer No at the start left the Topic
    // unconfigured.
    s.ExpectMessage(TopicQuestion("French"), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
    s.Choose(QStringLiteral("ssrLoad"));
    frmStepper* window = s.Study(StudyKind::Flasher);
    ASSERT_NE(window, nullptr);
    // One card is on display, so the exit meets a run that is under way.
    ASSERT_TRUE(s.Answer(*window));
    s.Exit();
    EXPECT_FALSE(s.Running());
  }

  // The session changed no example file.
  const QDir source(QStringLiteral(ZERROW_EXAMPLES));
  // Compares the copy with the source file by file. The count afterwards catches what this loop
  // cannot see, a file added to the copy.
  for (const QString& name : source.entryList(QDir::Files))
    EXPECT_EQ(TestApp::ReadBytes(examples + QLatin1Char('/') + name),
              TestApp::ReadBytes(source.filePath(name)))
        << name.toStdString();
  EXPECT_EQ(QDir(examples).entryList(QDir::Files).size(), source.entryList(QDir::Files).size());
}

// A returning user whose Topic has its own back font and key assignments:
// the key assignment dialog, the key menus, the Keys window and the chart.
TEST(WholeProgram, KeysOfATopic) {
  // The setup file has to be written before Start, which reads it. In its KEYS value the text is
  // split into two literals after \xe9, because a hex escape takes in every hex digit that follows
  // and would swallow the "22" of the next assignment.
  ProgramSession s;
  const QString examples = s.CopyExamples();
  // French: é on Ctrl+E for the front, ñ on Ctrl+N for the back.
  s.t.WriteFile(QStringLiteral("ZRWSETUP.INI"),
                "[TOPICS]\r\nDEFAULT=1\r\n0=General\r\n1=French\r\n"
                "[General]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
                "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n"
                "[French]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 10\r\n"
                "BACKFONT=DejaVu Sans\r\nBACKSIZE= 10\r\nKEYS=12E\xe9"
                "22N\xf1\r\n");
  s.Start(examples + QStringLiteral("/french.zrc"));
  ASSERT_TRUE(s.Running());
  // French is configured as number 1, so the stack goes to its Topic without a question; none is
  // queued.
  EXPECT_EQ(s.t.app.CurrentTopic, 1);

  {
    SCOPED_TRACE("one more assignment in the key assignment dialog, saved for the Topic");
    s.ExpectDialog(QStringLiteral("frmAddKey"), [&s](QDialog& dialog) {
      auto* list = ProgramSession::Control<QListWidget>(dialog, QStringLiteral("lstAddKey"));
      ASSERT_NE(list, nullptr);
      // à, for both sides, on Ctrl+A.
      list->setFocus(Qt::MouseFocusReason);
      for (int i = 0; i < list->count(); ++i) {
        // Items are recognised by the character code they carry, not by their row. 0xE0 is à.
        if (list->item(i)->data(Qt::UserRole).toInt() != 0xE0) continue;
        // A click only lands on an item inside the visible part of the list, and the rectangle
        // below is worked out after the scrolling.
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
      }
      auto* combination = ProgramSession::Control<QWidget>(dialog, QStringLiteral("cboControlKey"));
      ASSERT_NE(combination, nullptr);
      combination->setFocus();
      // The box takes the key press itself as the combination, so Ctrl+A is sent to it as a key
      // and not picked from its list.
      QTest::keyClick(combination, Qt::Key_A, Qt::ControlModifier);
      ProgramSession::Click(dialog, QStringLiteral("cmdAction"));
      // The question comes when the dialog is closed with cmdDone, so it is enough to queue it
      // here.
      s.ExpectMessage(QStringLiteral("Save These Key Assignments for French?"), MsgButtons::YesNo,
                      MsgIcon::None, MsgResult::Yes);
      ProgramSession::Click(dialog, QStringLiteral("cmdDone"));
    });
    s.Choose(QStringLiteral("mnuChangeTopic"));
    // Two assignments came from the setup file and one was just added. KeyList counts from 1, so
    // the new one is at 3.
    ASSERT_EQ(s.t.app.KeyCount, 3);
    EXPECT_EQ(s.t.app.KeyList[3].Character, QChar(0xE0));
  }

  {
    SCOPED_TRACE("key menus, the Keys window and the chart type into the create window");
    s.ExpectDialog(QStringLiteral("frmCreate"), [&s](QDialog& create) {
      auto* front = ProgramSession::Control<CardTextEdit>(create, QStringLiteral("txtFront"));
      auto* back = ProgramSession::Control<CardTextEdit>(create, QStringLiteral("txtBack"));
      ASSERT_TRUE(front && back);
      const auto choose = [&create](const char* item) {
        auto* action = create.findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        // Lets anything the action posted be handled before the text is checked.
        QApplication::processEvents();
      };
      // The front font is the default one: its menu lists the front's keys.
      front->setFocus();
      choose("mnuFKeys(1)");
      s.ExpectDialog(QStringLiteral("frmMoreKeys"), [](QDialog& chart) { SendCode(chart, 0xDF); });
      // Item 0 opens the chart, which sends ß (0xDF). The other items are numbered like the
      // assignments: 1 gives é and 3 gives à. Number 2 is ñ, which belongs to the back only. In
      // the order chosen this makes "éßà".
      choose("mnuFKeys(0)");
      choose("mnuFKeys(3)");
      EXPECT_EQ(front->CardText(), QString::fromUtf8("éßà"));
      // The back has a font of its own: its heading opens the Keys window.
      back->setFocus();
      s.ExpectDialog(QStringLiteral("frmKeys"), [](QDialog& keys) {
        ClickRow(keys, 1);
        ClickOn(keys, QStringLiteral("cmdSend"));
      });
      auto* heading = ProgramSession::Control<QMenu>(create, QStringLiteral("mnuBKeysHead"));
      ASSERT_NE(heading, nullptr);
      // popup shows the menu and returns at once, so the test can hide it again itself. Once the
      // events are processed, the Keys window must have opened, sent its character and closed.
      heading->popup(QPoint(0, 0));
      heading->hide();
      QApplication::processEvents();
      EXPECT_EQ(back->CardText(), QString::fromUtf8("ñ"));
      // Leaves without saving. No file dialog is queued, so an attempt to save would fail the
      // test.
      ProgramSession::Click(create, QStringLiteral("cmdCancAll"));
    });
    s.Choose(QStringLiteral("ssrNew"));
  }
  s.Exit();
}
