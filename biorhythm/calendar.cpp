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

// Sum of the day counts of the months strictly between first and last (1-13 bounds allowed).
int MonthsBetween(int first, int last, int year) {
  int days = 0;
  for (int month = first + 1; month < last; ++month) days += MonthDays(month, year);
  return days;
}

// The old sum of partial months and whole years, which is exact when the first month is
// not later than the second.
std::int32_t ForwardDayCount(MonthOfYear m1, int day1, MonthOfYear m2, int day2) {
  if (m1.month == m2.month && m1.year == m2.year) return day2 - day1;
  std::int32_t count = (MonthDays(m1.month, m1.year) - day1) + day2;
  if (m1.year == m2.year) return count + MonthsBetween(m1.month, m2.month, m1.year);
  count += MonthsBetween(0, m2.month, m2.year);
  count += MonthsBetween(m1.month, 13, m1.year);
  for (int year = m1.year + 1; year < m2.year; ++year) count += YearDays(year);
  return count;
}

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
  const MonthOfYear m1 = Normalize(month1, year1);
  const MonthOfYear m2 = Normalize(month2, year2);
  const bool reversed = m1.year > m2.year || (m1.year == m2.year && m1.month > m2.month);
  if (reversed) return -ForwardDayCount(m2, day2, m1, day1);
  return ForwardDayCount(m1, day1, m2, day2);
}

std::int32_t DayCount(const Date& from, const Date& to) {
  return DayCount(from.month, from.day, from.year, to.month, to.day, to.year);
}

std::int32_t DaySerial(const Date& date) {
  const MonthOfYear m = Normalize(date.month, date.year);
  std::int64_t serial = YearStartSerial(m.year);
  for (int month = 1; month < m.month; ++month) serial += MonthDays(month, m.year);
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
