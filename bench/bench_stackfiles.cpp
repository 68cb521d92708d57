// Reading and writing card stacks: a full 300-card .ZRC stack with sounds and
// pictures, the same stack saved over an existing file, a 300-card legacy
// .ZRS file, and the card line coding on long texts. Each read and write is
// beside its floor: the same bytes through QFile (or QSaveFile) as Latin-1
// lines, which is what any single-byte decoder can reach.

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "settings/StackLoading.h"

namespace {

constexpr int kCards = 300;
const QString kStackName = QStringLiteral("bench.zrc");
const QString kUtf8StackName = QStringLiteral("utf8.zrc");

// The same cards as MakeStackFile's, in UTF-8 after the byte-order mark.
QByteArray MakeUtf8StackFile(int cards) {
  QByteArray bytes(codepage::kUtf8Mark, codepage::kUtf8MarkSize);
  codepage::AppendUtf8(bytes, codepage::Decode(MakeStackFile(cards)));
  return bytes;
}

// A whole stack is loaded as the program does, into the table with its
// Topic; the file dialog's description reads the header only.
qint16 LoadAsTheProgramDoes(BenchApp& b, const QString& fileName, int readMode) {
  QString directory = b.dir.path();
  if (readMode == kReadWholeStack) return LoadStackIntoTable(b.app, directory, fileName);
  return LoadStackFile(directory, fileName, readMode).error;
}

// Loads the file into a fresh table; false when it did not give 300 cards.
bool LoadOnce(BenchApp& b, const QString& fileName, int readMode, qint16& error) {
  InitStackTable(b.app);
  error = LoadAsTheProgramDoes(b, fileName, readMode);
  return error == 0 && (readMode != kReadWholeStack || CurrentRecord(b.app).CardCount == kCards);
}

void BM_LoadStackFile(benchmark::State& state, const QString& fileName, const QByteArray& bytes,
                      int readMode) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(fileName, bytes), "cannot write the stack file"))
    return;
  qint16 error = 0;
  if (!Require(state, LoadOnce(b, fileName, readMode, error), "the stack did not load")) return;
  if (readMode == kReadWholeStack) {
    const StackRecord& record = CurrentRecord(b.app);
    bool whole = !record.Text[kCards][Side::Front].isEmpty() &&
                 !record.Text[kCards][Side::Back].isEmpty() &&
                 !(record.Sound[kCards][Side::Front] + record.Sound[kCards][Side::Back]).isEmpty();
    if (fileName == kStackName || fileName == kUtf8StackName)
      whole = whole &&
              record.Sound[kCards][Side::Front] == b.Path(SoundName(kCards, Side::Front)) &&
              record.Picture[kCards][Side::Back] == b.Path(PictureName(kCards, Side::Back));
    if (!Require(state, whole, "the last card lost its text, sound or picture")) return;
  }
  for (auto _ : state) {
    // A load frees nothing: the table of the round before goes untimed.
    state.PauseTiming();
    InitStackTable(b.app);
    state.ResumeTiming();
    error = LoadAsTheProgramDoes(b, fileName, readMode);
    if (error != 0) {
      state.SkipWithError("a load failed");
      break;
    }
    benchmark::DoNotOptimize(b.app.Stacks.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_LoadStackFile_Zrc(benchmark::State& state) {
  BM_LoadStackFile(state, kStackName, MakeStackFile(kCards), kReadWholeStack);
}

// The stack file dialog reads only the header of each file it describes.
void BM_LoadStackFile_ZrcHeaderOnly(benchmark::State& state) {
  BM_LoadStackFile(state, kStackName, MakeStackFile(kCards), 0);
}

void BM_LoadStackFile_Zrs(benchmark::State& state) {
  BM_LoadStackFile(state, QStringLiteral("bench.zrs"), MakeLegacyStackFile(kCards),
                   kReadWholeStack);
}

// The same cards in UTF-8 beside them in the code page, in the same run.
void BM_LoadStackFile_Utf8(benchmark::State& state) {
  BM_LoadStackFile(state, kUtf8StackName, MakeUtf8StackFile(kCards), kReadWholeStack);
}

void BM_LoadStackFile_Utf8_Floor(benchmark::State& state) { BM_LoadStackFile_Zrc(state); }

// Saving the whole stack over the existing file: a complete new file renamed
// over the old one. The stack is read from `bytes` and saved in the coding
// it was read in.
void BM_SaveStackFrom(benchmark::State& state, const QString& fileName, const QByteArray& bytes) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(fileName, bytes), "cannot write the stack file"))
    return;
  qint16 error = 0;
  if (!Require(state, LoadOnce(b, fileName, kReadWholeStack, error), "the stack did not load"))
    return;
  const QString target = b.Path(QStringLiteral("saved.zrc"));
  const StackRecord& stack = CurrentRecord(b.app);
  const QString topicLine = StackTopicLine(b.app, stack);
  error = SaveStack(stack, topicLine, target);
  const qint64 size = QFileInfo(target).size();
  if (!Require(state, error == 0 && size > 0, "the first save failed")) return;
  QFile saved(target);
  const bool utf8 = bytes.startsWith(codepage::kUtf8Mark);
  if (!Require(
          state,
          saved.open(QIODevice::ReadOnly) && saved.read(3).startsWith(codepage::kUtf8Mark) == utf8,
          "the save did not keep the stack's coding"))
    return;

  for (auto _ : state) {
    error = SaveStack(stack, topicLine, target);
    if (error != 0) {
      state.SkipWithError("a save failed");
      break;
    }
  }
  // The saved file must read back as the same stack.
  InitStackTable(b.app);
  if (!LoadOnce(b, QStringLiteral("saved.zrc"), kReadWholeStack, error))
    state.SkipWithError("the saved stack is bad");
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_SaveStack(benchmark::State& state) {
  BM_SaveStackFrom(state, kStackName, MakeStackFile(kCards));
}

void BM_SaveStack_Utf8(benchmark::State& state) {
  BM_SaveStackFrom(state, kUtf8StackName, MakeUtf8StackFile(kCards));
}

void BM_SaveStack_Utf8_Floor(benchmark::State& state) { BM_SaveStack(state); }

// The floor of a load: the file read with QFile, decoded as Latin-1 (which
// differs from the code page in 32 codes only) and split into its lines.
QStringList ReadLatin1Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void BM_ReadLinesFloor(benchmark::State& state, const QString& fileName, const QByteArray& bytes) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(fileName, bytes), "cannot write the stack file"))
    return;
  const QString path = b.Path(fileName);
  if (!Require(state, ReadLatin1Lines(path).size() == bytes.count('\n'), "the lines did not split"))
    return;
  QStringList lines;
  for (auto _ : state) {
    state.PauseTiming();  // as for the load, the lines of the round before go untimed
    lines = QStringList();
    state.ResumeTiming();
    lines = ReadLatin1Lines(path);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_LoadStackFile_Zrc_Floor(benchmark::State& state) {
  BM_ReadLinesFloor(state, kStackName, MakeStackFile(kCards));
}

void BM_LoadStackFile_Zrs_Floor(benchmark::State& state) {
  BM_ReadLinesFloor(state, QStringLiteral("bench.zrs"), MakeLegacyStackFile(kCards));
}

// The floor of a header read: the first two lines through QFile, as Latin-1.
void BM_LoadStackFile_ZrcHeaderOnly_Floor(benchmark::State& state) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(kStackName, MakeStackFile(kCards)),
               "cannot write the stack file"))
    return;
  const QString path = b.Path(kStackName);
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      state.SkipWithError("cannot open the stack file");
      break;
    }
    const QString topic = QString::fromLatin1(file.readLine());
    const QString description = QString::fromLatin1(file.readLine());
    benchmark::DoNotOptimize(topic.size() + description.size());
  }
}

// The floor of a save: the lines of the saved stack, already in memory,
// written as Latin-1 with CR LF to a file beside the old one, synced and
// renamed over it, as the real save does.
void BM_SaveStack_Floor(benchmark::State& state) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(kStackName, MakeStackFile(kCards)),
               "cannot write the stack file"))
    return;
  const QStringList lines = ReadLatin1Lines(b.Path(kStackName));
  const QString target = b.Path(QStringLiteral("floor.zrc"));
  for (auto _ : state) {
    AtomicFile file(target);
    bool ok = file.Open() == 0;
    for (const QString& line : lines) ok = ok && file.Write(line.toLatin1() + "\r\n") == 0;
    if (!ok || file.Commit() != 0) {
      state.SkipWithError("the write failed");
      break;
    }
  }
  if (QFileInfo(target).size() != QFileInfo(b.Path(kStackName)).size())
    state.SkipWithError("the floor wrote other bytes");
}

// A text of `length` characters with a caret and a line break every few words.
QString LongText(int length) { return CardText(7, Side::Front, length); }

void BM_EncodeCardLine(benchmark::State& state) {
  const QString text = LongText(static_cast<int>(state.range(0)));
  const QString sound = QStringLiteral("/home/user/cards/bonjour.wav");
  const QString picture = QStringLiteral("/home/user/cards/maison.jpg");
  // The line must read back as the text it came from.
  const QString line = EncodeCardLine(text, sound, picture);
  const QString coded = line.left(line.size() - QStringLiteral(" bonjour.wav maison.jpg").size());
  if (!Require(state, DecodeCardText(coded) == text, "the line does not decode to its text"))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(EncodeCardLine(text, sound, picture));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_DecodeCardText(benchmark::State& state) {
  const QString text = LongText(static_cast<int>(state.range(0)));
  const QString coded = EncodeCardLine(text, QString(), QString()).chopped(2);
  if (!Require(state, DecodeCardText(coded) == text, "the line does not decode to its text"))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeCardText(coded));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * coded.size() * 2);
}

}  // namespace

BENCHMARK(BM_LoadStackFile_Zrc)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_ZrcHeaderOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_Zrs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveStack)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_Zrc_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_Zrs_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_ZrcHeaderOnly_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveStack_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
// A UTF-8 stack's "floor" is the same cards loaded or saved in the code page.
BENCHMARK(BM_LoadStackFile_Utf8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadStackFile_Utf8_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveStack_Utf8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveStack_Utf8_Floor)->Unit(benchmark::kMicrosecond)->UseRealTime();
const bool kTargets =
    FloorTarget("BM_LoadStackFile_Zrc", 4) && FloorTarget("BM_LoadStackFile_Zrs", 4) &&
    FloorTarget("BM_LoadStackFile_ZrcHeaderOnly", 4) && FloorTarget("BM_SaveStack", 4) &&
    FloorTarget("BM_LoadStackFile_Utf8", 1.2) && FloorTarget("BM_SaveStack_Utf8", 1.2);
// 256 is the longest card text; the longer ones show how the coding scales.
BENCHMARK(BM_EncodeCardLine)->Arg(256)->Arg(4096)->Arg(65536)->Complexity();
BENCHMARK(BM_DecodeCardText)->Arg(256)->Arg(4096)->Arg(65536)->Complexity();
