#pragma once
// Rules of the description box that need no window.

#include <QString>

namespace desctext {

inline constexpr int kMaxLength = 64;

// Whether a typed text may go into a box that holds `current`: nothing more
// once it holds 64 characters, and only characters of the code page.
bool AcceptsTypedText(const QString& current, const QString& typed);

// Composes accents with their letters, then each character still outside the
// code page becomes one '?' (`replaced` tells whether any did). `cursor` moves
// to the same place in the result.
QString ReplaceOutsideCodepage(const QString& text, int& cursor, bool& replaced);

}  // namespace desctext
