// Bytes as the settings file: reads of what it holds, then writes and
// removals that must read back as written.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(QStringLiteral("ZRWSETUP.INI"), data, size);
  Profile profile(ScratchDir() + QStringLiteral("/ZRWSETUP.INI"));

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
  return 0;
}
