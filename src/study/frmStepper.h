#pragma once
// The study window: one study run over one loaded stack in Stepper, Flasher,
// Speller or Chooser mode. The run itself is a StudySession; the window shows
// it and passes on the user's clicks and keys. It is opened again and again in its slot and never
// deleted while the program runs; closing only hides it and frees the slot.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/AppState.h"
#include "keys/KeyProcedures.h"
#include "study/StudyControls.h"
#include "study/StudySession.h"

class QAction;

// The fonts the window opened with; the Topic's may change while it is open.
struct StudyFonts {
  QString FrontFont;
  QString BackFont;
  float FrontSize = 0;
  float BackSize = 0;
};

class frmStepper : public QMainWindow, public StudyWindowHandle {
  Q_OBJECT
 public:
  explicit frmStepper(AppState& app, QWidget* parent = nullptr);
  ~frmStepper() override;

  QString Tag() const override;
  qint16 StackIndex() const override { return state_.StackIndex; }
  void ShowStudyWindow(qint16 slot, QObject* opener) override;
  void CloseStudyWindow() override;
  void StackRemoved(qint16 index) override;
  void CardsRenumbered(qint16 index, const CardNumbers& numbers) override;
  void KeysChanged() override;

  const StepperState& State() const { return session_.State(); }
  const StudyControls& Controls() const { return c_; }
  bool IsOpen() const { return open_; }

 public Q_SLOTS:
  void cmdNext_Click();
  void cmdRedo_Click();
  void cmdQuit_Click();
  void ssoFront_Click();
  void ssoBack_Click();
  void optChoice_Click(int index);
  void ssrSound_Click(int index, bool value);
  void tmrTimer_Timer();
  void mnuHelp_Click();
  void mnuFKeysHead_Click();
  void mnuBKeysHead_Click();
  void txtSpell_GotFocus();
  void txtSpell_LostFocus();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load(qint16 slot);
  void Form_Unload();
  // Everything as a new window has it; with a mode, that mode's panels shown.
  void ResetControls(std::optional<StudyKind> kind = std::nullopt);
  void ShowCaptionAndTag();
  void SizeAndCentre();
  void NextStep(StudyOutcome outcome);
  void ShowDrawn();
  void AskRestart();
  // Texts, picture and sounds of the card on display go; Next draws again.
  void ClearCardOnDisplay();
  void TakeOutCardOnDisplay();
  void ShowDirection();
  void SideOptionClick(Side side);
  void SwapSides(Side asked, bool turnCard);
  void ShowAnswerChecked(bool right);
  void EnableSideChoice(bool enable);
  void ShowSide(int which);
  void BuildKeyMenus();
  void ShowChoices();
  void KeyHeadingClick(Side side);
  void MoreKeysClick(Side side);
  void WithOwnFont(Side side, const std::function<void()>& act);

  static bool FileExists(const QString& path);

  void ShowCardCount();
  void ShowMark(bool right);
  void ShowScore();
  void RepaintNow();
  void KeepOnScreen();
  void PlaySound(const QString& reference);
  SSPanel* AnswerPanel() const;

  AppState& app_;
  StudySession session_;
  const StepperState& state_;  // the session's, as the window shows it
  StudyFonts fonts_;
  StudyControls c_;
  KeyMenus keyMenus_;
  QAction* mnuHelp_ = nullptr;
  QPointer<QWidget> opener_;  // active again once this window closes
  QString tag_;               // the stack's Name field and the Topic caption, set at opening
  bool open_ = false;
};
