#pragma once
// The controls of the study window and their layout. The window's behaviour
// lives in frmStepper; this file only builds and presents.

#include <array>

#include "core/AppState.h"
#include "study/StudyWidgets.h"

class QMainWindow;
class QPushButton;
class QTimer;
class QAction;

struct StudyControls {
  SSPanel* sspTop = nullptr;
  PictureBox* picTop = nullptr;
  CardLabel* lblTop = nullptr;

  std::array<SSPanel*, 4> sspBottom{};  // 0, 2 and 3; there is no panel 1
  CardLabel* lblBottom = nullptr;
  SpellBox* txtSpell = nullptr;
  CardLabel* lblSpellAnswer = nullptr;
  std::array<SSPanel*, 4> sspOpt{};
  std::array<ChoiceOption*, 4> optChoice{};
  std::array<CardLabel*, 4> lblChoice{};

  SSPanel* sspRightWrong = nullptr;
  SSPanel* sspRight = nullptr;
  SSPanel* sspWrong = nullptr;
  QLabel* lblRight = nullptr;
  QLabel* lblWrong = nullptr;

  SSPanel* sspActImage = nullptr;
  // The pictures of the four modes (by StudyIndex), then the two marks.
  std::array<QLabel*, 6> imgPicture{};
  static constexpr size_t kRightMark = 4;
  static constexpr size_t kWrongMark = 5;
  QLabel* Mark(bool right) const { return imgPicture[right ? kRightMark : kWrongMark]; }

  SSPanel* sspCardCount = nullptr;
  QLabel* lblCardCount = nullptr;

  SSPanel* sspFrontBack = nullptr;
  SSOption* ssoFront = nullptr;
  SSOption* ssoBack = nullptr;

  SSPanel* sspButtons = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdRedo = nullptr;
  QPushButton* cmdQuit = nullptr;

  SSPanel* SSPanelSound = nullptr;
  std::array<SSRibbon*, 2> ssrSound{};

  QTimer* tmrTimer = nullptr;
};

// Builds the controls into the window's central area, named by their given
// names, in the order the Tab key visits them.
void BuildStudyControls(AppState& app, QMainWindow& window, StudyControls& c);

// Choice i shows `text`; a screen reader says it with the choice's number.
void ShowChoiceText(StudyControls& c, int i, const QString& text);
