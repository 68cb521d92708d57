#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <vector>

#include "platform/SoundDecode.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"
#include "study/frmStepper.h"
#include "ui/HelpKey.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

const QString kRestart = QStringLiteral("No more cards - Restart?");

// The study windows open now.
std::vector<frmStepper*> OpenStudyWindows(const AppState& app) {
  std::vector<frmStepper*> open;
  for (StudyWindowHandle* handle : app.StudyWindows) {
    auto* window = dynamic_cast<frmStepper*>(handle);
    if (window != nullptr && window->IsOpen()) open.push_back(window);
  }
  return open;
}

// The one study window open in `after` and not in `before`, if there is one.
frmStepper* NewlyOpened(const std::vector<frmStepper*>& before,
                        const std::vector<frmStepper*>& after) {
  for (frmStepper* window : after)
    if (std::find(before.begin(), before.end(), window) == before.end()) return window;
  return nullptr;
}

}  // namespace

void DecodingSound::Play(const QString& path) {
  played.push_back(path);
  if (ReadSoundFile(path)) ++decoded;
}

ProgramSession::ProgramSession() : previousDirectory_(QDir::currentPath()) {
  t.app.Sound = &sound;
  // As main() has it: F1 opens the help of whichever window is active.
  helpKey_ = std::make_unique<HelpKey>(t.app);
  // The program starts in the folder it was started from.
  QDir::setCurrent(t.dir.path());
}

ProgramSession::~ProgramSession() {
  if (main_) Exit();
  RestoreNormalCursor();
  QDir::setCurrent(previousDirectory_);
}

void ProgramSession::Start(const QString& commandLine) {
  StartProgram(t.app, commandLine, main_);
  // The splash waits in the event loop, then the main window loads and shows.
  ASSERT_TRUE(QTest::qWaitFor([this] { return main_ && main_->isVisible(); }, 10000))
      << "the main window did not come up";
  QApplication::processEvents();
}

QString ProgramSession::CopyExamples(const QString& folder) {
  const QDir source(QStringLiteral(ZERROW_EXAMPLES));
  const QString target = t.Path(folder);
  QDir().mkpath(target);
  for (const QString& name : source.entryList(QDir::Files))
    EXPECT_TRUE(QFile::copy(source.filePath(name), target + QLatin1Char('/') + name))
        << name.toStdString();
  return target;
}

void ProgramSession::Choose(const QString& name) {
  ASSERT_TRUE(main_) << "the program is not running";
  if (auto* action = main_->findChild<QAction*>(name)) {
    ASSERT_TRUE(action->isEnabled()) << name.toStdString() << " is disabled";
    action->trigger();
  } else if (auto* button = main_->findChild<SSRibbon*>(name)) {
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    // A ribbon acts when its value turns True, as a click makes it.
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    FAIL() << "the main window has no " << name.toStdString();
  }
  QApplication::processEvents();
}

void ProgramSession::ExpectDialog(const QString& name, std::function<void(QDialog&)> action) {
  t.modal.Expect(name, std::move(action));
}

void ProgramSession::ExpectMessage(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                   MsgResult answer, const QString& title) {
  t.prompts.Expect(prompt, buttons, icon, answer, title);
}

frmStepper* ProgramSession::Study(StudyKind mode, std::function<void(QDialog&)> timer) {
  ExpectDialog(QStringLiteral("frmTime"), [timer](QDialog& dialog) {
    if (timer) timer(dialog);
    Click(dialog, QStringLiteral("cmdOK"));
  });
  const std::vector<frmStepper*> before = OpenStudyWindows(t.app);
  Choose(QStringLiteral("ssrAction(%1)").arg(StudyIndex(mode)));
  frmStepper* window = NewlyOpened(before, OpenStudyWindows(t.app));
  EXPECT_NE(window, nullptr) << "no study window opened";
  if (window == nullptr) return nullptr;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->State().StudyMode, mode);
  return window;
}

bool ProgramSession::Answer(frmStepper& window) {
  if (!window.isVisible()) return false;
  Click(window, QStringLiteral("cmdNext"));
  if (!window.isVisible()) return false;  // the run asked to restart and was told No
  const StudyKind mode = window.State().Mode;
  if (mode == StudyKind::Speller && !window.State().ReadyForNext) {
    // A wrong answer as often as a right one: both are checked and counted.
    auto* box = Control<QPlainTextEdit>(window, QStringLiteral("txtSpell"));
    if (!box) return false;
    QTest::keyClicks(box, QStringLiteral("le chat"));
    QTest::keyClick(box, Qt::Key_Return);
  } else if (mode == StudyKind::Chooser) {
    // Choices until the right one: a wrong one leaves only the right one enabled.
    for (int tries = 0; tries < 4 && window.State().ChoicePending; ++tries) {
      for (int i = 0; i < 4; ++i) {
        auto* option = Control<QAbstractButton>(window, QStringLiteral("optChoice(%1)").arg(i));
        if (option && option->isEnabled()) {
          QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
          break;
        }
      }
    }
    EXPECT_FALSE(window.State().ChoicePending);
  }
  QApplication::processEvents();
  return window.isVisible();
}

void ProgramSession::StudyToTheEnd(frmStepper& window) {
  ExpectMessage(kRestart, MsgButtons::YesNo, MsgIcon::Information, MsgResult::No);
  // Two presses a card at most, and the question.
  const int presses = 2 * kMaxCards + 2;
  for (int i = 0; i < presses && Answer(window);) ++i;
  EXPECT_FALSE(window.isVisible()) << "the run did not end";
  EXPECT_TRUE(t.prompts.Done());
}

void ProgramSession::Exit() {
  ASSERT_TRUE(main_);
  Choose(QStringLiteral("mnuQuit"));
  EXPECT_FALSE(main_->isVisible());
  // What main() does once the event loop has ended.
  main_.reset();
  QApplication::processEvents();
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isVisible()) << "still open: " << window->objectName().toStdString();
}

void ProgramSession::Click(const QWidget& window, const QString& name) {
  auto* button = Control<QAbstractButton>(window, name);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
  button->click();
  QApplication::processEvents();
}

void ProgramSession::Type(const QWidget& window, const QString& name, const QString& text) {
  auto* box = Control<QLineEdit>(window, name);
  ASSERT_NE(box, nullptr);
  box->selectAll();
  QTest::keyClicks(box, text);
}

void ProgramSession::Write(const QWidget& window, const QString& name, const QString& text) {
  auto* box = Control<QPlainTextEdit>(window, name);
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}
