#pragma once
// Opening a study window (frmStepper) in the next free slot.

#include "core/AppState.h"

// A new study window; ShowStudyWindow opens it in its slot.
StudyWindowHandle* CreateStudyWindow(AppState& app);
