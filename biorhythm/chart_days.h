// SPDX-License-Identifier: GPL-2.0-or-later
// The charts of consecutive days for the text outputs, computed one day at a time, so
// that a span of any length takes the memory of one day.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "biorhythm/calendar.h"
#include "biorhythm/chart_pass.h"
#include "common/person_file.h"
#include "platform/clock/clock.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

inline constexpr int kNoPersonFileExitCode = 1;

// The persons of one day, by slot (index 0 is slot 1); unused slots are empty.
using DayPersons = std::array<std::optional<CurrentPerson>, common::kPersonSlots>;

struct ChartOfDay {
  const ChartDay& day;
  const std::string& date_text;  // "January 5, 1995"
  const DayPersons& persons;
};

// The person slots of the person file. Without the file the program ends with its
// message and kNoPersonFileExitCode (there is no screen to wait on); a failed read ends
// it with the run-time error report. Reads the file.
common::PersonSlots ReadReportPersons(dos::Files& files);

// The first day of a span: the given date, or today from the clock.
DateAndWeekday FirstChartDay(const std::optional<Date>& date, clock::Clock& clock);

// Computes the used persons for days consecutive days from first and calls on_day for
// each day in order, as the chart program computes a pass: a record that does not
// convert ends the program with the conversion failure before the first call.
void ForEachChartDay(const common::PersonSlots& slots, const DateAndWeekday& first, int days,
                     const std::function<void(const ChartOfDay&)>& on_day);

// YYYY-MM-DD, the year of four digits with its leading zeros; a year below 0 or above 9999
// with its sign (-0044-03-15, +12000-01-01).
std::string IsoDateText(const Date& date);
// A rhythm value as the text outputs write it: "+40", "0", "-17".
std::string SignedValue(int value);

}  // namespace orvanta::chart
