// SPDX-License-Identifier: GPL-2.0-or-later
// The chart opened on a chosen day (--date): its passes take that day as today, steps go
// from it and a return to today comes back to it, whatever the clock's own day; the day's
// weekday is the calendar's.
#include "platform/clock/chosen_day_clock.h"

#include <gtest/gtest.h>

#include "biorhythm/calendar.h"
#include "biorhythm/chart_pass.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

TEST(ChosenDay, WeekdaysAreTheCalendars) {
  for (const Date date : {Date{1, 1, 0}, Date{10, 15, 1582}, Date{3, 1, 1900}, Date{2, 29, 2000},
                          Date{3, 1, 2027}, Date{12, 31, 9999}}) {
    const clock::DateOfDay day = clock::DayOf(date.year, date.month, date.day);
    EXPECT_EQ(day.weekday, WeekdayOfSerial(DaySerial(date)))
        << date.year << "-" << date.month << "-" << date.day;
    EXPECT_EQ((Date{static_cast<std::int16_t>(day.month), static_cast<std::int16_t>(day.day),
                    static_cast<std::int16_t>(day.year)}),
              date);
  }
}

TEST(ChosenDay, PassesStepsAndTheReturnToTodayKeepToIt) {
  testing::VirtualClock base({2026, 12, 31, 4});
  clock::ChosenDayClock clock(base, clock::DayOf(2027, 3, 1));
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "", "", ""};
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{3, 1, 2027}));
  EXPECT_EQ(state.chart_day.weekday_name, "Monday");

  StepChartDate(state, +7);
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{3, 8, 2027}));

  ASSERT_TRUE(ReturnToToday(state));
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{3, 1, 2027})) << "today is the chosen day";
  EXPECT_FALSE(ReturnToToday(state)) << "at today, Home does nothing";
}

}  // namespace
}  // namespace orvanta::chart
