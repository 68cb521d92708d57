#pragma once
// The font a card text is shown in.

#include <QFont>
#include <QString>

struct AppState;

// The named font at `points`. A font the system lacks becomes the default sans
// font, its size scaled so that the Topics' default of 8.25 points reads as
// the system's default size. Whether the system has it is asked of app.Fonts.
QFont CardFont(const AppState& app, const QString& name, float points);
// The same when the caller knows already whether the system has the font
// (asking the system costs a font lookup each time).
QFont CardFont(const QString& name, float points, bool systemHasFont);
