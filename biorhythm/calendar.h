// SPDX-License-Identifier: GPL-2.0-or-later
// The calendar of the chart: the Gregorian calendar extended backwards without limit,
// dates as three 16-bit numbers, serial day numbers counted from 1 January of year 0
// (serial 0, a Saturday), and the day and week steps of the command loop.
//
// Dates from a hand-edited person file may hold months outside 1-12, days outside the
// month or negative years. Every function gives them a defined result: a month outside
// 1-12 counts on into the neighbouring years (month 13 of 1951 is January 1952, month 0
// is December 1950), a day beyond its month's length counts on into the following days,
// and years below 0 continue the calendar backwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta::chart {

struct Date {
  std::int16_t month = 1;
  std::int16_t day = 1;
  std::int16_t year = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// The first and the last day that the programs chart, list or step to: the years that
// have four digits.
inline constexpr Date kFirstDate{1, 1, 0};
inline constexpr Date kLastDate{12, 31, 9999};

// A date with its weekday index (0 = Sunday ... 6 = Saturday).
struct DateAndWeekday {
  Date date;
  std::int16_t weekday = 6;
  friend bool operator==(const DateAndWeekday&, const DateAndWeekday&) = default;
};

inline constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Indexed 1-12; entry 0 is unused.
inline constexpr std::array<std::string_view, 13> kMonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// 366 for leap years (divisible by 4, and not by 100 unless by 400), else 365.
int DaysInYear(std::int16_t year);

// 28 to 31; a month outside 1-12 has the length of the month it counts on to.
int DaysInMonth(std::int16_t month, std::int16_t year);

// Days from the first date to the second: negative when the first is later.
std::int32_t DayCount(std::int16_t month1, std::int16_t day1, std::int16_t year1,
                      std::int16_t month2, std::int16_t day2, std::int16_t year2);
std::int32_t DayCount(const Date& from, const Date& to);

// Days from 1 January of year 0 to the date.
std::int32_t DaySerial(const Date& date);

// Weekday index of a serial day number, for negative serials too.
std::int16_t WeekdayOfSerial(std::int32_t serial);

// The date of a serial day number; the year wraps if it leaves the 16-bit range.
Date DateFromSerial(std::int32_t serial);

DateAndWeekday PreviousDay(const Date& date);
DateAndWeekday FollowingDay(const Date& date);
DateAndWeekday PreviousWeek(const Date& date);
DateAndWeekday FollowingWeek(const Date& date);
// The date step_days away, with its weekday (the four steps above are -1, +1, -7, +7).
DateAndWeekday StepDate(const Date& date, std::int32_t step_days);

// The month's name for 1-12; "Month N" for any other month number.
std::string MonthName(int month);

// The weekday's name for 0-6; any other index is taken modulo 7.
std::string_view WeekdayName(int weekday);

}  // namespace orvanta::chart
