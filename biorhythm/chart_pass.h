// SPDX-License-Identifier: GPL-2.0-or-later
// One pass of the chart program's computation: the chart date (today, or the date the
// day and week steps reached), then every used person slot, slots 4, 3 and 2 first and
// the primary person (slot 1) last. The results are what the chart screen draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "biorhythm/calendar.h"
#include "biorhythm/interpretations.h"
#include "biorhythm/person_texts.h"
#include "biorhythm/rhythms.h"
#include "common/person_file.h"
#include "platform/clock/clock.h"

namespace orvanta::chart {

inline constexpr std::size_t kChartNumberTextChars = 10;
inline constexpr std::size_t kCompanionTextChars = 25;
inline constexpr std::string_view kBirthLabelPrefix = "B.D. ";

// The chart date and the texts made from it.
struct ChartDay {
  Date date;
  std::int16_t weekday = 0;  // 0 = Sunday ... 6 = Saturday
  std::string day_text;      // decimal, no leading zeros
  std::string year_text;     // decimal, no leading zeros
  std::string weekday_name;  // at most 10 characters
};

ChartDay MakeChartDay(const DateAndWeekday& date);

// Everything computed for one person slot.
struct CurrentPerson {
  common::ParsedPerson person;
  std::int32_t day_count = 0;     // from the birth date to the chart date
  std::int32_t birth_serial = 0;  // days from 1 January of year 0 to the birth date
  std::int16_t birth_weekday = 0;
  std::string birth_weekday_name;
  RhythmValues values;
  Interpretation interpretation;  // the state letters and the interpretation lines
  std::array<DayState, kRhythmCount> day_states{kDayStates[1], kDayStates[1], kDayStates[1]};
  RhythmValues drawn_values;  // the values the rhythm bars draw
  PersonTexts texts;
};

// What a companion row shows of slot 2, 3 or 4; an empty name is a slot not in use.
struct CompanionRecord {
  std::array<int, kRhythmCount> fill_colours{};
  std::array<int, kRhythmCount> shade_colours{};
  std::array<std::string, kRhythmCount> marks;
  std::string name;         // at most 25 characters
  std::string birth_label;  // "B.D. " and the birth date text, at most 25 characters
};

// The chart program's state between passes.
struct ChartState {
  common::PersonSlots slots;  // slot 1 is the primary person
  ChartDay chart_day;
  DateAndWeekday stepped_date;  // the date reached by the last day or week step
  std::int16_t last_step = 0;   // -7 to +7 (short at the ends); 0: the chart date is today
  // The steps since start or the last return to today; wide enough never to wrap, so that
  // a return to today always acts when the chart is not today.
  std::int64_t day_offset = 0;
  bool first_pass_done = false;
  CurrentPerson current;                      // after a pass: the primary person
  std::array<CompanionRecord, 3> companions;  // slots 2, 3, 4
};

// Sets the chart date: today from the clock when the last step is 0, else the stepped date.
void SetUpChartDate(ChartState& state, clock::Clock& clock);

// The day states of the person's letters, the drawn values and the person's texts.
void DeriveDayStates(CurrentPerson& person, const ChartDay& chart_day);

// Parses a record text and computes the person at the chart day; a record that does not
// convert ends the program with the conversion failure.
CurrentPerson ComputePerson(std::string_view record_text, const ChartDay& chart_day);
// Moves a computed person to another chart day: what ComputePerson gives for that day,
// without parsing the record again.
void ComputePersonDay(CurrentPerson& person, const ChartDay& chart_day);

CompanionRecord CompanionOf(const CurrentPerson& person);

// Called with each person as it is computed (slot 1 to 4), for callers that want them all.
using PersonObserver = std::function<void(int slot, const CurrentPerson& person)>;

// Computes slots 4, 3 and 2 when used, filling their companion records, then slot 1 into
// the current person, whatever its text: a bad record in a higher slot ends the program
// before the slots below it are looked at.
void ComputePersons(ChartState& state, const PersonObserver& observer = {});

// SetUpChartDate and ComputePersons: a pass's computation.
void ComputeChartPass(ChartState& state, clock::Clock& clock, const PersonObserver& observer = {});

// A day or week step from the chart date (-1, +1, -7 or +7): the next pass charts it. A
// step stops at the first or the last date; false (and nothing changes) when the chart
// date is already there.
bool StepChartDate(ChartState& state, std::int16_t step_days);

// Back to today; false (and nothing changes) when the day offset is already 0.
bool ReturnToToday(ChartState& state);

// Exchanges the record texts of slot 1 and slot 2, 3 or 4; false when that slot is empty.
bool SwapWithPrimary(ChartState& state, int slot);

}  // namespace orvanta::chart
