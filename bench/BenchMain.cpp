// The benchmarks' main: Google Benchmark's own, except that a benchmark that
// stopped with an error (its input did not load, a write failed...) makes the
// run fail instead of passing unnoticed, and that every benchmark with a
// floor (a benchmark of the same name and arguments with "_Floor" after the
// name: the least any code could do for the same result) is printed beside
// it at the end, with the ratio of their times.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kFloorSuffix = "_Floor";

class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors;
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      times[run.benchmark_name()].push_back(run.real_accumulated_time /
                                            static_cast<double>(run.iterations));
    }
    benchmark::ConsoleReporter::ReportRuns(runs);
  }

  // Each benchmark that has a floor: its median time, the floor's, the ratio.
  void PrintFloors() const {
    bool header = false;
    for (const auto& [name, floorTimes] : times) {
      const std::string::size_type at = name.find(kFloorSuffix);
      if (at == std::string::npos) continue;
      const std::string measured =
          name.substr(0, at) + name.substr(at + std::char_traits<char>::length(kFloorSuffix));
      const auto found = times.find(measured);
      if (found == times.end()) continue;
      if (!header) {
        std::printf("\n%-48s %12s %12s %8s\n", "beside its floor", "time", "floor", "ratio");
        header = true;
      }
      const double time = Median(found->second);
      const double floor = Median(floorTimes);
      std::printf("%-48s %9.2f us %9.2f us %7.2fx\n", measured.c_str(), time * 1e6, floor * 1e6,
                  floor > 0 ? time / floor : 0.0);
    }
    std::fflush(stdout);
  }

  int errors = 0;

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

  std::map<std::string, std::vector<double>> times;  // seconds per iteration, per run
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular;
  ErrorCountingReporter reporter(options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFloors();
  benchmark::Shutdown();
  return reporter.errors == 0 ? 0 : 1;
}
