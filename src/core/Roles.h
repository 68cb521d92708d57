#pragma once
// The roles an opener gives a window through the shared state, by name. The
// values are the numbers the windows have always compared.

#include <QtGlobal>

// The stack file dialog, given to it when it opens.
enum class FileDialogRole : qint16 { Load = 1, Delete = 2, SaveNew = 3, SaveEdited = 4 };

// The study window's mode (app.StudyMode).
enum class StudyKind : qint16 { Stepper = 0, Flasher = 1, Speller = 2, Chooser = 3 };
inline constexpr int kStudyKinds = 4;
// The mode as an index of the study window's per-mode tables.
constexpr int StudyIndex(StudyKind kind) { return static_cast<int>(kind); }

// The font dialog's role (frmPrint's PrintMode): it prints the stack, or changes the display fonts.
enum class PrintRole : bool { ChangeFonts = false, Print = true };
