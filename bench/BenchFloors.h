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
  double within;
  Beside kind = Beside::Ratio;
  double percentile = 50;  // of the samples of both, the median unless said
};

// Registers a pair for the table printed after the Google Benchmark run;
// returns true so that it can initialise a constant at file scope.
bool BesideFloor(const FloorCheck& check);
const std::vector<FloorCheck>& RegisteredFloors();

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
