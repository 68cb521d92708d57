/*
 * Creates a frmStepper and returns it as a StudyWindowHandle.
 */
#include "study/StudyWindow.h"

#include "study/frmStepper.h"

StudyWindowHandle* CreateStudyWindow(AppState& app) { return new frmStepper(app); }
