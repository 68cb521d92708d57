/*
 * Holds the rules for growing a new stack in memory: opening its table entry, appending cards,
 * completing media names and undoing either step. Cards are numbered from 1, so CardCount is also
 * the index of the last card. BeginNewStack comes before the first StoreEntry, and AbandonNewStack
 * removes whichever entry is last in the table.
 */
#include "authoring/CreateRules.h"

#include <algorithm>

#include "core/StackFile.h"
#include "core/StackTable.h"

namespace authoring {

QString CardLimitMessage() {
  return QStringLiteral("Maximum of %1 Cards per Stack").arg(kMaxCards);
}

bool StoreEntry(StackRecord& stack, const CardEntry& entry) {
  if (stack.CardCount >= kMaxCards) return false;
  stack.CardCount = static_cast<qint16>(stack.CardCount + 1);
  const auto card = static_cast<size_t>(stack.CardCount);
  for (Side side : kSides) {
    stack.Text[card][side] = DecodeCardText(entry.text[side]);
    stack.Sound[card][side] = MediaReference(stack.Directory, entry.sound[side]);
    stack.Picture[card][side] = MediaReference(stack.Directory, entry.picture[side]);
  }
  return true;
}

QString MediaReference(const QString& directory, const QString& name) {
  // For directory "/a" the name "x.wav" becomes "/a/x.wav", while "b/x.wav" is returned unchanged.
  if (directory.isEmpty() || name.isEmpty() || BareFileName(name) != name) return name;
  return directory.endsWith(QLatin1Char('/')) ? directory + name
                                              : directory + QLatin1Char('/') + name;
}

// Names that already have a directory pass through unchanged, so a second call does no harm. The
// count is clamped to keep the index inside the card arrays.
void PlaceMediaInDirectory(StackRecord& stack) {
  const int count = std::clamp(static_cast<int>(stack.CardCount), 0, kMaxCards);
  for (int n = 1; n <= count; ++n) {
    const auto card = static_cast<size_t>(n);
    for (Side side : kSides) {
      stack.Sound[card][side] = MediaReference(stack.Directory, stack.Sound[card][side]);
      stack.Picture[card][side] = MediaReference(stack.Directory, stack.Picture[card][side]);
    }
  }
}

// Fields are emptied before the count drops, because the count gives the index of the card.
void TakeBackLastCard(StackRecord& stack) {
  if (stack.CardCount < 1) return;
  const auto card = static_cast<size_t>(stack.CardCount);
  for (Side side : kSides) {
    stack.Text[card][side].clear();
    stack.Sound[card][side].clear();
    stack.Picture[card][side].clear();
  }
  stack.CardCount = static_cast<qint16>(stack.CardCount - 1);
}

void BeginNewStack(AppState& app) {
  AddStackEntry(app);
  StackRecord& stack = CurrentRecord(app);
  stack.SetName(QString());
  stack.CardCount = 0;
  stack.Topic = app.CurrentTopic;
}

void AbandonNewStack(AppState& app) {
  if (app.LastStack < 0) return;
  RemoveStackEntry(app, app.LastStack);
  // LastStack is read again after the removal; with no entry left it may be negative, and index 0
  // is used instead.
  app.CurrentStack = MaxOf(app.LastStack, 0);
}

}  // namespace authoring
