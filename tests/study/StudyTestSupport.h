/*
 * Fills the stack table of a test application with cards, opens real study windows over it and
 * works them by clicking their buttons. A test adds a stack, which becomes the current one, then
 * opens a window in a chosen mode and steps it with Next and Redo. Stacks, slots, mode and sound
 * player all reach the window through the shared AppState, so they must be set before the step
 * that reads them.
 */
#pragma once
// A study window over stacks built in memory, with a sound player that
// records what it was asked to play.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "platform/Sound.h"
#include "study/frmStepper.h"
#include "support/Controls.h"
#include "support/TestApp.h"
#include "ui/Window.h"

namespace studytest {

// Plays nothing; remembers each sound and what the window showed meanwhile.
class RecordingSound : public SoundPlayer {
 public:
  void Play(const QString& path) override {
    played.push_back(path);
    // The path is recorded first, so the callback already finds it in `played`.
    if (onPlay) onPlay(path);
  }
  std::vector<QString> played;
  std::function<void(const QString&)> onPlay;
};

struct Card {
  QString front;
  QString back;
  // The empty defaults let a test write a card as just its two texts.
  QString frontSound = {};
  QString backSound = {};
  QString frontPicture = {};
  QString backPicture = {};
};

inline const QString kRestart = QStringLiteral("No more cards - Restart?");

class StudyTest : public ::testing::Test {
 protected:
  StudyTest() { app.Sound = &sound; }
  void TearDown() override { RestoreNormalCursor(); }

  // A new current stack holding `cards`; returns its index.
  qint16 AddStack(const QString& name, const std::vector<Card>& cards) {
    AddStackEntry(app);
    StackRecord& stack = app.Stacks[static_cast<size_t>(app.CurrentStack)];
    stack.SetName(name);
    for (size_t i = 0; i < cards.size(); ++i) {
      // Cards are numbered from 1: cards[0] goes to Text[1], and entry 0 is not written.
      const size_t n = i + 1;
      stack.Text[n] = {cards[i].front, cards[i].back};
      stack.Sound[n] = {cards[i].frontSound, cards[i].backSound};
      stack.Picture[n] = {cards[i].frontPicture, cards[i].backPicture};
    }
    stack.CardCount = static_cast<qint16>(cards.size());
    return app.CurrentStack;
  }

  // Cards "f1"/"b1" .. "fN"/"bN".
  qint16 AddNumberedStack(const QString& name, int count) {
    std::vector<Card> cards;
    for (int i = 1; i <= count; ++i) {
      cards.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("b%1").arg(i)});
    }
    return AddStack(name, cards);
  }

  // Opens a study window over the current stack as the main window does.
  frmStepper& Open(StudyKind mode, QWidget* opener = nullptr) {
    // ShowStudyWindow is given only the slot and the opener, so the mode has to be in the AppState
    // before it.
    app.StudyMode = mode;
    const qint16 slot = FindFreeStudySlot(app);
    // A closed window stays in its slot's entry, so opening that slot again reuses it and
    // `windows` does not grow.
    if (app.StudyWindows[static_cast<size_t>(slot)] == nullptr) {
      windows.push_back(std::make_unique<frmStepper>(app));
      app.StudyWindows[static_cast<size_t>(slot)] = windows.back().get();
    }
    auto* window = static_cast<frmStepper*>(app.StudyWindows[static_cast<size_t>(slot)]);
    window->ShowStudyWindow(slot, opener);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
  }

  // A picture file of the given size in the temporary directory.
  QString Picture(const QString& name, int width, int height, const char* format = "BMP") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = t.Path(name);
    // The format is passed explicitly, so the name's extension does not decide it: "back.gif" can
    // hold a PNG.
    EXPECT_TRUE(image.save(path, format)) << name.toStdString();
    return path;
  }

  static QAbstractButton* Button(const frmStepper& window, const QString& name) {
    return Find<QAbstractButton>(window, name);
  }
  static bool HasPicture(const frmStepper& window) {
    const PictureBox* box = Find<PictureBox>(window, QStringLiteral("picTop"));
    return box && !box->picture().isNull() && !box->pixmap().isNull();
  }
  static void Next(frmStepper& window) { Button(window, QStringLiteral("cmdNext"))->click(); }
  static void Redo(frmStepper& window) { Button(window, QStringLiteral("cmdRedo"))->click(); }

  // Call this before the click that brings up the question.
  void ExpectRestart(MsgResult answer) {
    t.prompts.Expect(kRestart, MsgButtons::YesNo, MsgIcon::Information, answer);
  }

  TestApp t;
  AppState& app = t.app;
  RecordingSound sound;
  // Declared last, so the windows are destroyed first, while the application and sound player they
  // use still exist.
  std::vector<std::unique_ptr<frmStepper>> windows;
};

}  // namespace studytest
