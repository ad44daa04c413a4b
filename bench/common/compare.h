// SPDX-License-Identifier: GPL-2.0-or-later
// How the in-process benches measure a figure against its floor: both run once to warm up,
// then in turn (figure, floor, figure, floor, ...) so that a busy moment of the machine
// falls on both alike, each run timed alone; the medians are compared, never the best runs.
// Run the bench pinned to one core (bench/run.sh does: taskset -c).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace orvanta::bench {

struct Medians {
  double figure_us = 0;
  double floor_us = 0;
};

inline double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Figure, class Floor>
Medians AlternateMedians(int runs, Figure&& figure, Floor&& floor) {
  using Clock = std::chrono::steady_clock;
  const auto time_us = [](auto& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  time_us(figure);
  time_us(floor);
  std::vector<double> figures, floors;
  for (int run = 0; run < runs; ++run) {
    figures.push_back(time_us(figure));
    floors.push_back(time_us(floor));
  }
  return {MedianOf(figures), MedianOf(floors)};
}

// "NAME: FIGURE us, floor FLOOR us: ratio R (budget under B): within"; returns the exit code
// (1 over the budget).
inline int ReportRatio(std::string_view name, const Medians& m, double budget_ratio) {
  const double ratio = m.figure_us / m.floor_us;
  const bool within = ratio < budget_ratio;
  std::printf("%.*s: %.1f us, floor %.1f us: ratio %.2f (budget under %.3g): %s\n",
              static_cast<int>(name.size()), name.data(), m.figure_us, m.floor_us, ratio,
              budget_ratio, within ? "within" : "OVER");
  return within ? 0 : 1;
}

// For a budget in time: "NAME: FIGURE us, floor FLOOR us: ratio R (budget under B us): within".
inline int ReportTime(std::string_view name, const Medians& m, double budget_us) {
  const bool within = m.figure_us < budget_us;
  std::printf("%.*s: %.1f us, floor %.1f us: ratio %.2f (budget under %.0f us): %s\n",
              static_cast<int>(name.size()), name.data(), m.figure_us, m.floor_us,
              m.figure_us / m.floor_us, budget_us, within ? "within" : "OVER");
  return within ? 0 : 1;
}

}  // namespace orvanta::bench
