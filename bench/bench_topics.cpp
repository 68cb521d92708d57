// Deleting a Topic from a full Topic list, beside its floor (the resulting
// settings file written once). The deletion writes the file once for the
// section and once for every later name it moves down.

#include <QFile>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "core/StackTable.h"
#include "platform/AtomicFile.h"
#include "settings/Topics.h"
#include "topics/TopicRules.h"

namespace {

// "General" and ten Topics; deleting the first moves the nine after it.
constexpr int kTopics = 10;
constexpr int kStacks = 20;
const QString kSettingsName = QStringLiteral("ZRWSETUP.INI");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The full list read, and stacks loaded in every Topic.
bool Prepare(BenchApp& b, const QByteArray& settings) {
  if (!b.WriteFile(kSettingsName, settings)) return false;
  LoadTopicMenu(b.app);
  InitStackTable(b.app);
  for (int i = 0; i < kStacks; ++i) {
    AddStackEntry(b.app);
    CurrentRecord(b.app).Topic = static_cast<qint16>(i % (kTopics + 1));
  }
  b.app.CurrentTopic = kTopics;
  return b.app.TopicCount == kTopics;
}

bool Deleted(const BenchApp& b) {
  return b.app.TopicCount == kTopics - 1 && b.app.TopicNames.value(1) == "Topic 2" &&
         b.app.CurrentTopic == kTopics - 1 && b.app.Stacks[1].Topic == 0 &&
         b.app.Stacks[2].Topic == 1 &&
         !b.profile.Sections().contains(QStringLiteral("Topic 1"), Qt::CaseInsensitive);
}

void BM_DeleteTopic(benchmark::State& state) {
  BenchApp b;
  const QByteArray settings = MakeSettingsFile(kTopics);
  if (!Require(state, b.Valid() && Prepare(b, settings), "cannot prepare the Topic list")) return;
  if (!Require(state, DeleteTopic(b.app, 1) == 0 && Deleted(b), "the Topic was not deleted"))
    return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool ready = Prepare(b, settings);
    state.ResumeTiming();
    if (!ready || DeleteTopic(b.app, 1) != 0) {
      state.SkipWithError("a deletion failed");
      break;
    }
  }
  Require(state, Deleted(b), "the last deletion did not take");
}

// The floor: the settings file as the deletion leaves it, written once,
// synced and renamed over the old one, as every save of the program is.
void BM_DeleteTopic_Floor(benchmark::State& state) {
  BenchApp b;
  const QByteArray settings = MakeSettingsFile(kTopics);
  if (!Require(state, b.Valid() && Prepare(b, settings) && DeleteTopic(b.app, 1) == 0,
               "cannot prepare the Topic list"))
    return;
  const QByteArray result = ReadAll(b.profile.Path());
  for (auto _ : state) {
    state.PauseTiming();
    const bool ready = b.WriteFile(kSettingsName, settings);
    state.ResumeTiming();
    AtomicFile file(b.profile.Path());
    if (!ready || file.Open() != 0 || file.Write(result) != 0 || file.Commit() != 0) {
      state.SkipWithError("a write failed");
      break;
    }
  }
  Require(state, ReadAll(b.profile.Path()) == result, "the floor wrote something else");
}

}  // namespace

BENCHMARK(BM_DeleteTopic)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DeleteTopic_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
// One write: a deletion that wrote the file more than once would show here.
const bool kTarget = FloorTarget("BM_DeleteTopic", 3);
