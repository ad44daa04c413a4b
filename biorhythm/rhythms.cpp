// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/rhythms.h"

#include <cmath>

namespace orvanta::chart {

std::int16_t RhythmValue(const RhythmShape& shape, std::int32_t day_count) {
  const int period = shape.period_days;
  // C++ remainders take the sign of the dividend, so a single % is not enough before the birth
  // date: with a period of 23, day -1 gives -1, then 22, and r stays within 0 to period - 1.
  const int r = static_cast<int>(((day_count % period) + period) % period);
  double value = 0.0;
  if (r == 0 || r == shape.crossing) {
    value = 0.0;
  } else if (r < shape.crossing) {
    // The physical wave gives 20 * 5 = 100 at r = 5 and 20 * (11 - 6) = 100 at r = 6, so its peak
    // lasts two days.
    value = shape.positive_slope * (r <= shape.rise_last ? r : shape.crossing - r);
  } else {
    value = -shape.negative_slope * (r <= shape.fall_last ? r - shape.crossing : period - r);
  }
  // std::round takes halves away from zero: 12.5 gives 13, -37.5 gives -38.
  return static_cast<std::int16_t>(std::lround(value));
}

RhythmValues ComputeRhythmValues(std::int32_t day_count) {
  return {RhythmValue(kRhythmShapes[kPhysical], day_count),
          RhythmValue(kRhythmShapes[kEmotional], day_count),
          RhythmValue(kRhythmShapes[kIntellectual], day_count)};
}

char StateLetter(std::int16_t value) {
  return value > 0 ? 'P' : value == 0 ? 'C' : 'M';
}

const DayState& DayStateOf(char letter) {
  for (const DayState& state : kDayStates) {
    if (state.letter == letter) return state;
  }
  return kDayStates[2];
}

}  // namespace orvanta::chart
