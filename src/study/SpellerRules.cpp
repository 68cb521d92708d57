/*
 * Trims and folds both texts the same way, then tests for equality.
 */
#include "study/SpellerRules.h"

#include "core/StackRecord.h"
#include "core/UnicodeText.h"

bool CheckAnswer(const QString& typed, const QString& answer) {
  return ComparableText(TrimRight(typed), true) == ComparableText(TrimRight(answer), true);
}
