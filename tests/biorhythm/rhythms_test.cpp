// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/rhythms.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace orvanta::chart {
namespace {

// One full period of each wave, cycle position 0 first.
const std::vector<int> kPhysicalPeriod = {0,   20,  40,  60,  80,  100,  100, 80,  60,  40,  20, 0,
                                          -17, -33, -50, -67, -83, -100, -83, -67, -50, -33, -17};
// Rises and falls in straight steps of 100 / 7, rounded: 14, 29, 43 and so on. It peaks at
// position 7, crosses zero at 14 and is lowest at 21.
const std::vector<int> kEmotionalPeriod = {0,   14,   29,  43,  57,  71,  86,  100, 86,  71,
                                           57,  43,   29,  14,  0,   -14, -29, -43, -57, -71,
                                           -86, -100, -86, -71, -57, -43, -29, -14};
// The steps are 12.5, with halves rounded away from zero to 13, 38, 63 and 88. The crossing is at
// 16, which leaves 17 days from there to the next start, so -100 stands twice.
const std::vector<int> kIntellectualPeriod = {
    0,   13,  25,  38,  50,  63,  75,  88,   100,  88,  75,  63,  50,  38,  25,  13, 0,
    -13, -25, -38, -50, -63, -75, -88, -100, -100, -88, -75, -63, -50, -38, -25, -13};

TEST(RhythmsTest, FullPeriods) {
  // Must be in the order of kRhythmShapes, since one index picks from both.
  const std::vector<int>* periods[] = {&kPhysicalPeriod, &kEmotionalPeriod, &kIntellectualPeriod};
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    const RhythmShape& shape = kRhythmShapes[static_cast<std::size_t>(rhythm)];
    const std::vector<int>& expected = *periods[rhythm];
    // Stops the test on a wrong length, because the loop below would otherwise read past the end
    // of the vector.
    ASSERT_EQ(static_cast<int>(expected.size()), shape.period_days);
    for (int r = 0; r < shape.period_days; ++r) {
      EXPECT_EQ(RhythmValue(shape, r), expected[static_cast<std::size_t>(r)])
          << shape.name << " position " << r;
      // The next periods repeat it; days before the birth date continue the wave backwards.
      EXPECT_EQ(RhythmValue(shape, r + 5 * shape.period_days),
                expected[static_cast<std::size_t>(r)]);
      // For period 23 and r = 1 the day is -68, whose C++ remainder is -22; adding 23 leads back
      // to position 1 and the value 20.
      EXPECT_EQ(RhythmValue(shape, r - 3 * shape.period_days),
                expected[static_cast<std::size_t>(r)])
          << shape.name << " position " << r << " three periods before birth";
    }
  }
}

TEST(RhythmsTest, DayCounts) {
  struct Case {
    std::int32_t day_count;
    RhythmValues values;
  };
  // For 10000 the positions are 18, 4 and 1 in periods of 23, 28 and 33, giving -83, 57 and 13.
  // For -1 they are the last ones, 22, 27 and 32.
  const Case cases[] = {
      {0, {0, 0, 0}},         {23 * 28 * 33, {0, 0, 0}}, {23 * 28 * 33 + 1, {20, 14, 13}},
      {1, {20, 14, 13}},      {5, {100, 71, 63}},        {6, {100, 86, 75}},
      {17, {-100, -43, -13}}, {8, {60, 86, 100}},        {24, {20, -57, -100}},
      {25, {40, -43, -100}},  {10000, {-83, 57, 13}},    {11, {0, 43, 63}},
      {-1, {-17, -14, -13}},  {-15754, {20, 57, -50}},   {-23 * 28 * 33, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeRhythmValues(c.day_count), c.values) << c.day_count;
  }
}

// Every value a day count can give, which is what the rhythm bars must be able to draw:
// zero and the 36 values of the bar extents, nothing else and nothing beyond +-100.
TEST(RhythmsTest, ValuesAreExactlyTheBarExtents) {
  // The two signs differ because the physical wave takes five steps up to 100 but six down to
  // -100: 20, 40, 60 and 80 occur only as positives, 17, 33, 67 and 83 only as negatives.
  const std::set<int> bar_extents = {
      0,   13,  14,  20,  25,  29,  38,  40,  43,  50,  57,  60,  63,  71,  75,  80,  86,  88,  100,
      -13, -14, -17, -25, -29, -33, -38, -43, -50, -57, -63, -67, -71, -75, -83, -86, -88, -100};
  std::set<int> produced;
  // Two full cycles on each side of zero, so negative day counts are held to the same set.
  for (std::int32_t d = -2 * 23 * 28 * 33; d < 2 * 23 * 28 * 33; d += 1) {
    const RhythmValues v = ComputeRhythmValues(d);
    produced.insert({v.physical, v.emotional, v.intellectual});
  }
  EXPECT_EQ(produced, bar_extents);
}

TEST(RhythmsTest, ZeroOnlyAtTheTwoCrossings) {
  for (const RhythmShape& shape : kRhythmShapes) {
    for (int r = 0; r < shape.period_days; ++r) {
      const int value = RhythmValue(shape, r);
      if (r == 0 || r == shape.crossing) {
        EXPECT_EQ(value, 0) << shape.name << " " << r;
      } else {
        // 13 is the smallest size, from the intellectual step of 12.5. Rounding therefore never
        // makes another day look critical.
        EXPECT_GE(std::abs(value), 13) << shape.name << " " << r;
        // Days before the crossing are positive and those after it negative.
        EXPECT_EQ(value > 0, r < shape.crossing) << shape.name << " " << r;
      }
    }
  }
}

TEST(RhythmsTest, StateLettersAndDayStates) {
  struct Case {
    std::int16_t value;
    char letter;
    std::string_view label, mark;
    int fill, shade;
  };
  const Case cases[] = {
      {1, 'P', "+ HIGH +", "+", 10, 2},     {100, 'P', "+ HIGH +", "+", 10, 2},
      {0, 'C', "* CRITICAL *", "c", 12, 4}, {-1, 'M', "- LOW -", "-", 14, 6},
      {-100, 'M', "- LOW -", "-", 14, 6},
  };
  for (const Case& c : cases) {
    const char letter = StateLetter(c.value);
    EXPECT_EQ(letter, c.letter) << c.value;
    // The label, mark and colours depend on the letter alone, so 1 and 100 share one state.
    const DayState& state = DayStateOf(letter);
    EXPECT_EQ(state.label, c.label);
    EXPECT_EQ(state.mark, c.mark);
    EXPECT_EQ(state.fill_colour, c.fill);
    EXPECT_EQ(state.shade_colour, c.shade);
    // "* CRITICAL *" fills all 12 characters.
    EXPECT_LE(state.label.size(), 12u);
  }
}

}  // namespace
}  // namespace orvanta::chart
