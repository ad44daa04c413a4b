// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/person_texts.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "biorhythm/calendar.h"

namespace orvanta::chart {
namespace {

struct SignBoundary {
  int first_day_of_next;  // a day below this bound keeps the earlier sign
  std::string_view earlier;
  std::string_view later;
};

// Indexed by birth month 1-12.
constexpr std::array<SignBoundary, 13> kSignBoundaries = {{
    {0, "", ""},
    {20, "Capricorn", "Aquarius"},
    {19, "Aquarius", "Pisces"},
    {21, "Pisces", "Aries"},
    {20, "Aries", "Taurus"},
    {21, "Taurus", "Gemini"},
    {21, "Gemini", "Cancer"},
    {23, "Cancer", "Leo"},
    {23, "Leo", "Virgo"},
    {23, "Virgo", "Libra"},
    {23, "Libra", "Scorpio"},
    {22, "Scorpio", "Sagittarius"},
    {22, "Sagittarius", "Capricorn"},
}};

}  // namespace

std::string CutToCapacity(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

std::string AgeInDaysText(std::int32_t day_count) {
  // Thousands and millions get their commas; larger counts run on without a third one.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(day_count)));
  std::string text(day_count < 0 ? 1 : 0, '-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t after = digits.size() - i;
    if (i > 0 && (after == 3 || after == 6)) text += ',';
    text += digits[i];
  }
  return text;
}

std::string AgeInYearsText(std::int32_t day_count) {
  // The product is formed in integers before the division, as the hundredths of the old
  // arithmetic were; 64 bits keep it exact for any 16-bit year.
  const long long hundredths =
      std::llround(static_cast<double>(static_cast<long long>(day_count) * 100) / 365.25);
  const long long centuries = hundredths / 10000;  // truncates toward zero
  const long long correction = std::llround(static_cast<double>(centuries) * 0.75 / 365.25 * 100.0);
  const long long age = hundredths + correction;
  // The old field widths (4 below 10 years, 5 below 100, ...) always equal the length of
  // the number, so the text is never padded.
  const long long magnitude = std::llabs(age);
  std::string text(age < 0 ? 1 : 0, '-');
  text += std::to_string(magnitude / 100);
  text += magnitude % 100 < 10 ? ".0" : ".";
  text += std::to_string(magnitude % 100);
  return text;
}

std::string_view ZodiacSign(int month, int day) {
  if (month < 1 || month > 12) return kUnknownSign;
  const SignBoundary& boundary = kSignBoundaries[static_cast<std::size_t>(month)];
  return day < boundary.first_day_of_next ? boundary.earlier : boundary.later;
}

void UpdateDayTexts(PersonTexts& texts, const PersonTextInputs& in) {
  texts.chart_date_text =
      CutToCapacity(MonthName(in.chart_month) + " " + std::string(in.chart_day_text) + ", " +
                        std::string(in.chart_year_text),
                    kDateTextChars);
  texts.age_days_line =
      CutToCapacity(std::string(kAgeInDaysPrefix) + AgeInDaysText(in.day_count), kLineTextChars);
  texts.age_years_line =
      CutToCapacity(std::string(kAgeInYearsPrefix) + AgeInYearsText(in.day_count), kLineTextChars);
}

PersonTexts BuildPersonTexts(const PersonTextInputs& in) {
  PersonTexts texts;
  UpdateDayTexts(texts, in);
  texts.birth_date_text =
      CutToCapacity(MonthName(in.birth_month) + " " + std::string(in.birth_day_text) + ", " +
                        std::string(in.birth_year_text),
                    kDateTextChars);
  texts.birth_weekday_text = CutToCapacity(std::string(in.birth_weekday_name), kWeekdayTextChars);
  texts.sign_line = CutToCapacity(
      std::string(kSignPrefix) + std::string(ZodiacSign(in.birth_month, in.birth_day)),
      kLineTextChars);
  return texts;
}

}  // namespace orvanta::chart
