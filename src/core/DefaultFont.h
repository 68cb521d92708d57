#pragma once
// The font every Topic starts with, and the one shown where a Topic names none.

#include <QString>

inline const QString kDefaultFontName = QStringLiteral("MS Sans Serif");
inline constexpr float kDefaultFontSize = 8.25f;
