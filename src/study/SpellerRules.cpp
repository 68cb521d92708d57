/*
 * Brings both texts to one form, trimmed and upper-cased, then compares.
 */
#include "study/SpellerRules.h"

#include "core/StackRecord.h"
#include "platform/Codepage.h"

bool CheckAnswer(const QString& typed, const QString& answer) {
  return codepage::ToUpper(TrimRight(typed)) == codepage::ToUpper(TrimRight(answer));
}
