// SPDX-License-Identifier: GPL-2.0-or-later
// How far two persons' rhythms run together. For a difference of d days between their birth
// dates, each rhythm of period P agrees by round(100 * (1 + cos(2 * pi * d / P)) / 2) percent:
// 100 when d is a whole number of cycles, 0 at half a cycle. The mean is taken of the three
// rounded percentages and rounded again, so a table of the four numbers adds up.
#pragma once

#include <array>
#include <cstdint>

#include "biorhythm/calendar.h"

namespace orvanta::chart {

struct Compatibility {
  std::array<int, 3> percent{};  // indexed by Rhythm: physical, emotional, intellectual
  int mean = 0;
  friend bool operator==(const Compatibility&, const Compatibility&) = default;
};

// The percentage for one period; the same for d and -d.
int RhythmCompatibility(int period_days, std::int32_t difference_days);

Compatibility CompatibilityOfDays(std::int32_t difference_days);
Compatibility CompatibilityOfBirthDates(const Date& first, const Date& second);

}  // namespace orvanta::chart
