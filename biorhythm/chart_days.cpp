// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/chart_days.h"

#include <cstdio>

#include "platform/core/program_exit.h"

namespace orvanta::chart {

// Turns stored person records into charts for consecutive days, with the small text formats that
// go with them. The slots and the first day feed ForEachChartDay, which keeps a single DayPersons
// array: the first day fills it by parsing and computing each used record, and later days only
// move those persons on. The references handed to on_day end with that call, so a callback must
// copy what it wants to keep.
common::PersonSlots ReadReportPersons(dos::Files& files) {
  if (!files.FileExists(common::kPersonFileName)) {
    EndProgramWith(kNoPersonFileExitCode, {std::string(common::kPersonFileMissingText)});
  }
  return common::ReadPersonFile(files);
}

DateAndWeekday FirstChartDay(const std::optional<Date>& date, clock::Clock& clock) {
  if (date) return StepDate(*date, 0);
  ChartState today;
  SetUpChartDate(today, clock);
  return {today.chart_day.date, today.chart_day.weekday};
}

void ForEachChartDay(const common::PersonSlots& slots, const DateAndWeekday& first, int days,
                     const std::function<void(const ChartOfDay&)>& on_day) {
  DayPersons persons;
  for (int n = 0; n < days; ++n) {
    const ChartDay day = MakeChartDay(n == 0 ? first : StepDate(first.date, n));
    // In the order of a pass: slots 4, 3 and 2 when used, then slot 1 whatever it holds.
    for (std::size_t i = slots.size(); i-- > 0;) {
      if (i > 0 && slots[i].empty()) continue;
      if (n == 0) {
        persons[i] = ComputePerson(slots[i], day);
      } else {
        // The slots are const and the skip test is the same on each day, so day 0 has already
        // filled every optional dereferenced here.
        ComputePersonDay(*persons[i], day);
      }
    }
    on_day({day, persons[0]->texts.chart_date_text, persons});
  }
}

std::string IsoDateText(const Date& date) {
  // Years outside 0-9999 (a hand-edited birth year) in ISO 8601's expanded form.
  const int year = date.year;
  const char* sign = year < 0 ? "-" : year > 9999 ? "+" : "";
  char text[24];
  std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", sign, year < 0 ? -year : year, date.month,
                date.day);
  return text;
}

std::string SignedValue(int value) {
  std::string text(value > 0 ? 1 : 0, '+');
  text += std::to_string(value);
  return text;
}

}  // namespace orvanta::chart
