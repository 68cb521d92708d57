#pragma once
// Loading a stack file into the table: the file is read first, then the
// stack gets its entry, then its Topic (which may ask about it and open the
// Topic dialog), then its name from the file's.

#include "core/AppState.h"

// Adds '/' to `directory` when missing (the caller sees the change). Returns
// 0 or the file error code; on a failure the table is as it was.
qint16 LoadStackIntoTable(AppState& app, QString& directory, const QString& fileName);
