/*
 * Compares benchmark figures with their floors and prints the result as a table. FloorTarget fills
 * one map for the whole process and FloorPairs reads it, so a target has to be set before the
 * pairs are made. The pairs then go to PrintFloorTable, which looks both names up in the measured
 * samples, reduces each side to a percentile and a spread, and judges the figure by the kind of
 * check.
 */
#include "BenchFloors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

std::map<std::string, double>& Targets() {
  // Built on the first call, so FloorTarget can run from file-scope initialisers of other sources
  // in whatever order these come.
  static std::map<std::string, double> targets;
  return targets;
}

// A time in the unit that suits it, e.g. "412 us", "1.93 ms".
std::string Time(double seconds) {
  const double magnitude = std::fabs(seconds);
  const char* unit = "s";
  double value = seconds;
  if (magnitude < 1e-6) {
    unit = "ns";
    value = seconds * 1e9;
  } else if (magnitude < 1e-3) {
    unit = "us";
    value = seconds * 1e6;
  } else if (magnitude < 1) {
    unit = "ms";
    value = seconds * 1e3;
  }
  char text[32];
  // The unit is picked before rounding, so 0.0009996 s prints as "1000 us", not "1.00 ms".
  std::snprintf(text, sizeof text, std::fabs(value) < 10 ? "%.2f %s" : "%.0f %s", value, unit);
  return text;
}

std::string Fixed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool FloorTarget(const std::string& figure, double within) {
  Targets()[figure] = within;
  return true;
}

std::vector<FloorCheck> FloorPairs(const std::vector<std::string>& names) {
  std::vector<FloorCheck> pairs;
  const std::string suffix = kFloorSuffix;
  for (const std::string& floor : names) {
    // The suffix ends the name, before any "/arguments".
    const std::string::size_type slash = floor.find('/');
    const std::string base = floor.substr(0, slash);
    // The length test keeps the subtraction from wrapping below zero and drops a name that is
    // nothing but the suffix. "BM_X_Floor/256" has the base "BM_X_Floor" and gives the figure
    // "BM_X/256".
    if (base.size() <= suffix.size() ||
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string figure = base.substr(0, base.size() - suffix.size()) +
                               (slash == std::string::npos ? "" : floor.substr(slash));
    // The arguments are part of the key: a target for "BM_X" does not reach "BM_X/256", which then
    // gets 0, no target.
    const auto target = Targets().find(figure);
    pairs.push_back({figure, floor, target == Targets().end() ? 0 : target->second});
  }
  return pairs;
}

double Measured::Median() const { return samples.empty() ? median : Percentile(50); }

double Measured::Percentile(double p) const {
  if (samples.empty()) return median;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  // With 10 samples, p = 95 gives rank ceil(9.5) = 10 and index 9, the largest; p = 50 gives rank
  // 5, the lower of the two middle samples. The clamp turns the rank 0 of p = 0 into 1, so the
  // index cannot wrap.
  const double rank = std::ceil(p / 100 * double(sorted.size()));
  const size_t index = size_t(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
  return sorted[index];
}

double Measured::Deviation() const {
  // One sample would make the divisor n - 1 zero, so the reported fraction is scaled back to
  // seconds by the median.
  if (samples.size() < 2) return variation * std::fabs(median);
  double sum = 0;
  for (double s : samples) sum += s;
  const double mean = sum / double(samples.size());
  double squares = 0;
  for (double s : samples) squares += (s - mean) * (s - mean);
  return std::sqrt(squares / double(samples.size() - 1));
}

double Measured::Variation() const {
  if (samples.size() < 2) return variation;
  double sum = 0;
  for (double s : samples) sum += s;
  const double mean = sum / double(samples.size());
  return mean != 0 ? Deviation() / std::fabs(mean) : 0;
}

int PrintFloorTable(std::ostream& out, const std::vector<FloorCheck>& checks,
                    const std::map<std::string, Measured>& measured) {
  int missed = 0;
  bool header = false;
  for (const FloorCheck& check : checks) {
    const auto figure = measured.find(check.figure);
    const auto floor = measured.find(check.floor);
    if (figure == measured.end() || floor == measured.end()) continue;  // filtered out
    if (!header) {
      out << "\nBeside its floor (medians unless named; spread: deviation / mean of a ratio, "
             "else the deviation)\n";
      char line[200];
      std::snprintf(line, sizeof line, "%-36s %10s %7s  %-34s %10s %7s  %9s %9s\n", "figure",
                    "value", "spread", "floor", "value", "spread", "vs floor", "target");
      out << line;
      header = true;
    }
    const double a = figure->second.Percentile(check.percentile);
    const double b = floor->second.Percentile(check.percentile);
    const bool targeted = check.within > 0;
    double versus = 0;
    std::string shown;
    const char* targetFormat = "%.3gx";
    switch (check.kind) {
      case Beside::Ratio:
        // A floor of zero gives infinity, which misses whatever finite target is set.
        versus = b > 0 ? a / b : INFINITY;
        shown = Fixed("%.2fx", versus);
        break;
      case Beside::Difference:
        versus = (a - b) * 1e3;
        shown = Fixed("%+.1f ms", versus);
        targetFormat = "+%.3g ms";
        break;
      case Beside::AtMost:
        // The verdict rests on the figure alone, while the column shows the difference: 8 ms
        // beside a floor of 1 ms prints "+7.0 ms" yet is held against the target as 8.
        versus = a * 1e3;
        shown = Fixed("%+.1f ms", (a - b) * 1e3);
        targetFormat = "%.3g ms";
        break;
    }
    const std::string target = targeted ? Fixed(targetFormat, check.within) : std::string(1, '-');
    const bool within = !targeted || versus <= check.within;
    if (!within) ++missed;
    std::string name = check.figure;
    if (check.percentile != 50) name += Fixed(" p%.0f", check.percentile);
    const auto spread = [&check](const Measured& m) {
      return check.kind == Beside::Ratio ? Fixed("%.0f%%", m.Variation() * 100)
                                         : Fixed("%.1f ms", m.Deviation() * 1e3);
    };
    char line[300];
    std::snprintf(line, sizeof line, "%-36s %10s %7s  %-34s %10s %7s  %9s %9s  %s\n", name.c_str(),
                  Time(a).c_str(), spread(figure->second).c_str(), check.floor.c_str(),
                  Time(b).c_str(), spread(floor->second).c_str(), shown.c_str(), target.c_str(),
                  !targeted ? ""
                  : within  ? "within"
                            : "OVER");
    out << line;
  }
  return missed;
}
