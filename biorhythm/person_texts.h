// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of a person and the chart day: the two dates written out with the month
// name, the birth weekday, the age in days and in years, and the zodiac sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta::chart {

inline constexpr std::size_t kDateTextChars = 20;
inline constexpr std::size_t kWeekdayTextChars = 10;
inline constexpr std::size_t kLineTextChars = 255;

inline constexpr std::string_view kAgeInDaysPrefix = "Age in days = ";
inline constexpr std::string_view kAgeInYearsPrefix = "Age in years = ";
inline constexpr std::string_view kSignPrefix = "Astrological sign: ";
// The sign of a birth month outside 1-12, which only a hand-edited person file holds.
inline constexpr std::string_view kUnknownSign = "Unknown";

struct PersonTextInputs {
  int chart_month = 1;
  std::string_view chart_day_text;   // decimal, no leading zeros
  std::string_view chart_year_text;  // decimal, no leading zeros
  int birth_month = 1;
  int birth_day = 1;
  std::string_view birth_day_text;   // as stored in the person record ("07")
  std::string_view birth_year_text;  // as stored
  std::string_view birth_weekday_name;
  std::int32_t day_count = 0;
};

struct PersonTexts {
  std::string chart_date_text;     // "January 5, 1995", at most 20 characters
  std::string birth_date_text;     // "November 07, 1951", at most 20 characters
  std::string birth_weekday_text;  // at most 10 characters
  std::string age_days_line;       // "Age in days = 15,754"
  std::string age_years_line;      // "Age in years = 43.13"
  std::string sign_line;           // "Astrological sign: Scorpio"
  friend bool operator==(const PersonTexts&, const PersonTexts&) = default;
};

PersonTexts BuildPersonTexts(const PersonTextInputs& inputs);
// Rebuilds only the texts that change with the chart day (the chart's date and the two
// ages) in texts that BuildPersonTexts made for the same person.
void UpdateDayTexts(PersonTexts& texts, const PersonTextInputs& inputs);

// A day count with thousands separators; a negative count is its magnitude's text
// behind the minus sign ("-1,234").
std::string AgeInDaysText(std::int32_t day_count);

// The age in years with two decimals, from the age in hundredths of a year rounded from
// the day count plus a correction of 0.75 days per whole century.
std::string AgeInYearsText(std::int32_t day_count);

// The sign of a birth month and day; kUnknownSign for a month outside 1-12.
std::string_view ZodiacSign(int month, int day);

// A text cut to its capacity, as the fixed-size texts of the chart are.
std::string CutToCapacity(std::string text, std::size_t capacity);

}  // namespace orvanta::chart
