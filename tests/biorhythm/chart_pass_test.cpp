// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/chart_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/program_exit.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Runs ComputeChartPass against a virtual clock and hand-filled person slots, then checks what the
// pass leaves in the ChartState. StateWith fills the slots, the pass settles the chart day and
// computes the occupied slots, and the results are read from chart_day, current and companions.
// The state lives on between passes: StepChartDate, ReturnToToday and SwapWithPrimary only alter
// it, so the tests run another pass before they read the dates and records again. A slot is one
// string with eight date characters as month, day and year, an x, then the name. A date that does
// not convert ends the pass with a ProgramExit.
ChartState StateWith(common::PersonSlots slots) {
  ChartState state;
  state.slots = std::move(slots);
  return state;
}

TEST(ChartPassTest, TodayFromTheClock) {
  // The clock takes year, month, day, weekday with Sunday as 0, while Date takes month, day, year;
  // 4 is the Thursday expected below.
  testing::VirtualClock clock({1995, 1, 5, 4});
  ChartState state = StateWith({"11071951xUnicorns R. Fictional", "", "", ""});
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{1, 5, 1995}));
  // The chart day is written without padding, unlike the birth day, which keeps the two characters
  // of its record ("07").
  EXPECT_EQ(state.chart_day.day_text, "5");
  EXPECT_EQ(state.chart_day.year_text, "1995");
  EXPECT_EQ(state.chart_day.weekday_name, "Thursday");

  const CurrentPerson& p = state.current;
  EXPECT_EQ(p.person.name, "Unicorns R. Fictional");
  // 43 years of 365 days give 15695, 11 leap days make 15706, and the 59 days from November 7 to
  // January 5 make 15765.
  EXPECT_EQ(p.day_count, 15765);
  // Day counts are differences of such serials, so the chart date's own serial here is 712898 +
  // 15765 = 728663.
  EXPECT_EQ(p.birth_serial, 712898);
  EXPECT_EQ(p.birth_weekday_name, "Wednesday");
  EXPECT_EQ(p.values, ComputeRhythmValues(15765));
  EXPECT_EQ(p.drawn_values, p.values);
  EXPECT_EQ(p.texts.chart_date_text, "January 5, 1995");
  EXPECT_EQ(p.texts.birth_date_text, "November 07, 1951");
  EXPECT_EQ(p.texts.birth_weekday_text, "Wednesday");
  EXPECT_EQ(p.texts.age_days_line, "Age in days = 15,765");
  EXPECT_EQ(p.texts.sign_line, "Astrological sign: Scorpio");
  for (int r = 0; r < kRhythmCount; ++r) {
    EXPECT_EQ(p.day_states[static_cast<std::size_t>(r)].letter,
              p.interpretation.letters[static_cast<std::size_t>(r)]);
    // The letter is held twice, in day_states and in the interpretation key, and both must follow
    // from the value of the same rhythm index.
    EXPECT_EQ(p.day_states[static_cast<std::size_t>(r)].letter, StateLetter(p.values[r]));
  }
  // Empty slots leave their companion records empty.
  for (const CompanionRecord& record : state.companions) EXPECT_TRUE(record.name.empty());
}

TEST(ChartPassTest, BirthDateIsAllCritical) {
  testing::VirtualClock clock({1951, 11, 7, 3});
  ChartState state = StateWith({"11071951xBorn Today", "", "", ""});
  ComputeChartPass(state, clock);
  // On the birth date the count is 0, where all three waves start at zero, so each letter is C.
  EXPECT_EQ(state.current.day_count, 0);
  EXPECT_EQ(state.current.interpretation.letters, "CCC");
  EXPECT_EQ(state.current.day_states[0].label, "* CRITICAL *");
  EXPECT_EQ(state.current.texts.age_days_line, "Age in days = 0");
  EXPECT_EQ(state.current.texts.age_years_line, "Age in years = 0.00");
}

TEST(ChartPassTest, SlotsFourToTwoFirstThenThePrimary) {
  testing::VirtualClock clock;
  ChartState state = StateWith(
      {"11071951xFirst", "01191960xSecond Person With A Long Name", "", "12251994xFourth"});
  std::vector<int> order;
  // The callback receives slot numbers counted from 1. Slot 3 is empty and gets no call. The
  // primary comes last, so state.current ends up holding slot 1 and not a companion.
  ComputeChartPass(state, clock, [&](int slot, const CurrentPerson&) { order.push_back(slot); });
  EXPECT_EQ(order, (std::vector<int>{4, 2, 1}));
  EXPECT_EQ(state.current.person.name, "First");

  // A companion's index is its slot number less 2: slot 2 is at index 0, slot 4 at index 2.
  const CompanionRecord& second = state.companions[0];
  EXPECT_EQ(second.name, "Second Person With A Long");  // the parsed name: 25 characters
  EXPECT_EQ(second.birth_label, "B.D. January 19, 1960");
  // Recomputing slot 2 for the same chart_day gives the expected colours and marks without tying
  // the test to the clock's default date.
  const CurrentPerson expected = ComputePerson(state.slots[1], state.chart_day);
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(second.fill_colours[r], expected.day_states[r].fill_colour);
    EXPECT_EQ(second.shade_colours[r], expected.day_states[r].shade_colour);
    EXPECT_EQ(second.marks[r], expected.day_states[r].mark);
  }
  EXPECT_TRUE(state.companions[1].name.empty());
  EXPECT_EQ(state.companions[2].name, "Fourth");
  EXPECT_EQ(state.companions[2].birth_label, "B.D. December 25, 1994");
}

TEST(ChartPassTest, ABadRecordInAHigherSlotStopsFirst) {
  struct Case {
    common::PersonSlots slots;
    // Slots the callback reported before the failing one; the failing slot itself is not reported.
    std::vector<int> computed_before_the_end;
  };
  // The pass runs from slot 4 down to 1, so the second case computes 4 and 3 before slot 2 fails,
  // and the last one skips the empty slot 4 and fails on slot 3 at once.
  const Case cases[] = {
      {{"11071951xOne", "11071951xTwo", "11071951xThree", "1107195yxBad year"}, {}},
      {{"11071951xOne", "aa071951xBad month", "11071951xThree", "11071951xFour"}, {4, 3}},
      {{"", "11071951xTwo", "", ""}, {2}},     // an empty primary slot does not convert
      {{"11071951xOne", "", "1107", ""}, {}},  // a short record: an empty year text
  };
  for (const Case& c : cases) {
    testing::VirtualClock clock;
    ChartState state = StateWith(c.slots);
    // Declared outside the try block so that the slots recorded before the throw can still be
    // compared afterwards.
    std::vector<int> order;
    try {
      ComputeChartPass(state, clock,
                       [&](int slot, const CurrentPerson&) { order.push_back(slot); });
      // Reached only when the pass returns normally. ADD_FAILURE does not end the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "no conversion failure";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exit_code(), 1);
      EXPECT_EQ(exit.lines(), (std::vector<std::string>{"", "Error...",
                                                        "Unable to convert String to Number..."}));
    }
    EXPECT_EQ(order, c.computed_before_the_end);
  }
}

TEST(ChartPassTest, StepsAndTheReturnToToday) {
  testing::VirtualClock clock({2000, 3, 3, 5});
  ChartState state = StateWith({"11071951xOne", "", "", ""});
  ComputeChartPass(state, clock);
  // 2000 is a leap year, so seven days before March 3 is February 25, not 24.
  StepChartDate(state, -7);
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{2, 25, 2000}));
  EXPECT_EQ(state.chart_day.weekday_name, "Friday");
  EXPECT_EQ(state.day_offset, -7);
  StepChartDate(state, 1);
  ComputeChartPass(state, clock);
  StepChartDate(state, 1);
  ComputeChartPass(state, clock);
  StepChartDate(state, 1);
  ComputeChartPass(state, clock);
  StepChartDate(state, 1);
  ComputeChartPass(state, clock);
  // Four single steps from February 25 land on the leap day, and the offset goes from -7 to -3.
  EXPECT_EQ(state.chart_day.date, (Date{2, 29, 2000}));
  EXPECT_EQ(state.current.day_count, DayCount(Date{11, 7, 1951}, Date{2, 29, 2000}));
  EXPECT_EQ(state.day_offset, -3);

  // The clock's day moves on: a stepped chart stays where it is until Home.
  clock.SetToday({2000, 3, 4, 6});
  // If the pass added the offset to the clock's new day, it would give March 4 less 3, which is
  // March 1; the chart must stay on February 29.
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{2, 29, 2000}));
  // True means the chart had been stepped away. The next pass takes its date from the clock again,
  // now March 4.
  EXPECT_TRUE(ReturnToToday(state));
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.chart_day.date, (Date{3, 4, 2000}));
  EXPECT_FALSE(ReturnToToday(state));

  StepChartDate(state, -1);
  StepChartDate(state, 1);
  // Opposite steps cancel even without a pass between them, and offset 0 counts as being at today,
  // so there is nothing to return from.
  EXPECT_EQ(state.day_offset, 0);
  EXPECT_FALSE(ReturnToToday(state));
}

TEST(ChartPassTest, SwapKeepsTheChartDate) {
  testing::VirtualClock clock;
  ChartState state = StateWith({"11071951xOne", "", "01011980xThree", ""});
  ComputeChartPass(state, clock);
  // Slot 2 is empty, so the swap is refused. The argument is a slot number, not an index into
  // companions.
  EXPECT_FALSE(SwapWithPrimary(state, 2));
  EXPECT_TRUE(SwapWithPrimary(state, 3));
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.current.person.name, "Three");
  EXPECT_EQ(state.companions[1].name, "One");
  EXPECT_EQ(state.companions[1].birth_label, "B.D. November 07, 1951");
}

// A chart date before the birth date: a negative day count, values still within
// -100 ... +100, ages written as negative numbers.
TEST(ChartPassTest, ChartDateBeforeTheBirthDate) {
  testing::VirtualClock clock({2000, 1, 1, 6});
  ChartState state = StateWith({"06152030xNot Born Yet", "", "", ""});
  ComputeChartPass(state, clock);
  const CurrentPerson& p = state.current;
  EXPECT_EQ(p.day_count, -11123);
  // 23 * 28 * 33 = 21252 is a whole number of periods for all three waves, so -11123 and 10129 sit
  // at the same positions.
  EXPECT_EQ(p.values, ComputeRhythmValues(-11123 + 23 * 28 * 33));
  for (int r = 0; r < 3; ++r) {
    EXPECT_GE(p.values[r], -100);
    EXPECT_LE(p.values[r], 100);
  }
  EXPECT_EQ(p.texts.age_days_line, "Age in days = -11,123");
  EXPECT_EQ(p.texts.age_years_line, "Age in years = -30.45");
}

// Fields only a hand-edited file holds still give a whole chart.
TEST(ChartPassTest, HandEditedDates) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  const std::string_view records[] = {"13071951xMonth thirteen", "-9-9-999xAll negative",
                                      "0000$FFFxZeroes", "9999+999xNines", " 5 5   5xBlanks"};
  for (std::string_view record : records) {
    ChartState state = StateWith({std::string(record), "", "", ""});
    ComputeChartPass(state, clock);
    const CurrentPerson& p = state.current;
    // Built from the parsed fields as they are, with a month such as 13 left unadjusted; DaySerial
    // has to cope with it.
    const Date birth{p.person.month, p.person.day, p.person.year};
    EXPECT_EQ(p.day_count, DaySerial(Date{12, 31, 2026}) - DaySerial(birth)) << record;
    for (int r = 0; r < 3; ++r) EXPECT_LE(std::abs(p.values[r]), 100) << record;
    EXPECT_LE(p.texts.birth_date_text.size(), kDateTextChars) << record;
    EXPECT_FALSE(p.texts.sign_line.empty());
    EXPECT_LT(p.birth_weekday, 7);
    // C++'s % keeps the sign of a negative left side, so a serial below zero must still be brought
    // into 0 to 6.
    EXPECT_GE(p.birth_weekday, 0);
  }
  ChartState state = StateWith({"13071951xMonth thirteen", "", "", ""});
  ComputeChartPass(state, clock);
  EXPECT_EQ(state.current.texts.birth_date_text, "Month 13 07, 1951");
  EXPECT_EQ(state.current.texts.sign_line, "Astrological sign: Unknown");
  // Month 13 of 1951 counts on into January 1952 for the serial, while the text keeps the number
  // 13 and the sign is Unknown.
  EXPECT_EQ(state.current.birth_serial, DaySerial(Date{1, 7, 1952}));
}

}  // namespace
}  // namespace orvanta::chart
