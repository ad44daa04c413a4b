// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/compatibility.h"

#include <cmath>
#include <numbers>

#include "biorhythm/rhythms.h"

namespace orvanta::chart {

int RhythmCompatibility(int period_days, std::int32_t difference_days) {
  // Reduce to the nearer side of the cycle in integers first: the cosine then sees a small
  // angle (no precision lost for differences of centuries) and d and -d give the same bits.
  std::int32_t position = difference_days % period_days;
  if (position < 0) position += period_days;
  if (position > period_days - position) position = period_days - position;
  const double angle = 2.0 * std::numbers::pi * position / period_days;
  return static_cast<int>(std::lround(50.0 * (1.0 + std::cos(angle))));
}

Compatibility CompatibilityOfDays(std::int32_t difference_days) {
  Compatibility result;
  int sum = 0;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    const auto index = static_cast<std::size_t>(rhythm);
    result.percent[index] = RhythmCompatibility(kRhythmShapes[index].period_days, difference_days);
    sum += result.percent[index];
  }
  // A sum of three integers over three is never halfway between two integers.
  result.mean = static_cast<int>(std::lround(sum / 3.0));
  return result;
}

Compatibility CompatibilityOfBirthDates(const Date& first, const Date& second) {
  return CompatibilityOfDays(DayCount(first, second));
}

}  // namespace orvanta::chart
