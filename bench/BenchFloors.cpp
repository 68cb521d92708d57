#include "BenchFloors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

std::vector<FloorCheck>& Registry() {
  static std::vector<FloorCheck> checks;
  return checks;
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
  std::snprintf(text, sizeof text, std::fabs(value) < 10 ? "%.2f %s" : "%.0f %s", value, unit);
  return text;
}

std::string Fixed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool BesideFloor(const FloorCheck& check) {
  Registry().push_back(check);
  return true;
}

const std::vector<FloorCheck>& RegisteredFloors() { return Registry(); }

double Measured::Median() const { return samples.empty() ? median : Percentile(50); }

double Measured::Percentile(double p) const {
  if (samples.empty()) return median;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(p / 100 * double(sorted.size()));
  const size_t index = size_t(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
  return sorted[index];
}

double Measured::Variation() const {
  if (samples.size() < 2) return variation;
  double sum = 0;
  for (double s : samples) sum += s;
  const double mean = sum / double(samples.size());
  double squares = 0;
  for (double s : samples) squares += (s - mean) * (s - mean);
  const double deviation = std::sqrt(squares / double(samples.size() - 1));
  return mean != 0 ? deviation / std::fabs(mean) : 0;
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
      out << "\nBeside its floor (medians over the repetitions; cv = deviation / mean)\n";
      char line[200];
      std::snprintf(line, sizeof line, "%-34s %10s %7s  %-34s %10s %7s  %9s %8s\n", "figure",
                    "median", "cv", "floor", "median", "cv", "vs floor", "target");
      out << line;
      header = true;
    }
    const double a = figure->second.Median();
    const double b = floor->second.Median();
    const bool ratio = check.kind == Beside::Ratio;
    const double versus = ratio ? (b > 0 ? a / b : INFINITY) : (a - b) * 1e3;
    const bool within = versus <= check.within;
    if (!within) ++missed;
    const std::string shown = ratio ? Fixed("%.2fx", versus) : Fixed("%+.1f ms", versus);
    const std::string target =
        ratio ? Fixed("%.3gx", check.within) : Fixed("+%.3g ms", check.within);
    char line[300];
    std::snprintf(line, sizeof line, "%-34s %10s %6.0f%%  %-34s %10s %6.0f%%  %9s %8s  %s\n",
                  check.figure.c_str(), Time(a).c_str(), figure->second.Variation() * 100,
                  check.floor.c_str(), Time(b).c_str(), floor->second.Variation() * 100,
                  shown.c_str(), target.c_str(), within ? "within" : "OVER");
    out << line;
  }
  return missed;
}
