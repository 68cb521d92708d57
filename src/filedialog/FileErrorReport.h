#pragma once
// The message for a file error code, as the stack file dialog and the edit
// window's save show it.

#include <QString>

#include "core/AppState.h"

QString FileErrorText(qint16 code);
// OK box, exclamation icon, title "Zerrow 5.50 Error". Never for 255 (the user's own cancel).
void ReportFileError(AppState& app, qint16 code);
