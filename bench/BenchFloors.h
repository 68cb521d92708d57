#pragma once
// Each figure beside its floor: what the same work costs when done the
// plainest way the platform offers, measured in the same run. Machines are
// shared and noisy, so a figure only means something as a ratio to its floor
// (or, where a fixed delay of the measuring itself sits in both, as the
// difference between the two).

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

enum class Beside {
  Ratio,       // figure / floor, within `within` times
  Difference,  // figure - floor, within `within` milliseconds
  AtMost,      // the figure itself at most `within` milliseconds; the floor for comparison
};

struct FloorCheck {
  std::string figure;  // benchmark name without "/real_time" ("BM_EncodeCardLine/256")
  std::string floor;
  double within;  // 0: no target, the figures only
  Beside kind = Beside::Ratio;
  double percentile = 50;  // of the samples of both, the median unless said
};

// A Google Benchmark benchmark's floor is the benchmark of the same name with
// "_Floor" after it (and the same arguments): "BM_SaveStack_Floor" for
// "BM_SaveStack". After the run every such pair is printed as a ratio; this
// gives one the ratio it should stay within. Returns true so that it can
// initialise a constant at file scope.
inline constexpr const char* kFloorSuffix = "_Floor";
bool FloorTarget(const std::string& figure, double within);
// The pairs among the measured names, with their targets.
std::vector<FloorCheck> FloorPairs(const std::vector<std::string>& names);

// One measured figure: its samples (seconds), or only the median and the
// coefficient of variation that Google Benchmark reported for them.
struct Measured {
  std::vector<double> samples;
  double median = 0;     // used when there are no samples
  double variation = 0;  // likewise

  double Median() const;
  double Percentile(double p) const;  // 0..100, nearest rank
  // Standard deviation over the mean.
  double Variation() const;
  // Standard deviation (seconds).
  double Deviation() const;
};

// Prints "figure  value  spread  floor  value  spread  versus  target  verdict"
// rows (the spread of a ratio as deviation / mean, of the others as the
// deviation in milliseconds) for every
// check whose two figures were measured; returns the number of figures that
// missed their target (the caller decides whether that fails).
int PrintFloorTable(std::ostream& out, const std::vector<FloorCheck>& checks,
                    const std::map<std::string, Measured>& measured);
