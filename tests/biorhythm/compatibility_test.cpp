// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/compatibility.h"

#include "biorhythm/rhythms.h"

#include <gtest/gtest.h>

namespace orvanta::chart {
namespace {

TEST(CompatibilityTest, SameBirthDateAgreesFully) {
  const Date birth{7, 4, 1961};
  EXPECT_EQ(CompatibilityOfBirthDates(birth, birth), (Compatibility{{100, 100, 100}, 100}));
}

TEST(CompatibilityTest, HalfAnEmotionalCycleApartIsZeroEmotional) {
  const Compatibility c = CompatibilityOfBirthDates({1, 1, 1990}, {1, 15, 1990});
  EXPECT_EQ(c.percent[kEmotional], 0);
  // The other two are near half a cycle too, but not at it.
  EXPECT_GT(c.percent[kPhysical], 0);
  EXPECT_GT(c.percent[kIntellectual], 0);
}

TEST(CompatibilityTest, AllThreeCyclesMeetAgainAfterTheirCommonMultiple) {
  // 21252 = 23 * 28 * 33: a little over 58 years, across leap years and a century.
  const Date first{3, 1, 1950};
  const Date second = DateFromSerial(DaySerial(first) + 21252);
  ASSERT_EQ(DayCount(first, second), 21252);
  EXPECT_EQ(CompatibilityOfBirthDates(first, second), (Compatibility{{100, 100, 100}, 100}));
  // One day short is not a full agreement any more.
  EXPECT_NE(CompatibilityOfDays(21251).mean, 100);
}

TEST(CompatibilityTest, OrderOfThePersonsDoesNotMatter) {
  for (std::int32_t d = -800; d <= 800; d += 13) {
    EXPECT_EQ(CompatibilityOfDays(d), CompatibilityOfDays(-d)) << d;
  }
  EXPECT_EQ(CompatibilityOfBirthDates({2, 29, 1964}, {11, 30, 1987}),
            CompatibilityOfBirthDates({11, 30, 1987}, {2, 29, 1964}));
}

TEST(CompatibilityTest, TableWorkedOutByHand) {
  // cos by hand for each period's angle 360 * d / P degrees, then 50 + 50 cos, rounded; the
  // mean of the three rounded numbers, rounded.
  struct Case {
    std::int32_t days;
    Compatibility expected;
  };
  const Case cases[] = {
      {1, {{98, 99, 99}, 99}},    // 15.7, 12.9, 10.9 degrees
      {7, {{33, 50, 62}, 48}},    // 109.6, 90 (exactly half), 76.4
      {10, {{4, 19, 34}, 19}},    // 156.5, 128.6, 109.1
      {100, {{21, 5, 99}, 42}},   // 100 = 4*23+8, 3*28+16, 3*33+1
      {365, {{84, 99, 96}, 93}},  // a year: 365 = 15*23+20, 13*28+1, 11*33+2
      {5000, {{11, 5, 0}, 5}},    // 5000 mod 33 = 17, one day past half: rounds to 0
      {-365, {{84, 99, 96}, 93}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompatibilityOfDays(c.days), c.expected) << c.days << " days";
  }
}

TEST(CompatibilityTest, RhythmAtWholeAndHalfCycles) {
  for (const int period : {23, 28, 33}) {
    EXPECT_EQ(RhythmCompatibility(period, 0), 100);
    EXPECT_EQ(RhythmCompatibility(period, 40 * period), 100);
    EXPECT_EQ(RhythmCompatibility(period, -7 * period), 100);
    // Centuries apart still lands exactly on the cycle.
    EXPECT_EQ(RhythmCompatibility(period, 2000000 / period * period), 100);
  }
  EXPECT_EQ(RhythmCompatibility(28, 14), 0);
  EXPECT_EQ(RhythmCompatibility(28, 14 + 28 * 900), 0);
}

}  // namespace
}  // namespace orvanta::chart
