#pragma once
// Opening a study window (frmStepper) in the next free slot.

#include "core/AppState.h"

// A new study window over CurrentStack in StudyMode, slot NewStudyWindow.
StudyWindowHandle* CreateStudyWindow(AppState& app);
