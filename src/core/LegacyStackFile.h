#pragma once
// Legacy stack files (.ZRS): a "[Trevanix]" header line, then Qn= and An= lines.
// Read only; such a stack is saved as .ZRC.

#include "core/AppState.h"

void ReadLegacyStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                         int readMode);
