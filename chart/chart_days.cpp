// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/chart_days.h"

#include <cstdio>

#include "platform/core/program_exit.h"

namespace orvanta::chart {

common::PersonSlots ReadReportPersons(dos::Files& files) {
  if (!files.FileExists(common::kPersonFileName)) {
    EndProgramWith(kNoPersonFileExitCode, {std::string(common::kPersonFileMissingText)});
  }
  return common::ReadPersonFile(files);
}

DateAndWeekday FirstChartDay(const std::optional<Date>& date, clock::Clock& clock) {
  // A step of 0 days leaves the date alone and yields it paired with its weekday.
  if (date) return StepDate(*date, 0);
  ChartState today;
  SetUpChartDate(today, clock);
  return {today.chart_day.date, today.chart_day.weekday};
}

void ForEachChartDay(const common::PersonSlots& slots, const DateAndWeekday& first, int days,
                     const std::function<void(const ChartOfDay&)>& on_day) {
  ChartState state;
  state.slots = slots;
  DayPersons persons;
  for (int n = 0; n < days; ++n) {
    // Each day is counted from the first date, not from the day before, and n = 0 uses the pair
    // handed in, weekday included, without a step.
    state.chart_day = MakeChartDay(n == 0 ? first : StepDate(first.date, n));
    ComputePersons(state, [&](int slot, const CurrentPerson& person) {
      // Slots count from 1 and the array from 0, so slot 1 lands at index 0.
      persons[static_cast<std::size_t>(slot - 1)] = person;
    });
    // The date text is read only after ComputePersons has run on the new chart day.
    on_day({state.chart_day, state.current.texts.chart_date_text, persons});
  }
}

std::string IsoDateText(const Date& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace orvanta::chart
