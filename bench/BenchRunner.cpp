#include "BenchRunner.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "BenchFloors.h"

namespace {

// Google Benchmark's console output, counting the benchmarks that stopped
// with an error and keeping every repetition's time (or, when only the
// aggregates are reported, their median and variation) for the floor table.
class FloorReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors;
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double value = run.GetAdjustedRealTime();
      Measured& figure = measured[name];
      if (run.run_type == Run::RT_Iteration)
        figure.samples.push_back(value / benchmark::GetTimeUnitMultiplier(run.time_unit));
      else if (run.aggregate_name == "median")
        figure.median = value / benchmark::GetTimeUnitMultiplier(run.time_unit);
      else if (run.aggregate_name == "cv")
        figure.variation = run.real_accumulated_time;  // a fraction, not a time
    }
    benchmark::ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
  std::map<std::string, Measured> measured;
};

}  // namespace

int RunBenchmarks(int argc, char** argv) {
  // Blocks of 128 KiB and more would otherwise come from the system one by
  // one, or not, as malloc's threshold moves with what was freed before: a
  // figure could halve or double with the order the benchmarks ran in.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular;
  FloorReporter reporter(options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::vector<std::string> names;
  for (const auto& [name, figure] : reporter.measured) names.push_back(name);
  PrintFloorTable(std::cout, FloorPairs(names), reporter.measured);
  std::cout.flush();
  return reporter.errors == 0 ? 0 : 1;
}
