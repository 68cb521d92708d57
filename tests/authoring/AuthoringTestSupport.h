#pragma once
// Stacks for the authoring tests.

#include <QString>
#include <ostream>

#include "core/AppState.h"
#include "core/StackTable.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

// A loaded stack named "Verbs" whose card n reads "f<n>" / "b<n>".
inline StackRecord& MakeNumberedStack(AppState& app, int cards) {
  InitStackTable(app);
  AddStackEntry(app);
  StackRecord& stack = CurrentRecord(app);
  stack.SetName(QStringLiteral("Verbs"));
  for (int n = 1; n <= cards; ++n) {
    const auto card = static_cast<size_t>(n);
    stack.Text[card] = {QStringLiteral("f%1").arg(n), QStringLiteral("b%1").arg(n)};
  }
  stack.CardCount = static_cast<qint16>(cards);
  return stack;
}
