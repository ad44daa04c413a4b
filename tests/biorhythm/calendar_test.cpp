// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

namespace orvanta::chart {
namespace {

// Takes month, day, year, in that order. The casts are needed because braces refuse to narrow an
// int to the 16-bit fields; values must fit in 16 bits.
Date D(int month, int day, int year) {
  return {static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
          static_cast<std::int16_t>(year)};
}

// The Gregorian leap rule, carried back through year 0 to negative years: -4 and -400 are leap
// years, -100 is not.
TEST(CalendarTest, YearLengths) {
  struct Case {
    int year;
    int days;
  };
  // The first element names Case so that the list's type can be deduced; the others can then be
  // bare braces.
  for (const Case c : {Case{1900, 365},
                       {2000, 366},
                       {1996, 366},
                       {0, 366},
                       {1951, 365},
                       {2100, 365},
                       {-4, 366},
                       {-1, 365},
                       {-100, 365},
                       {-400, 366}}) {
    EXPECT_EQ(DaysInYear(static_cast<std::int16_t>(c.year)), c.days) << c.year;
  }
}

TEST(CalendarTest, MonthLengths) {
  struct Case {
    int month, year, days;
  };
  // February stands for the leap rule here: 28 days in 1951, 29 in 2000 as a multiple of 400, and
  // 28 in 1900 as a century that is not.
  for (const Case c : {Case{1, 1951, 31},
                       {2, 1951, 28},
                       {2, 2000, 29},
                       {2, 1900, 28},
                       {4, 1999, 30},
                       {6, 1999, 30},
                       {9, 1999, 30},
                       {11, 1999, 30},
                       {12, 1999, 31},
                       {7, 1999, 31},
                       {8, 1999, 31}}) {
    EXPECT_EQ(DaysInMonth(static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.year)),
              c.days)
        << c.month << "/" << c.year;
  }
}

// Ties the functions to one origin: serial 0 is 1 January of year 0, a Saturday. 1 March of that
// leap year is then 31 + 29 = 60, and 1 January of year 1 is 366.
TEST(CalendarTest, WorkedSerialsAndWeekdays) {
  struct Case {
    Date date;
    std::int32_t serial;
    std::string_view weekday;
  };
  const Case cases[] = {
      {D(1, 1, 0), 0, "Saturday"},           {D(3, 1, 0), 60, "Wednesday"},
      {D(1, 1, 1), 366, "Monday"},           {D(1, 1, 1900), 693961, "Monday"},
      {D(11, 7, 1951), 712898, "Wednesday"}, {D(12, 25, 1994), 728652, "Sunday"},
      {D(1, 1, 2000), 730485, "Saturday"},   {D(2, 29, 2000), 730544, "Tuesday"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaySerial(c.date), c.serial) << c.serial;
    EXPECT_EQ(WeekdayName(WeekdayOfSerial(c.serial)), c.weekday) << c.serial;
    // The way back from the serial must give the very same date, so DateFromSerial is checked as
    // the inverse of DaySerial.
    EXPECT_EQ(DateFromSerial(c.serial), c.date) << c.serial;
    EXPECT_EQ(DayCount(D(1, 1, 0), c.date), c.serial);
  }
}

TEST(CalendarTest, DayCounts) {
  struct Case {
    Date from, to;
    // Days from the first date to the second, signed and without counting the starting day: equal
    // dates give 0, neighbours 1.
    std::int32_t count;
  };
  const Case cases[] = {
      {D(11, 7, 1951), D(12, 25, 1994), 15754},
      {D(5, 5, 1990), D(5, 5, 1990), 0},
      {D(12, 31, 1999), D(1, 1, 2000), 1},
      {D(2, 28, 2000), D(3, 1, 2000), 2},
      {D(2, 28, 1900), D(3, 1, 1900), 1},
      {D(11, 7, 1951), D(12, 31, 2026), 27448},
      // The first date later than the second: the true negative count.
      {D(12, 25, 1994), D(12, 5, 1994), -20},
      {D(12, 25, 1994), D(3, 5, 1994), -295},
      {D(3, 5, 1995), D(12, 25, 1994), -70},
      {D(12, 25, 1994), D(11, 7, 1951), -15754},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayCount(c.from, c.to), c.count)
        << c.from.month << "/" << c.from.day << "/" << c.from.year << " to " << c.to.month << "/"
        << c.to.day << "/" << c.to.year;
  }
}

// The count the slow way, for dates of years 0 to 9999 with months 1-12: whole years from
// year 0, then whole months, then days.
std::int32_t ReferenceSerial(const Date& d) {
  std::int32_t serial = 0;
  for (int year = 0; year < d.year; ++year) {
    // The leap rule is written out here, so an error in DaysInYear cannot slip into the reference.
    // Month lengths do still come from DaysInMonth.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    serial += leap ? 366 : 365;
  }
  for (std::int16_t month = 1; month < d.month; ++month) serial += DaysInMonth(month, d.year);
  // The first of a month adds nothing, hence the - 1: for 1 March of year 0 this is 60 + 1 - 1 =
  // 60.
  return serial + d.day - 1;
}

// Both sides of every boundary where a constant-time count could slip: century and
// 400-year leap rules, the leap day itself, and the ends of years 0 and 9999.
TEST(CalendarTest, DayCountsAcrossBoundariesAgreeWithYearByYearCount) {
  // Dates added here must stay within years 0 to 9999 and months 1-12, since ReferenceSerial walks
  // up from year 0 and counts no years for a negative one.
  const Date dates[] = {
      D(1, 1, 0),      D(2, 28, 0),     D(2, 29, 0),    D(3, 1, 0),     D(12, 31, 0),
      D(1, 1, 1),      D(2, 28, 1),     D(3, 1, 1),     D(2, 28, 4),    D(2, 29, 4),
      D(3, 1, 4),      D(2, 28, 100),   D(3, 1, 100),   D(12, 31, 99),  D(1, 1, 100),
      D(2, 29, 400),   D(3, 1, 400),    D(2, 28, 1700), D(3, 1, 1700),  D(2, 28, 1800),
      D(3, 1, 1800),   D(12, 31, 1899), D(1, 1, 1900),  D(2, 28, 1900), D(3, 1, 1900),
      D(2, 28, 1996),  D(2, 29, 1996),  D(2, 28, 2000), D(2, 29, 2000), D(3, 1, 2000),
      D(12, 31, 2000), D(1, 1, 2001),   D(2, 28, 2100), D(3, 1, 2100),  D(2, 29, 2400),
      D(12, 31, 9998), D(1, 1, 9999),   D(2, 28, 9999), D(3, 1, 9999),  D(12, 31, 9999),
  };
  for (const Date& from : dates) {
    // Every date is paired with every other in both orders, and with itself, so negative and zero
    // counts are covered too.
    for (const Date& to : dates) {
      ASSERT_EQ(DayCount(from, to), ReferenceSerial(to) - ReferenceSerial(from))
          << from.month << "/" << from.day << "/" << from.year << " to " << to.month << "/"
          << to.day << "/" << to.year;
    }
    // Differences cancel a constant offset, so the serial itself is compared as well.
    ASSERT_EQ(DaySerial(from), ReferenceSerial(from));
  }
  // Years 0 to 9999 are 25 cycles of 146097 days, 3652425 in all; the last day is one less, as
  // counting starts at 0.
  EXPECT_EQ(DayCount(D(1, 1, 0), D(12, 31, 9999)), 3652424);
}

// Steps over a leap day, a year's end and the border between years -1 and 0. One week back from 3
// March 2000 is 25 February, as that February has 29 days.
TEST(CalendarTest, Steps) {
  struct Case {
    DateAndWeekday (*step)(const Date&);
    Date from;
    Date to;
    // The weekday of the date arrived at, not of the one stepped from.
    std::string_view weekday;
  };
  const Case cases[] = {
      {PreviousWeek, D(3, 3, 2000), D(2, 25, 2000), "Friday"},
      {FollowingDay, D(2, 28, 2000), D(2, 29, 2000), "Tuesday"},
      {FollowingDay, D(12, 31, 1999), D(1, 1, 2000), "Saturday"},
      {PreviousDay, D(1, 1, 2000), D(12, 31, 1999), "Friday"},
      {FollowingWeek, D(12, 28, 1999), D(1, 4, 2000), "Tuesday"},
      {PreviousDay, D(3, 1, 1900), D(2, 28, 1900), "Wednesday"},
      {PreviousDay, D(1, 1, 0), D(12, 31, -1), "Friday"},
      {FollowingDay, D(12, 31, -1), D(1, 1, 0), "Saturday"},
  };
  for (const Case& c : cases) {
    const DateAndWeekday result = c.step(c.from);
    EXPECT_EQ(result.date, c.to) << c.from.month << "/" << c.from.day << "/" << c.from.year;
    EXPECT_EQ(WeekdayName(result.weekday), c.weekday);
  }
}

// Weekdays must stay within 0-6 below zero. Serial -7 is a Saturday, 6, though the plain C++
// remainder (-7 + 6) % 7 would be -1.
TEST(CalendarTest, NegativeSerialsHaveDatesAndWeekdays) {
  // 1 January of year 0 is a Saturday; the days before it run backwards from there.
  struct Case {
    std::int32_t serial;
    Date date;
    int weekday;
  };
  const Case cases[] = {
      {-1, D(12, 31, -1), 5},   {-6, D(12, 26, -1), 0},
      {-7, D(12, 25, -1), 6},   {-365, D(1, 1, -1), 5},  // year -1 is not a leap year
      {-366, D(12, 31, -2), 4}, {-1461, D(1, 1, -4), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateFromSerial(c.serial), c.date) << c.serial;
    EXPECT_EQ(WeekdayOfSerial(c.serial), c.weekday) << c.serial;
    EXPECT_EQ(DaySerial(c.date), c.serial) << c.serial;
  }
  // Far from year 0 in both directions, with no walk over the years.
  EXPECT_EQ(DateFromSerial(DaySerial(D(6, 15, -999))), D(6, 15, -999));
  // 32767 is the largest year the 16-bit field holds.
  EXPECT_EQ(DateFromSerial(DaySerial(D(6, 15, 32767))), D(6, 15, 32767));
}

// Months are carried into years first, then days are counted on from there. Month 99 of 1951 is 98
// months after January, so 8 years and 2 months on: March 1959. Day 99 of March 10007 is then 7
// June.
TEST(CalendarTest, OutOfRangeMonthsAndDaysCountOn) {
  // Only a hand-edited person file holds these; each has a defined place in the calendar.
  struct Case {
    Date odd;
    Date same_day;
  };
  const Case cases[] = {
      {D(13, 7, 1951), D(1, 7, 1952)},   {D(0, 7, 1951), D(12, 7, 1950)},
      {D(99, 1, 1951), D(3, 1, 1959)},   {D(-9, 1, 1951), D(3, 1, 1950)},
      {D(1, 32, 1951), D(2, 1, 1951)},   {D(2, 30, 2000), D(3, 1, 2000)},
      {D(3, 0, 1951), D(2, 28, 1951)},   {D(1, -9, 1951), D(12, 22, 1950)},
      {D(99, 99, 9999), D(6, 7, 10007)},
  };
  for (const Case& c : cases) {
    const std::int32_t serial = DaySerial(c.odd);
    EXPECT_EQ(serial, DaySerial(c.same_day)) << c.odd.month;
    // The date comes back in its regular form, not as the odd one that went in.
    EXPECT_EQ(DateFromSerial(serial), c.same_day) << c.odd.month << "/" << c.odd.day;
    EXPECT_EQ(DayCount(c.odd, D(1, 1, 2000)), DaySerial(D(1, 1, 2000)) - serial);
  }
  // DaysInMonth carries the year along with the month, so month 14 of 1951 follows the leap rule
  // of 1952.
  EXPECT_EQ(DaysInMonth(13, 1951), 31);
  EXPECT_EQ(DaysInMonth(14, 1951), 29);  // February 1952
  EXPECT_EQ(DaysInMonth(0, 1951), 31);
  EXPECT_EQ(DaysInMonth(-10, 1951), 28);  // February 1950
}

// The two name functions treat numbers outside their range differently: MonthName spells out the
// number, WeekdayName wraps round the week, so 7 is Sunday and -1 Saturday.
TEST(CalendarTest, NameTables) {
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(0), "Month 0");
  EXPECT_EQ(MonthName(13), "Month 13");
  EXPECT_EQ(MonthName(-9), "Month -9");
  // Nine is the length of "September"; no name in the table may be longer.
  for (std::string_view name : kMonthNames) EXPECT_LE(name.size(), 9u);
  EXPECT_EQ(WeekdayName(0), "Sunday");
  EXPECT_EQ(WeekdayName(6), "Saturday");
  EXPECT_EQ(WeekdayName(7), "Sunday");
  EXPECT_EQ(WeekdayName(-1), "Saturday");
}

// Random dates of years 1 to 9999 against the standard library's civil calendar, whose
// day 0 (1 January 1970) is serial 719528.
TEST(CalendarTest, RandomDatesAgreeWithCivilCalendar) {
  using namespace std::chrono;
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other dates with another one.
  std::mt19937 random(20261231);
  std::uniform_int_distribution<int> year_of(1, 9999);
  std::uniform_int_distribution<int> month_of(1, 12);
  auto random_date = [&] {
    // Year and month are drawn first because they set the upper limit for the day. Separate
    // statements also fix the order of the draws, which function arguments would not.
    const int year = year_of(random);
    const int month = month_of(random);
    std::uniform_int_distribution<int> day_of(
        1, DaysInMonth(static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)));
    return D(month, day_of(random), year);
  };
  auto civil_serial = [](const Date& d) {
    const sys_days days{std::chrono::year{d.year} / d.month / d.day};
    // 1 January 2000 is day 10957 of the civil calendar, and 10957 + 719528 = 730485, the serial
    // in the worked table above.
    return days.time_since_epoch().count() + 719528;
  };
  for (int i = 0; i < 20000; ++i) {
    const Date birth = random_date();
    const Date chart = random_date();
    const std::int32_t birth_serial = DaySerial(birth);
    const std::int32_t chart_serial = DaySerial(chart);
    ASSERT_EQ(birth_serial, civil_serial(birth));
    ASSERT_EQ(DayCount(birth, chart), chart_serial - birth_serial);
    ASSERT_EQ(DateFromSerial(chart_serial), chart);
    const sys_days chart_days{std::chrono::year{chart.year} / chart.month / chart.day};
    // c_encoding counts from Sunday as 0, the numbering WeekdayOfSerial uses, so the two compare
    // directly.
    ASSERT_EQ(WeekdayOfSerial(chart_serial),
              static_cast<int>(std::chrono::weekday{chart_days}.c_encoding()));
    // Each step is undone by its opposite. At the ends of the range this passes through year 0 or
    // year 10000, which the functions must handle too.
    ASSERT_EQ(PreviousDay(FollowingDay(chart).date).date, chart);
    ASSERT_EQ(FollowingDay(PreviousDay(chart).date).date, chart);
    ASSERT_EQ(PreviousWeek(FollowingWeek(chart).date).date, chart);
    // The remainder takes Saturday, 6, on to Sunday, 0.
    ASSERT_EQ(FollowingDay(chart).weekday, (WeekdayOfSerial(chart_serial) + 1) % 7);
  }
}

}  // namespace
}  // namespace orvanta::chart
