#pragma once
// Key assignments of the current Topic, made up for a test.

#include <initializer_list>

#include "core/AppState.h"
#include "platform/Codepage.h"

// Side '1' front, '2' back, '3' both; mask 1 Shift, 2 Ctrl, 4 Alt, -1 an emptied slot.
inline KeyAssignment Assign(char side, int mask, int keyCode, int charCode) {
  return {QLatin1Char(side), mask < 0 ? QLatin1Char(' ') : QChar(u'0' + mask),
          codepage::CodeChar(keyCode), codepage::CodeChar(charCode)};
}

// KeyList 1.. = `keys`, KeyCount their number.
inline void SetKeys(AppState& app, std::initializer_list<KeyAssignment> keys) {
  app.KeyList = {};
  int i = 0;
  for (const KeyAssignment& key : keys) app.KeyList[static_cast<size_t>(++i)] = key;
  app.KeyCount = static_cast<qint16>(i);
}
