// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/chart_pass.h"

#include <algorithm>
#include <utility>

namespace orvanta::chart {

// Computes what one chart pass shows and keeps the state between passes. SetUpChartDate settles
// state.chart_day, and ComputePersons then measures each person against it, so the two must run in
// that order. StepChartDate and ReturnToToday only record which date is wanted; chart_day itself
// changes at the next SetUpChartDate. ComputePerson parses a record and then shares
// ComputePersonDay with callers that move an already computed person to another day.
ChartDay MakeChartDay(const DateAndWeekday& date) {
  ChartDay day;
  day.date = date.date;
  day.weekday = date.weekday;
  day.day_text = CutToCapacity(std::to_string(date.date.day), kChartNumberTextChars);
  day.year_text = CutToCapacity(std::to_string(date.date.year), kChartNumberTextChars);
  day.weekday_name = CutToCapacity(std::string(WeekdayName(date.weekday)), kWeekdayTextChars);
  return day;
}

void SetUpChartDate(ChartState& state, clock::Clock& clock) {
  // last_step is only read here, not cleared, so repeated passes stay on the stepped date. With 0
  // the clock is asked again on each pass.
  if (state.last_step == 0) {
    const clock::DateOfDay today = clock.Today();
    state.chart_day =
        MakeChartDay({{static_cast<std::int16_t>(today.month), static_cast<std::int16_t>(today.day),
                       static_cast<std::int16_t>(today.year)},
                      static_cast<std::int16_t>(today.weekday)});
  } else {
    state.chart_day = MakeChartDay(state.stepped_date);
  }
}

namespace {

void SetDayStatesAndDrawnValues(CurrentPerson& person) {
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    person.day_states[static_cast<std::size_t>(rhythm)] =
        DayStateOf(person.interpretation.letters[static_cast<std::size_t>(rhythm)]);
  }
  person.drawn_values = person.values;
}

PersonTextInputs TextInputsOf(const CurrentPerson& person, const ChartDay& chart_day) {
  PersonTextInputs inputs;
  inputs.chart_month = chart_day.date.month;
  inputs.chart_day_text = chart_day.day_text;
  inputs.chart_year_text = chart_day.year_text;
  inputs.birth_month = person.person.month;
  inputs.birth_day = person.person.day;
  inputs.birth_day_text = person.person.day_text;
  inputs.birth_year_text = person.person.year_text;
  inputs.birth_weekday_name = person.birth_weekday_name;
  inputs.day_count = person.day_count;
  return inputs;
}

}  // namespace

// Expects values and interpretation.letters to be in place already. It builds the full set of
// texts, where ComputePersonDay only updates those of the day.
void DeriveDayStates(CurrentPerson& person, const ChartDay& chart_day) {
  SetDayStatesAndDrawnValues(person);
  person.texts = BuildPersonTexts(TextInputsOf(person, chart_day));
}

CurrentPerson ComputePerson(std::string_view record_text, const ChartDay& chart_day) {
  CurrentPerson p;
  p.person = common::ParsePersonRecord(record_text);
  const Date birth{p.person.month, p.person.day, p.person.year};
  p.day_count = DayCount(birth, chart_day.date);
  p.birth_serial = DaySerial(birth);
  p.birth_weekday = WeekdayOfSerial(p.birth_serial);
  p.birth_weekday_name = WeekdayName(p.birth_weekday);
  // Works on a person whose letters are still empty, which forces the interpretation to be
  // selected.
  ComputePersonDay(p, chart_day);
  // Must follow the weekday name set above, since the inputs copy it.
  p.texts = BuildPersonTexts(TextInputsOf(p, chart_day));  // the birth's texts too
  return p;
}

void ComputePersonDay(CurrentPerson& person, const ChartDay& chart_day) {
  const Date birth{person.person.month, person.person.day, person.person.year};
  person.day_count = DayCount(birth, chart_day.date);
  person.values = ComputeRhythmValues(person.day_count);
  const RhythmValues& v = person.values;
  // The entry follows from the state letters alone; most days keep those of the day before.
  const std::string_view letters = person.interpretation.letters;
  // The size test comes first because a newly made person has an empty letters string, and
  // indexing it for comparison would be wrong.
  if (letters.size() != 3 || letters[0] != StateLetter(v.physical) ||
      letters[1] != StateLetter(v.emotional) || letters[2] != StateLetter(v.intellectual)) {
    person.interpretation = SelectInterpretation(v.physical, v.emotional, v.intellectual);
  }
  SetDayStatesAndDrawnValues(person);
  UpdateDayTexts(person.texts, TextInputsOf(person, chart_day));
}

CompanionRecord CompanionOf(const CurrentPerson& person) {
  CompanionRecord record;
  for (std::size_t rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    record.fill_colours[rhythm] = person.day_states[rhythm].fill_colour;
    record.shade_colours[rhythm] = person.day_states[rhythm].shade_colour;
    record.marks[rhythm] = person.day_states[rhythm].mark;
  }
  record.name = CutToCapacity(person.person.name, kCompanionTextChars);
  // The prefix counts toward the limit: its 5 characters leave 20 of the 25 for the date text.
  record.birth_label = CutToCapacity(std::string(kBirthLabelPrefix) + person.texts.birth_date_text,
                                     kCompanionTextChars);
  return record;
}

void ComputePersons(ChartState& state, const PersonObserver& observer) {
  for (int slot = 4; slot >= 2; --slot) {
    const std::string& text = state.slots[static_cast<std::size_t>(slot - 1)];
    if (text.empty()) continue;
    const CurrentPerson person = ComputePerson(text, state.chart_day);
    // Slot 4 is read from slots[3] and lands in companions[2]; slot 2 is read from slots[1] and
    // lands in companions[0].
    state.companions[static_cast<std::size_t>(slot - 2)] = CompanionOf(person);
    if (observer) observer(slot, person);
  }
  state.current = ComputePerson(state.slots[0], state.chart_day);
  if (observer) observer(1, state.current);
}

void ComputeChartPass(ChartState& state, clock::Clock& clock, const PersonObserver& observer) {
  SetUpChartDate(state, clock);
  ComputePersons(state, observer);
}

bool StepChartDate(ChartState& state, std::int16_t step_days) {
  const std::int32_t from = DaySerial(state.chart_day.date);
  // Three days before kLastDate, a step of +7 is clamped to +3, and that shortened step is what
  // last_step and day_offset receive. On kLastDate itself it becomes 0 and is refused.
  const std::int32_t to = std::clamp(from + step_days, DaySerial(kFirstDate), DaySerial(kLastDate));
  const std::int32_t step = to - from;
  // Never backwards: a chart date outside the calendar's years only goes on toward them.
  if (step == 0 || (step < 0) != (step_days < 0)) return false;
  state.last_step = static_cast<std::int16_t>(step);
  state.day_offset += step;
  // Counts from the charted date, which only a pass refreshes, so a pass has to run between two
  // steps for the second to build on the first.
  state.stepped_date = StepDate(state.chart_day.date, step);
  return true;
}

bool ReturnToToday(ChartState& state) {
  if (state.day_offset == 0) return false;
  state.last_step = 0;
  state.day_offset = 0;
  return true;
}

// Only the record texts change places. The current person and the companion records still describe
// the old order until ComputePersons runs again. The range test also keeps slot - 1 inside the
// array.
bool SwapWithPrimary(ChartState& state, int slot) {
  if (slot < 2 || slot > 4) return false;
  std::string& other = state.slots[static_cast<std::size_t>(slot - 1)];
  if (other.empty()) return false;
  std::swap(state.slots[0], other);
  return true;
}

}  // namespace orvanta::chart
