#pragma once
// One key assignment: four one-character fields, stored in this order.

#include <QChar>
#include <array>

struct KeyAssignment {
  QChar Side;       // '1' front, '2' back, '3' both
  QChar Modifiers;  // digit of the mask 1 Shift, 2 Ctrl, 4 Alt; ' ' marks an emptied slot
  QChar Key;        // character whose code is the virtual key code
  QChar Character;  // the character typed

  bool operator==(const KeyAssignment&) const = default;
};

inline constexpr int kMaxKeys = 30;
using KeyAssignmentList = std::array<KeyAssignment, kMaxKeys + 1>;  // 0 unused
