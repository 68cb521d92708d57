#pragma once
// Card stack files (.ZRC): two header lines (Topic, 64-character description),
// then one line per card side: encoded text, blank, sound name, blank, picture name.
// Reading and writing work on values only: no table, no question, no window.
// Every procedure reports a file error code (0 when it went well) and never throws.

#include <QString>
#include <memory>

#include "core/CardLine.h"
#include "core/StackRecord.h"

class StackFileWriter;
struct AppState;

inline constexpr int kReadWholeStack = 1;  // read mode; any other reads the header only

// What a stack file held, as found.
struct StackFileContents {
  qint16 error = 0;     // 0 or the file error code; nothing else is meaningful then
  QString topicName;    // line 1; empty for a legacy file
  QString description;  // line 2, cut or blank-padded to 64 characters
  // Read whole: the cards, Directory and Description; Topic 0 and Name unset,
  // for the caller to give.
  StackRecord record;
  // A legacy file whose sides ran out unevenly: the stack holds the cards
  // both sides reached (record.CardCount).
  bool unevenSides = false;
};

// Hands names holding ".ZRS" anywhere (any case) to the legacy reader.
// `directory` may lack its trailing '/'.
StackFileContents LoadStackFile(const QString& directory, const QString& fileName, int readMode);
StackFileContents ReadStackFile(const QString& directory, const QString& fileName, int readMode);

// Writes `stack` to `path` with `topicLine` as line 1; the old file stays byte
// for byte unless the whole new one was written. An existing target that is
// no regular file (a FIFO, a device) is refused with 75 and left alone.
qint16 SaveStack(const StackRecord& stack, const QString& topicLine, const QString& path);
// Only the two header lines: the open file is handed back for the caller to
// write the cards and commit (the edit window's save). Null on failure.
std::unique_ptr<StackFileWriter> StartStackFile(const StackRecord& stack, const QString& topicLine,
                                                const QString& path, qint16& error);

// Line 1 for saving `stack`: the current Topic's caption. With no current
// Topic (between a load and its selection) the stack's own, so that the
// stack does not lose its Topic.
QString StackTopicLine(const AppState& app, const StackRecord& stack);

// The directory with its trailing '/'.
QString WithTrailingSeparator(const QString& directory);

QString StackNameFromFile(const QString& fileName);
