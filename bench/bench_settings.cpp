// The settings file: loading a Topic's fonts and 30 key assignments, beside
// its floor (one read and parse of the same file), and the write path, which
// renames a complete new file over the old one on every single write.

#include <QFile>
#include <QStringList>
#include <utility>
#include <vector>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"

namespace {

// "General" and ten Topics: the most the Topic list holds.
constexpr int kTopics = 10;
const QString kLastTopic = QStringLiteral("Topic 10");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PrepareSettings(benchmark::State& state, BenchApp& b) {
  return Require(
      state, b.Valid() && b.WriteFile(QStringLiteral("ZRWSETUP.INI"), MakeSettingsFile(kTopics)),
      "cannot write the settings file");
}

// The last Topic's section: the reader passes every other one first.
void BM_LoadTopicSettings(benchmark::State& state) {
  BenchApp b;
  if (!PrepareSettings(state, b)) return;
  const QByteArray before = ReadAll(b.profile.Path());
  LoadTopicSettings(b.app, kLastTopic);
  if (!Require(state,
               b.app.KeyCount == 30 && b.app.KeyList[30].Character == QChar(0x00C0 + 29) &&
                   b.app.FrontFontName == QStringLiteral("DejaVu Sans") &&
                   b.app.BackFontSize == 10.5f,
               "the Topic's settings did not load"))
    return;
  if (!Require(state, ReadAll(b.profile.Path()) == before, "loading rewrote the settings file"))
    return;
  for (auto _ : state) {
    LoadTopicSettings(b.app, kLastTopic);
    benchmark::DoNotOptimize(b.app.KeyList.data());
  }
}

// The floor: what any reader must do once, reading the same file whole and
// parsing it into sections and keys, then finding the Topic's five values.
void BM_LoadTopicSettings_Floor(benchmark::State& state) {
  BenchApp b;
  if (!PrepareSettings(state, b)) return;
  const QString path = b.profile.Path();
  const QStringList wanted = {"FRONTFONT", "FRONTSIZE", "BACKFONT", "BACKSIZE", "KEYS"};
  const auto readOnce = [&] {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringList();
    const QString text = QString::fromLatin1(file.readAll());
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    for (QStringView line : QStringView(text).split(u'\n')) {
      line = line.trimmed();
      if (line.startsWith(u'[')) {
        sections.push_back({line.mid(1, line.size() - 2).toString(), {}});
      } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !sections.empty()) {
        sections.back().second.push_back(
            {line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString()});
      }
    }
    QStringList values;
    for (const auto& [section, keys] : sections) {
      if (section.compare(kLastTopic, Qt::CaseInsensitive) != 0) continue;
      for (const QString& key : wanted)
        for (const auto& [name, value] : keys)
          if (name.compare(key, Qt::CaseInsensitive) == 0) values << value;
    }
    return values;
  };
  const QStringList values = readOnce();
  if (!Require(state,
               values.size() == 5 && values[0] == QStringLiteral("DejaVu Sans") &&
                   values[4].size() >= 119,
               "the floor did not find the Topic's settings"))
    return;
  for (auto _ : state) {
    QStringList found = readOnce();
    benchmark::DoNotOptimize(found);
  }
}

void BM_ParseKeys(benchmark::State& state) {
  BenchApp b;
  const QString keys = ThirtyKeyAssignments();
  ParseKeys(b.app, keys);
  if (!Require(state, b.app.KeyCount == 30 && b.app.KeyList[1].Side == QLatin1Char('1'),
               "the keys did not parse"))
    return;
  for (auto _ : state) {
    ParseKeys(b.app, keys);
    benchmark::DoNotOptimize(b.app.KeyList.data());
  }
}

// One font size written, as the font dialog does it. Argument 1 writes a new
// value each time, 0 the value the file already holds.
void BM_ProfileWriteString(benchmark::State& state) {
  BenchApp b;
  if (!PrepareSettings(state, b)) return;
  const bool changing = state.range(0) != 0;
  const QString section = QStringLiteral("Topic 5");
  const QString key = QStringLiteral("FRONTSIZE");
  if (!Require(state, b.profile.WriteString(section, key, QStringLiteral(" 14")) == 0,
               "the write failed"))
    return;
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    const QString value = changing && odd ? QStringLiteral(" 16") : QStringLiteral(" 14");
    if (b.profile.WriteString(section, key, value) != 0) {
      state.SkipWithError("a write failed");
      break;
    }
  }
  const QString expected = changing && odd ? QStringLiteral("16") : QStringLiteral("14");
  if (b.profile.GetString(section, key, QString(), 9) != expected)
    state.SkipWithError("the value did not read back");
  state.counters["file_bytes"] = static_cast<double>(ReadAll(b.profile.Path()).size());
}

// The first start: no settings file, then the Topic list and General's fonts.
void BM_EnsureSettingsFile_FirstStart(benchmark::State& state) {
  BenchApp b;
  if (!Require(state, b.Valid(), "no temporary directory")) return;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(b.profile.Path());
    state.ResumeTiming();
    EnsureSettingsFile(b.app);
  }
  if (b.profile.GetString(QStringLiteral("General"), QStringLiteral("BACKSIZE"), QString(), 9) !=
      QStringLiteral("8.25"))
    state.SkipWithError("the settings file was not made");
}

}  // namespace

BENCHMARK(BM_LoadTopicSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadTopicSettings_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
const bool kTarget = FloorTarget("BM_LoadTopicSettings", 2);
BENCHMARK(BM_ParseKeys);
BENCHMARK(BM_ProfileWriteString)
    ->ArgName("changing")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_EnsureSettingsFile_FirstStart)->Unit(benchmark::kMicrosecond)->UseRealTime();
