// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/calendar.h"

namespace orvanta::chart {
namespace {

// Month lengths of a common year and of a leap year, indexed 1-12.
constexpr std::array<int, 13> kCommonMonthDays = {0,  31, 28, 31, 30, 31, 30,
                                                  31, 31, 30, 31, 30, 31};
constexpr std::array<int, 13> kLeapMonthDays = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Years are held as int here: a month outside 1-12 can carry a year past the 16-bit range.
constexpr int FloorDiv(int a, int b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr int FloorMod(int a, int b) {
  return a - FloorDiv(a, b) * b;
}

constexpr bool IsLeap(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
constexpr int YearDays(int year) {
  return IsLeap(year) ? 366 : 365;
}
constexpr int MonthDays(int month, int year) {  // month 1-12
  return IsLeap(year) ? kLeapMonthDays[month] : kCommonMonthDays[month];
}

struct MonthOfYear {
  int month;  // 1-12
  int year;
};

constexpr MonthOfYear Normalize(int month, int year) {
  return {FloorMod(month - 1, 12) + 1, year + FloorDiv(month - 1, 12)};
}

// Serial of 1 January of the year: 365 days a year plus the leap days of years 0 ... year-1
// (or minus those of year ... -1 for years below 0).
constexpr std::int64_t YearStartSerial(int year) {
  const int y = year - 1;
  return std::int64_t{365} * year + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + 1;
}

// Days in the months before each month (1-12) of a common year; a leap year adds one from March.
constexpr std::array<int, 13> kDaysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

}  // namespace

int DaysInYear(std::int16_t year) {
  return YearDays(year);
}

int DaysInMonth(std::int16_t month, std::int16_t year) {
  const MonthOfYear m = Normalize(month, year);
  return MonthDays(m.month, m.year);
}

std::int32_t DayCount(std::int16_t month1, std::int16_t day1, std::int16_t year1,
                      std::int16_t month2, std::int16_t day2, std::int16_t year2) {
  return DaySerial({month2, day2, year2}) - DaySerial({month1, day1, year1});
}

std::int32_t DayCount(const Date& from, const Date& to) {
  return DayCount(from.month, from.day, from.year, to.month, to.day, to.year);
}

std::int32_t DaySerial(const Date& date) {
  const MonthOfYear m = Normalize(date.month, date.year);
  const int leap_day = m.month > 2 && IsLeap(m.year) ? 1 : 0;
  const std::int64_t serial = YearStartSerial(m.year) + kDaysBeforeMonth[m.month] + leap_day;
  return static_cast<std::int32_t>(serial + date.day - 1);
}

std::int16_t WeekdayOfSerial(std::int32_t serial) {
  int weekday = static_cast<int>(serial % 7) - 1;
  if (weekday < 0) weekday += 7;
  return static_cast<std::int16_t>(weekday);
}

Date DateFromSerial(std::int32_t serial) {
  // A year estimate from the mean year length, corrected by whole years: constant time,
  // also far from year 0 and for negative serials.
  int year = static_cast<int>((static_cast<std::int64_t>(serial) * 400) / 146097);
  while (YearStartSerial(year) > serial) --year;
  while (YearStartSerial(year + 1) <= serial) ++year;
  int day = static_cast<int>(serial - YearStartSerial(year)) + 1;
  int month = 1;
  while (day > MonthDays(month, year)) {
    day -= MonthDays(month, year);
    ++month;
  }
  return {static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
          static_cast<std::int16_t>(year)};
}

DateAndWeekday StepDate(const Date& date, std::int32_t step_days) {
  const std::int32_t serial = DaySerial(date) + step_days;
  return {DateFromSerial(serial), WeekdayOfSerial(serial)};
}

DateAndWeekday PreviousDay(const Date& date) {
  return StepDate(date, -1);
}
DateAndWeekday FollowingDay(const Date& date) {
  return StepDate(date, 1);
}
DateAndWeekday PreviousWeek(const Date& date) {
  return StepDate(date, -7);
}
DateAndWeekday FollowingWeek(const Date& date) {
  return StepDate(date, 7);
}

std::string MonthName(int month) {
  if (month >= 1 && month <= 12) return std::string(kMonthNames[static_cast<std::size_t>(month)]);
  return "Month " + std::to_string(month);
}

std::string_view WeekdayName(int weekday) {
  return kWeekdayNames[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

}  // namespace orvanta::chart
