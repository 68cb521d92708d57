#pragma once
// Everything the windows share for one run of the program. main() owns one;
// every window and procedure gets it by reference; each test builds its own.
//
// Only what is really shared lives here:
//   - the loaded stacks (Stacks, LastStack, CurrentStack) and the stack file
//     dialog's directory (StackFileName);
//   - the Topics (TopicNames, TopicCount, CurrentTopic, CheckedTopic) and the
//     current Topic's fonts and keys (Front/BackFontName and -Size, KeyList,
//     KeyCount);
//   - the study settings (StudyMode, FlashTime, HideWord, MuteSound,
//     HidePicture) and the open study windows (StudyWindows,
//     StudyWindowFree);
//   - what the system gives at start-up (the Color* fields, Fonts), the
//     splash's wait, and the services (Settings, Prompts, Modal, Sound, Rng,
//     Hooks).
// A window's role and its result do not pass through here: a window takes
// its role in its constructor and gives its result through a member.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/DefaultFont.h"
#include "core/KeyAssignment.h"
#include "core/Prompt.h"
#include "core/Roles.h"
#include "core/StackRecord.h"
#include "platform/SystemFonts.h"

class Profile;
class SoundPlayer;

// What the main window needs of an open study window.
class StudyWindowHandle {
 public:
  virtual ~StudyWindowHandle() = default;
  virtual QString Tag() const = 0;        // stack Name (256 chars) + Topic caption
  virtual qint16 StackIndex() const = 0;  // the entry of the table it studies
  // Opens the window in study window slot `slot` over CurrentStack in StudyMode;
  // `opener` (a window, or null) is active again when it closes.
  virtual void ShowStudyWindow(qint16 slot, QObject* opener) = 0;
  virtual void CloseStudyWindow() = 0;  // frees its slot
  // Entry `index` of the table was removed: a window over a later entry
  // follows it down by one, so it keeps reading the same stack.
  virtual void StackRemoved(qint16 index) = 0;
  // Cards of entry `index` were taken out and the rest moved up: a window
  // over it follows its cards to their new numbers.
  virtual void CardsRenumbered(qint16 index, const CardNumbers& numbers) = 0;
  // KeyList and KeyCount were replaced: a window's key menus follow them.
  virtual void KeysChanged() {}
};

// Links from a lower library up to the windows that act for it. The program
// installs them all in one place (InstallHooks, shell/ProgramStart.h); each
// defaults to doing nothing, which is what a test without windows wants.
struct AppHooks {
  // settings -> the main window: rebuild mnuTopicName from TopicNames
  std::function<void()> TopicMenuChanged;
  // settings -> the main window: check mark, Change Keys, font panels
  std::function<void(int)> TopicSelected;
  // settings -> the Topic dialog, modal, adding a Topic; the name it proposes
  std::function<void(const QString&)> RunTopicDialog;
  // ui -> the help viewer at a context number
  std::function<void(int)> ShowHelp;

  // Not a hook but a seam: a test's stand-in for the study windows that the
  // main window otherwise creates itself.
  std::function<StudyWindowHandle*()> CreateStudyWindow;
};

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Loaded-stack table.
  std::vector<StackRecord> Stacks;
  qint16 LastStack = -1;
  qint16 CurrentStack = 0;

  // The directory of the stack file dialog's last successful OK.
  QString StackFileName;

  // Topics: TopicNames mirrors the captions of mnuTopicName(0..TopicCount).
  QStringList TopicNames{QStringLiteral("General")};
  qint16 TopicCount = 0;
  qint16 CurrentTopic = 0;
  qint16 CheckedTopic = 0;

  // Fonts and key assignments of the current Topic.
  QString FrontFontName = kDefaultFontName;
  float FrontFontSize = kDefaultFontSize;
  QString BackFontName = kDefaultFontName;
  float BackFontSize = kDefaultFontSize;
  KeyAssignmentList KeyList{};
  qint16 KeyCount = 0;

  // Study settings, never saved.
  StudyKind StudyMode = StudyKind::Stepper;
  qint16 FlashTime = 0;
  bool HideWord = false;
  bool MuteSound = false;
  bool HidePicture = false;

  // Open study windows; slot 0 is never used.
  std::vector<StudyWindowHandle*> StudyWindows{nullptr};
  std::vector<bool> StudyWindowFree{false};

  // System colours (0xRRGGBB) for selected rows, read at start-up.
  quint32 ColorWindow = 0xFFFFFF;
  quint32 ColorWindowText = 0x000000;
  quint32 ColorHighlight = 0x000080;
  quint32 ColorHighlightText = 0xFFFFFF;

  // The splash's wait; tests set 0.
  int SplashDelayMs = 2000;

  // Services: the settings file, messages, modal dialogs, sound, chance, and
  // which fonts the system has.
  Profile* Settings = nullptr;
  Prompter* Prompts = nullptr;
  ModalRunner* Modal = nullptr;
  SoundPlayer* Sound = nullptr;
  std::mt19937 Rng;
  SystemFonts Fonts;
  AppHooks Hooks;
};

// Shows a message through the state's prompter; title "Zerrow 5.50" unless given.
MsgResult MsgBox(AppState& app, const QString& prompt, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = kProgramTitle);
