// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/person_texts.h"

#include <gtest/gtest.h>

namespace orvanta::chart {
namespace {

// Checks the texts shown for a person: the age in days and in years, the zodiac sign, and the full
// set that BuildPersonTexts puts together. The first three tests call the single formatters with
// boundary values. The last two fill a PersonTextInputs, where numbers serve for month names and
// the sign while day and year arrive as ready text, and then compare the finished lines.
// Out-of-range fields must still give a text, and date texts are cut at 20 characters.
TEST(PersonTextsTest, AgeInDaysSeparators) {
  struct Case {
    std::int32_t day_count;
    std::string_view text;
  };
  // Groups of three are counted from the right on the digits alone, so the minus sign gets no
  // comma after it: -123 stays whole and -1234 becomes -1,234.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {16071, "16,071"},
      {999999, "999,999"},
      {1234567, "1,234,567"},
      {-123, "-123"},
      {-1234, "-1,234"},
      {-999999, "-999,999"},
      {-1234567, "-1,234,567"},
      {12345678, "12,345,678"},
  };
  for (const Case& c : cases) EXPECT_EQ(AgeInDaysText(c.day_count), c.text) << c.day_count;
}

TEST(PersonTextsTest, AgeInYears) {
  struct Case {
    std::int32_t day_count;
    std::string_view text;
  };
  // Roughly days / 365.25, rounded to two places, with a correction for the century years that are
  // not leap years. 109575 is exactly 300 * 365.25, and the correction lifts it to 300.01.
  const Case cases[] = {
      {0, "0.00"},
      {1, "0.00"},
      {2, "0.01"},
      {182, "0.50"},
      {15762, "43.15"},
      {16071, "44.00"},
      {109575, "300.01"},
      {27448, "75.15"},
      {3652500, "10000.21"},  // 100 whole centuries: 75 days of correction
      // Before the birth date: the same arithmetic, negative, never "-0.00".
      {-1, "0.00"},
      {-2, "-0.01"},
      {-182, "-0.50"},
      {-16071, "-44.00"},
      {-109575, "-300.01"},
  };
  for (const Case& c : cases) EXPECT_EQ(AgeInYearsText(c.day_count), c.text) << c.day_count;
}

TEST(PersonTextsTest, SignBoundaries) {
  struct Case {
    int month, day;
    std::string_view sign;
  };
  // Pairs of the last day of one sign and the first of the next, so a boundary moved by one day
  // fails. January 19 is still Capricorn, the 20th Aquarius.
  const Case cases[] = {
      {1, 19, "Capricorn"},
      {1, 20, "Aquarius"},
      {2, 18, "Aquarius"},
      {2, 19, "Pisces"},
      {3, 20, "Pisces"},
      {3, 21, "Aries"},
      {4, 19, "Aries"},
      {4, 20, "Taurus"},
      {5, 20, "Taurus"},
      {5, 21, "Gemini"},
      {6, 20, "Gemini"},
      {6, 21, "Cancer"},
      {7, 22, "Cancer"},
      {7, 23, "Leo"},
      {8, 22, "Leo"},
      {8, 23, "Virgo"},
      {9, 22, "Virgo"},
      {9, 23, "Libra"},
      {10, 22, "Libra"},
      {10, 23, "Scorpio"},
      {11, 21, "Scorpio"},
      {11, 22, "Sagittarius"},
      {12, 21, "Sagittarius"},
      {12, 22, "Capricorn"},
      {11, 7, "Scorpio"},
      // Days are not checked against the month; months outside 1-12 have no sign.
      {2, 31, "Pisces"},
      {1, -5, "Capricorn"},
      {0, 10, "Unknown"},
      {13, 10, "Unknown"},
      {-9, 10, "Unknown"},
      {99, 99, "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZodiacSign(c.month, c.day), c.sign) << c.month << "/" << c.day;
  }
}

TEST(PersonTextsTest, TextsOfARecord) {
  PersonTextInputs in;
  in.chart_month = 1;
  in.chart_day_text = "5";
  in.chart_year_text = "1995";
  in.birth_month = 11;
  // The number serves the sign; the date line prints birth_day_text, which keeps its leading zero.
  in.birth_day = 7;
  in.birth_day_text = "07";
  in.birth_year_text = "1951";
  in.birth_weekday_name = "Wednesday";
  // The count is taken as given and not worked out from the dates, which lie 15765 days apart:
  // 15762 / 365.25 is 43.15.
  in.day_count = 15762;
  const PersonTexts texts = BuildPersonTexts(in);
  EXPECT_EQ(texts.chart_date_text, "January 5, 1995");
  EXPECT_EQ(texts.birth_date_text, "November 07, 1951");
  EXPECT_EQ(texts.birth_weekday_text, "Wednesday");
  EXPECT_EQ(texts.age_days_line, "Age in days = 15,762");
  EXPECT_EQ(texts.age_years_line, "Age in years = 43.15");
  EXPECT_EQ(texts.sign_line, "Astrological sign: Scorpio");
}

TEST(PersonTextsTest, HandEditedFieldsStayWithinCapacities) {
  PersonTextInputs in;
  in.chart_month = 9;
  in.chart_day_text = "30";
  in.chart_year_text = "32767";
  // A month without a name is written as "Month" and its number, and it has no sign.
  in.birth_month = -9;
  in.birth_day = -9;
  in.birth_day_text = "-9";
  in.birth_year_text = "-999";
  in.birth_weekday_name = "Wednesday";
  in.day_count = -12345;
  const PersonTexts texts = BuildPersonTexts(in);
  EXPECT_EQ(texts.chart_date_text, "September 30, 32767");
  EXPECT_EQ(texts.birth_date_text, "Month -9 -9, -999");
  EXPECT_EQ(texts.age_days_line, "Age in days = -12,345");
  EXPECT_EQ(texts.sign_line, "Astrological sign: Unknown");
  // The longest case that still fits: "September 30, -32768" is exactly 20 characters.
  in.chart_year_text = "-32768";
  EXPECT_EQ(BuildPersonTexts(in).chart_date_text, "September 30, -32768");
  // The year set above is still in place, so the full text would be 23 characters and loses the
  // last three.
  in.chart_month = 13;
  in.chart_day_text = "-32768";
  EXPECT_EQ(BuildPersonTexts(in).chart_date_text, "Month 13 -32768, -32");  // cut to 20
}

}  // namespace
}  // namespace orvanta::chart
