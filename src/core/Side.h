#pragma once
// A card's two sides, and the forms a side takes where it is stored or shown:
// the index of an array of sides, the numbers 1/2 the study and key windows
// pass, the key list's '1'/'2'/'3' characters and the converter's names.

#include <QChar>
#include <array>
#include <optional>

enum class Side { Front, Back };
inline constexpr std::array<Side, 2> kSides{Side::Front, Side::Back};

constexpr Side OtherSide(Side side) { return side == Side::Front ? Side::Back : Side::Front; }

// The index of an array of the two sides: 0 front, 1 back.
constexpr int SideIndex(Side side) { return side == Side::Front ? 0 : 1; }
constexpr Side SideAtIndex(int index) { return index == 0 ? Side::Front : Side::Back; }

// The number a window names a side by: 1 front, 2 back (a key window that
// closes without a choice gives its negative).
constexpr int SideNumber(Side side) { return SideIndex(side) + 1; }

// The key list's side character: '1' front, '2' back, '3' both sides.
inline constexpr char16_t kBothSidesKey = u'3';
inline QChar KeySideChar(Side side) { return QChar(side == Side::Front ? u'1' : u'2'); }
// The side a key list character holds; none for both sides (or anything else).
inline std::optional<Side> SideOfKeyChar(QChar stored) {
  if (stored == u'1') return Side::Front;
  if (stored == u'2') return Side::Back;
  return std::nullopt;
}
// Whether an assignment stored for `stored` types on `side` (a both-sides
// assignment types on either).
inline bool KeyCharTypesOn(QChar stored, Side side) {
  return stored != KeySideChar(OtherSide(side));
}

// "front" or "back", as the converter reports a side.
constexpr const char* SideName(Side side) { return side == Side::Front ? "front" : "back"; }

// One value for each side, indexed by side.
template <class T>
struct BySide {
  std::array<T, 2> items{};

  T& operator[](Side side) { return items[static_cast<size_t>(SideIndex(side))]; }
  const T& operator[](Side side) const { return items[static_cast<size_t>(SideIndex(side))]; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  bool operator==(const BySide&) const = default;
};
