#pragma once
// A Topic's section: FRONTFONT, FRONTSIZE, BACKFONT, BACKSIZE, KEYS.

#include "core/AppState.h"
#include "core/DefaultFont.h"

// The largest size the font dialog offers.
inline constexpr float kMaxFontSize = 32.0f;
inline constexpr int kKeysLength = 120;

// Sizes as written: shortest decimal text, a leading blank when not negative (" 8.25", " 10").
QString FormatFontSize(float size);
// The number at the start of the text after blanks; 0 when none.
float ReadFontSize(const QString& text);
// A stored size as the windows use it: one the font dialog cannot produce
// (above kMaxFontSize, or not above 0, as only a hand edit makes) is the default.
float StoredFontSize(const QString& text);

void LoadTopicSettings(AppState& app, const QString& topicName);
void ParseKeys(AppState& app, const QString& keys);
// The savers write the settings file once; they return 0 or the file error,
// and then nothing of theirs was written.
qint16 SaveTopicFonts(AppState& app, const QString& topicName, const QString& frontName,
                      float frontSize, const QString& backName, float backSize);
// `list` holds entries 1..count; entries whose Modifiers is a blank are left out.
// A name not in the list is added as a new Topic, with the current font
// globals, in the same write; when that fails the list in memory stays as it was.
qint16 SaveTopicKeys(AppState& app, const QString& topicName, const KeyAssignmentList& list,
                     int count);
