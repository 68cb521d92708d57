// The converter on a 10,000-card tab-separated file: into tab-separated
// text again (one file) and into stacks (34 numbered files), each beside
// its floor: the same bytes read as UTF-8 lines through QFile and written
// through QSaveFile into as many files, which is what any converter must do.

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "exchange/CardSet.h"
#include "exchange/Conversion.h"
#include "exchange/DelimitedText.h"
#include "exchange/StackCards.h"

namespace {

constexpr int kCards = 10000;
// Rounds the division up: (10000 + 299) / 300 is 34, that is 33 full files of 300 cards and a last
// one of 100.
constexpr int kStackFiles = (kCards + 299) / 300;

// The tab-to-tab run must give these bytes back unchanged, so the two header lines and the form of
// the rows have to be just what the converter itself writes.
QByteArray MakeTabFile() {
  QByteArray bytes = "#separator:tab\r\n#html:false\r\n";
  for (int card = 1; card <= kCards; ++card)
    AppendDelimitedRow(
        bytes, {CardText(card, Side::Front, 40).toUtf8(), CardText(card, Side::Back, 120).toUtf8()},
        '\t', true);
  return bytes;
}

// Built on the first call, which comes in the untimed setup, and then shared by the input file,
// the comparison and the byte counts.
const QByteArray& TabFile() {
  static const QByteArray bytes = MakeTabFile();
  return bytes;
}

ConvertOptions Options(const BenchApp& b, const QString& out) {
  ConvertOptions options;
  options.in = b.Path(QStringLiteral("cards.tsv"));
  options.out = b.Path(out);
  // The same options serve each run of a benchmark, so from the second run on the output files
  // already exist.
  options.force = true;
  return options;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty array, which cannot equal the input, so the check fails.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The conversion's result, checked before and after timing.
bool Converted(const BenchApp& b, const QString& out) {
  if (out.endsWith(QLatin1String(".tsv"))) return FileBytes(b.Path(out)) == TabFile();
  ExchangeReport report;
  const CardSet last =
      ReadStackCards(b.Path(QStringLiteral("cards-%1.zrc").arg(kStackFiles)), report);
  // The last file must hold 10000 - 33 * 300 = 100 cards. The size is tested before last(), which
  // needs a list that is not empty.
  return !report.Failed() && last.cards.size() == kCards - (kStackFiles - 1) * 300 &&
         last.cards.last().sides[Side::Back].text == CardText(kCards, Side::Back, 120);
}

void BM_Convert(benchmark::State& state, const QString& out) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(QStringLiteral("cards.tsv"), TabFile()),
               "cannot write the input"))
    return;
  const ConvertOptions options = Options(b, out);
  // An untimed run, so that wrong output stops the benchmark before anything is measured.
  const ConvertResult first = RunConversion(options);
  if (!Require(state, first.status == kExitOk && Converted(b, out), "the conversion is wrong"))
    return;
  for (auto _ : state) {
    const ConvertResult result = RunConversion(options);
    if (result.status != kExitOk) {
      state.SkipWithError("a conversion failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
    benchmark::DoNotOptimize(result.written.size());
  }
  // The loop looks only at the status, so the files left by its last run are compared here.
  Require(state, Converted(b, out), "the last conversion is wrong");
  state.SetBytesProcessed(state.iterations() * TabFile().size());
}

// Reads the lines as text and writes them back, spread over `files` files.
void BM_Convert_Floor(benchmark::State& state, int files) {
  BenchApp b;
  if (!Require(state, b.Valid() && b.WriteFile(QStringLiteral("cards.tsv"), TabFile()),
               "cannot write the input"))
    return;
  qsizetype written = 0;
  for (auto _ : state) {
    QFile in(b.Path(QStringLiteral("cards.tsv")));
    if (!in.open(QIODevice::ReadOnly)) {
      state.SkipWithError("cannot read the input");
      break;
    }
    QStringList lines;
    // The decoder keeps state between calls, so each iteration starts a new one. readLine keeps
    // the line ends, without which the byte count below would fall short.
    QStringDecoder decoder(QStringDecoder::Utf8);
    while (!in.atEnd()) lines.append(decoder(in.readLine()));
    written = 0;
    // Rounded up so that no line is left over: 10,002 lines in 34 files would make 295 a file,
    // with 267 in the last.
    const qsizetype perFile = (lines.size() + files - 1) / files;
    for (int f = 0; f < files; ++f) {
      QSaveFile out(b.Path(QStringLiteral("floor-%1.txt").arg(f)));
      // This leaves only the inner loop; the bytes not written then show in the comparison below.
      if (!out.open(QIODevice::WriteOnly)) break;
      for (qsizetype l = f * perFile; l < qMin(lines.size(), (f + 1) * perFile); ++l)
        written += out.write(lines.at(l).toUtf8());
      if (!out.commit()) break;
    }
    if (written != TabFile().size()) {
      state.SkipWithError("the floor lost bytes");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * TabFile().size());
}

void BM_ConvertTabToTab(benchmark::State& state) { BM_Convert(state, QStringLiteral("out.tsv")); }
void BM_ConvertTabToTab_Floor(benchmark::State& state) { BM_Convert_Floor(state, 1); }
void BM_ConvertTabToStacks(benchmark::State& state) {
  BM_Convert(state, QStringLiteral("cards.zrc"));
}
void BM_ConvertTabToStacks_Floor(benchmark::State& state) { BM_Convert_Floor(state, kStackFiles); }

BENCHMARK(BM_ConvertTabToTab)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertTabToTab_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertTabToStacks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertTabToStacks_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The calls run as the program starts, before main, and the second is made only if the first
// returns true.
const bool kTarget =
    FloorTarget("BM_ConvertTabToTab", 2) && FloorTarget("BM_ConvertTabToStacks", 2);

}  // namespace
