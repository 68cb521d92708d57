#pragma once
// Card stack files (.ZRC): two header lines (Topic, 64-character description),
// then one line per card side: encoded text, blank, sound name, blank, picture name.
// Every procedure reports through `error` (0 or a file error code) and never throws.

#include <QFile>
#include <QString>
#include <QStringList>

#include "core/AppState.h"
#include "core/CardLine.h"
#include "core/StackLineReader.h"

inline constexpr int kReadWholeStack = 1;  // read mode; any other reads the header only

// Appends '/' to `directory` when missing (the caller sees the change), then
// hands names holding ".ZRS" anywhere (any case) to the legacy reader.
void LoadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode);
void ReadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode);

// Writes the current stack; 255 when the user declined to overwrite. In any
// role but SaveNew only the header is written and the open writer is left in
// app.FileNumber for the edit window; it reaches the disk on Commit().
void SaveStack(AppState& app, QString& directory, const QString& fileName, qint16& error);

QString StackNameFromFile(const QString& fileName);
