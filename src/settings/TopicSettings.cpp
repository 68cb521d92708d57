#include "settings/TopicSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/StudySlots.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "settings/Topics.h"

namespace {

const QString kFrontFont = QStringLiteral("FRONTFONT");
const QString kFrontSize = QStringLiteral("FRONTSIZE");
const QString kBackFont = QStringLiteral("BACKFONT");
const QString kBackSize = QStringLiteral("BACKSIZE");
const QString kKeys = QStringLiteral("KEYS");

// Read limits of the Topic's keys (the profile's buffer holds one more).
constexpr int kFontNameLength = 50;
constexpr int kFontSizeLength = 8;

// Reads a font key; a missing one gets its default, to be written with the others.
QString ReadOrDefault(AppState& app, ProfileBatch& defaults, const QString& topic,
                      const QString& key, int length, const QString& defaultValue) {
  const QString value = app.Settings->GetString(topic, key, QString(), length + 1);
  if (!value.isEmpty()) return value;
  defaults.WriteString(topic, key, defaultValue);
  return defaultValue;
}

void AddFonts(ProfileBatch& batch, const QString& topicName, const QString& frontName,
              float frontSize, const QString& backName, float backSize) {
  batch.WriteString(topicName, kFrontFont, frontName);
  batch.WriteString(topicName, kFrontSize, FormatFontSize(frontSize));
  batch.WriteString(topicName, kBackFont, backName);
  batch.WriteString(topicName, kBackSize, FormatFontSize(backSize));
}

}  // namespace

QString FormatFontSize(float size) {
  if (!std::isfinite(size)) size = 0.0f;
  if (size == 0.0f) size = 0.0f;  // no "-0"
  // Fixed notation never produces an exponent. The largest float takes 39 digits and the tiniest
  // fractions stay under 50 characters, so 64 are enough.
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::fixed);
  QString text =
      ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
  // The blank stands where a minus sign would: 10 gives " 10", -2.5 gives "-2.5".
  if (size >= 0.0f) text.prepend(QLatin1Char(' '));
  return text;
}

float ReadFontSize(const QString& text) {
  // A number beyond the range of float would make the conversion undefined.
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(LeadingNumber(text), -kLargest, kLargest));
}

float StoredFontSize(const QString& text) {
  const float size = ReadFontSize(text);
  // Text without a number reads as 0 and so gives the default too: "" and "40" both become 8.25,
  // while " 10" stays 10. The text in the file is not corrected.
  return size > 0.0f && size <= kMaxFontSize ? size : kDefaultFontSize;
}

void LoadTopicSettings(AppState& app, const QString& topicName) {
  const QString defaultSize = FormatFontSize(kDefaultFontSize);
  ProfileBatch defaults;
  const QString frontName =
      ReadOrDefault(app, defaults, topicName, kFrontFont, kFontNameLength, kDefaultFontName);
  const QString frontSize =
      ReadOrDefault(app, defaults, topicName, kFrontSize, kFontSizeLength, defaultSize);
  const QString backName =
      ReadOrDefault(app, defaults, topicName, kBackFont, kFontNameLength, kDefaultFontName);
  const QString backSize =
      ReadOrDefault(app, defaults, topicName, kBackSize, kFontSizeLength, defaultSize);
  if (!defaults.IsEmpty()) app.Settings->Apply(defaults);
  app.FrontFontName = frontName;
  app.FrontFontSize = StoredFontSize(frontSize);
  app.BackFontName = backName;
  app.BackFontSize = StoredFontSize(backSize);

  QString keys = app.Settings->GetString(topicName, kKeys, QString(), kKeysLength + 1);
  // The read drops the blanks after the last group, and with them the last
  // assignment's character when that is a blank: give it back.
  if (keys.size() % 4 == 3) keys.append(QLatin1Char(' '));
  ParseKeys(app, keys);
}

void ParseKeys(AppState& app, const QString& keys) {
  const qsizetype count = std::min<qsizetype>(keys.size() / 4, kMaxKeys);
  for (qsizetype i = 1; i <= count; ++i) {
    const qsizetype at = 4 * (i - 1);
    KeyAssignment& entry = app.KeyList[static_cast<size_t>(i)];
    entry.Side = keys.at(at);
    entry.Modifiers = keys.at(at + 1);
    entry.Key = keys.at(at + 2);
    entry.Character = keys.at(at + 3);
  }
  app.KeyCount = static_cast<qint16>(count);
  StudyWindowsFollowKeys(app);
}

qint16 SaveTopicFonts(AppState& app, const QString& topicName, const QString& frontName,
                      float frontSize, const QString& backName, float backSize) {
  ProfileBatch batch;
  AddFonts(batch, topicName, frontName, frontSize, backName, backSize);
  return app.Settings->Apply(batch);
}

qint16 SaveTopicKeys(AppState& app, const QString& topicName, const KeyAssignmentList& list,
                     int count) {
  QString keys;
  const int last = std::clamp(count, 0, kMaxKeys);
  for (int i = 1; i <= last; ++i) {
    const KeyAssignment& entry = list[static_cast<size_t>(i)];
    if (entry.Modifiers == QLatin1Char(' ')) continue;  // a slot emptied by a deletion
    keys += entry.Side;
    keys += entry.Modifiers;
    keys += entry.Key;
    keys += entry.Character;
  }
  keys = keys.leftJustified(kKeysLength, QLatin1Char(' '));

  // A new Topic reaches the file whole, list entry, fonts and keys, or not at all.
  ProfileBatch batch;
  const bool adding = FindTopic(app, topicName) < 0;
  const qint16 index = static_cast<qint16>(app.TopicCount + 1);
  if (adding) {
    batch.WriteString(kTopicsSection, QString::number(index), topicName);
    AddFonts(batch, topicName, app.FrontFontName, app.FrontFontSize, app.BackFontName,
             app.BackFontSize);
  }
  batch.WriteString(topicName, kKeys, keys);
  if (const qint16 error = app.Settings->Apply(batch)) return error;  // not added
  if (adding) {
    app.TopicCount = index;
    app.CurrentTopic = index;
    // Keeps the list's captions in step with TopicCount until the caller reloads the menu.
    while (app.TopicNames.size() < app.TopicCount) app.TopicNames.append(QString());
    app.TopicNames.append(TopicCaption(topicName));
  }
  return 0;
}
