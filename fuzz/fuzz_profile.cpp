// Bytes as the settings file: the profile reads and writes, then the settings
// layer over them: the Topic list, each Topic's fonts and keys, and a save of
// fonts and keys that must read back as written.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Codepage.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"

namespace {

// Reads of what the file holds, then writes and removals that read back as written.
void DriveProfile(Profile& profile) {
  const QStringList sections = profile.Sections();
  for (qsizetype i = 0; i < sections.size() && i < 16; ++i) {
    for (const char* key : {"0", "DEFAULT", "FRONTFONT", "FRONTSIZE", "KEYS"}) {
      const QString value = profile.GetString(sections[i], QLatin1String(key), QString(), 50);
      FUZZ_CHECK(value.size() <= 49);
      profile.GetInt(sections[i], QLatin1String(key), -1);
    }
  }
  FUZZ_CHECK(
      profile.GetString(QStringLiteral("TOPICS"), QStringLiteral("0"), QString(), 1).isEmpty());

  // A new key in a section of the file, and one in a new section.
  QStringList targets{QStringLiteral("ZERROW FUZZ")};
  if (!sections.isEmpty() && !sections.first().isEmpty()) targets.prepend(sections.first());
  for (const QString& section : targets) {
    const QString key = QStringLiteral("NEWKEY");
    const QString value = QStringLiteral("Value 12");
    if (profile.WriteString(section, key, value) != 0) continue;
    FUZZ_CHECK(profile.GetString(section, key, QString(), 256) == value);
    FUZZ_CHECK(profile.GetInt(section, key, -1) == 0);
    FUZZ_CHECK(profile.WriteString(section, key, QStringLiteral(" 42 ")) == 0);
    FUZZ_CHECK(profile.GetInt(section, key, -1) == 42);
    FUZZ_CHECK(profile.RemoveKey(section, key) == 0);
    FUZZ_CHECK(profile.GetString(section, key, QStringLiteral("gone"), 256) == "gone");
  }
  // Writing to one section leaves every other section where it was.
  const QStringList after = profile.Sections();
  for (const QString& section : sections) {
    bool touched = section.trimmed().isEmpty();
    for (const QString& target : targets)
      touched = touched || section.trimmed().compare(target.trimmed(), Qt::CaseInsensitive) == 0;
    FUZZ_CHECK(touched || after.contains(section));
  }
}

void CheckTopicSettings(const AppState& app) {
  FUZZ_CHECK(app.KeyCount >= 0 && app.KeyCount <= kMaxKeys);
  FUZZ_CHECK(app.FrontFontName.size() <= 50 && app.BackFontName.size() <= 50);
  FUZZ_CHECK(std::isfinite(app.FrontFontSize) && std::isfinite(app.BackFontSize));
}

// The Topic list and every Topic's fonts and keys, as the main window reads them.
void DriveSettings(Profile& profile, const uint8_t* data, size_t size) {
  AppState app;
  app.Settings = &profile;
  EnsureSettingsFile(app);
  LoadTopicMenu(app);
  FUZZ_CHECK(app.TopicCount >= 0 && app.TopicCount <= kMaxTopicIndex);
  FUZZ_CHECK(app.TopicNames.size() == app.TopicCount + 1);
  for (const QString& name : app.TopicNames)
    FUZZ_CHECK(!name.isEmpty() && name.size() <= kTopicNameLength);
  // The list as read is the list the file keeps from now on.
  const QStringList names = app.TopicNames;
  LoadTopicMenu(app);
  FUZZ_CHECK(app.TopicNames == names);

  SelectDefaultTopic(app);
  FUZZ_CHECK(app.CurrentTopic >= 0 && app.CurrentTopic <= app.TopicCount);
  CheckTopicSettings(app);
  for (const QString& name : names) {
    LoadTopicSettings(app, name);
    CheckTopicSettings(app);
  }

  // Any text as a KEYS value: whole groups of four, at most 30.
  const QString text = codepage::Decode(QByteArray(
      reinterpret_cast<const char*>(data), static_cast<qsizetype>(qMin<size_t>(size, 160))));
  ParseKeys(app, text);
  FUZZ_CHECK(app.KeyCount == qMin<qsizetype>(text.size() / 4, kMaxKeys));
  for (int i = 1; i <= app.KeyCount; ++i) {
    const KeyAssignment& entry = app.KeyList[static_cast<size_t>(i)];
    FUZZ_CHECK(entry.Side == text.at(4 * (i - 1)) && entry.Character == text.at(4 * i - 1));
  }

  // Fonts and keys saved for the last Topic read back as saved.
  const QString topic = names.last();
  KeyAssignmentList keys{};
  keys[1] = {QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('E'), QChar(0xE9)};
  keys[2] = {QLatin1Char('3'), QLatin1Char('6'), QLatin1Char('A'), QLatin1Char(' ')};
  if (SaveTopicFonts(app, topic, QStringLiteral("Arial"), 9.75f, QStringLiteral("Times"), 12.0f) !=
          0 ||
      SaveTopicKeys(app, topic, keys, 2) != 0)
    return;
  AppState reread;
  reread.Settings = &profile;
  LoadTopicMenu(reread);
  FUZZ_CHECK(reread.TopicNames == names);
  LoadTopicSettings(reread, topic);
  FUZZ_CHECK(reread.FrontFontName == "Arial" && reread.FrontFontSize == 9.75f);
  FUZZ_CHECK(reread.BackFontName == "Times" && reread.BackFontSize == 12.0f);
  FUZZ_CHECK(reread.KeyCount == 2 && reread.KeyList[1] == keys[1] && reread.KeyList[2] == keys[2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(QStringLiteral("ZRWSETUP.INI"), data, size);
  Profile profile(ScratchDir() + QStringLiteral("/ZRWSETUP.INI"));
  DriveProfile(profile);
  WriteInput(QStringLiteral("ZRWSETUP.INI"), data, size);
  DriveSettings(profile, data, size);
  return 0;
}
