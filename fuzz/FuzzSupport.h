#pragma once
// What the fuzz targets share: one scratch directory for the whole run and a
// check that stops the run on a broken rule.

#include <sanitizer/common_interface_defs.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/AppState.h"
#include "platform/Codepage.h"

// The message goes where the sanitizers report, which stays open when the
// run closes the decoders' standard error (-close_fd_mask).
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      char message[512];                                                                    \
      std::snprintf(message, sizeof message, "%s:%d: check failed: %s", __FILE__, __LINE__, \
                    #condition);                                                            \
      __sanitizer_report_error_summary(message);                                            \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

inline QString ScratchDir() {
  static const QTemporaryDir dir;
  return dir.path();
}

// Writes the input to `name` in the scratch directory.
inline void WriteInput(const QString& name, const uint8_t* data, size_t size) {
  QFile file(ScratchDir() + QLatin1Char('/') + name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

// The loaded-stack table keeps its shape whatever a file holds.
inline void CheckTable(const AppState& app) {
  FUZZ_CHECK(app.LastStack >= -1);
  FUZZ_CHECK(app.Stacks.size() == static_cast<size_t>(app.LastStack < 0 ? 1 : app.LastStack + 1));
  FUZZ_CHECK(app.CurrentStack >= 0 && static_cast<size_t>(app.CurrentStack) < app.Stacks.size());
  for (const StackRecord& record : app.Stacks) {
    FUZZ_CHECK(record.CardCount >= 0 && record.CardCount <= kMaxCards);
    for (int card = 1; card <= record.CardCount; ++card)
      for (Side side : kSides)
        FUZZ_CHECK(codepage::CodePointCount(record.Text[static_cast<size_t>(card)][side]) <=
                   kMaxTextLength);
  }
  for (const StackRecord& record : app.Stacks)
    FUZZ_CHECK(codepage::CodePointCount(record.Description) == kDescriptionLength);
}
