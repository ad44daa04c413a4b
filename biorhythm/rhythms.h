// SPDX-License-Identifier: GPL-2.0-or-later
// The three biorhythms: triangle waves of 23, 28 and 33 days counted from the birth
// date, on a scale of -100 to +100, and the day state each one is in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvanta::chart {

enum Rhythm : int { kPhysical = 0, kEmotional = 1, kIntellectual = 2 };
inline constexpr int kRhythmCount = 3;

struct RhythmValues {
  std::int16_t physical = 0;
  std::int16_t emotional = 0;
  std::int16_t intellectual = 0;
  std::int16_t operator[](int rhythm) const {
    return rhythm == kPhysical ? physical : rhythm == kEmotional ? emotional : intellectual;
  }
  friend bool operator==(const RhythmValues&, const RhythmValues&) = default;
};

// One wave: zero at position 0 and at the mid-cycle crossing, straight segments between,
// the positive half rising to its peak segment end and the negative half falling to its
// trough segment end.
struct RhythmShape {
  std::string_view name;
  int period_days;
  int crossing;   // the mid-cycle zero
  int rise_last;  // last position of the rising segment of the positive half
  int fall_last;  // last position of the falling segment of the negative half
  double positive_slope;
  double negative_slope;
};

inline constexpr std::array<RhythmShape, kRhythmCount> kRhythmShapes = {{
    {"Physical", 23, 11, 5, 17, 20.0, 100.0 / 6.0},
    {"Emotional", 28, 14, 7, 21, 100.0 / 7.0, 100.0 / 7.0},
    {"Intellectual", 33, 16, 8, 24, 12.5, 12.5},
}};

// The value of one rhythm at a day count. A day count before the birth date (negative)
// takes its cycle position modulo the period, so the wave continues backwards.
std::int16_t RhythmValue(const RhythmShape& shape, std::int32_t day_count);

// The three values at a day count.
RhythmValues ComputeRhythmValues(std::int32_t day_count);

// How a state letter (P high, C critical, M low) is shown.
struct DayState {
  char letter;
  std::string_view label;  // drawn on the primary person's bar
  std::string_view mark;   // drawn in a companion's box
  int fill_colour;
  int shade_colour;
};

inline constexpr std::array<DayState, 3> kDayStates = {{
    {'P', "+ HIGH +", "+", 10, 2},
    {'C', "* CRITICAL *", "c", 12, 4},
    {'M', "- LOW -", "-", 14, 6},
}};

// P for a value above 0, C for exactly 0, M below 0.
char StateLetter(std::int16_t value);

// The row of a state letter; any letter other than P or C is shown as M.
const DayState& DayStateOf(char letter);

}  // namespace orvanta::chart
