// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/chosen_day_clock.h"

#include <chrono>

namespace orvanta::clock {

// Finds the weekday by way of the date's day count; c_encoding numbers it from 0 for Sunday, as
// DateOfDay does. The year, month and day return as given.
DateOfDay DayOf(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  const std::chrono::weekday weekday{std::chrono::sys_days(date)};
  return {year, month, day, static_cast<int>(weekday.c_encoding())};
}

}  // namespace orvanta::clock
