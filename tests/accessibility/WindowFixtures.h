#pragma once
// A stack to open the windows over.

#include "core/StackTable.h"
#include "settings/StackLoading.h"
#include "support/TestApp.h"

// A stack file of five cards (enough for every study mode) in the test's directory.
inline QString StackFile(TestApp& t) {
  QByteArray bytes = "General\r\n" + QByteArray("Animals").leftJustified(64, ' ') + "\r\n";
  for (const char* card : {"dog", "cat", "horse", "bird", "fish"})
    bytes += QByteArray(card) + "  \r\n" + QByteArray(card).toUpper() + "  \r\n";
  return t.WriteFile(QStringLiteral("animals.zrc"), bytes);
}

// The same stack loaded and current, as a window opened over it expects.
inline void LoadedStack(TestApp& t) {
  if (t.app.LastStack >= 0) return;
  InitStackTable(t.app);
  StackFile(t);
  QString directory = t.Dir();
  EXPECT_EQ(LoadStackIntoTable(t.app, directory, QStringLiteral("animals.zrc")), 0);
  CurrentRecord(t.app).SetName(QStringLiteral("Animals"));
}
