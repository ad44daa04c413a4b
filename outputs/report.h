// SPDX-License-Identifier: GPL-2.0-or-later
// The chart of the person file as text or as JSON, without the chart screen:
//   orvant25 --report [--date YYYY-MM-DD] [--days N]   the chart for a person to read
//   orvant25 --json [--date YYYY-MM-DD] [--days N]     one JSON object for scripts
//   orvant25 --png FILE [--date YYYY-MM-DD]            the chart screen as a PNG picture
// The chart date is today unless --date gives one. The JSON object holds "chart"
// (month, day, year as numbers, weekday as its name, date_text, date as YYYY-MM-DD) and
// "persons", the used slots in slot order, each with slot, name, birth_date_text,
// birth_date (YYYY-MM-DD), birth_weekday, day_count, physical, emotional, intellectual,
// letters (the three state letters), labels and marks (three each), age_days_line,
// age_years_line, sign_line, interpretation (the entry's lines without their padding) and
// reading (those lines as one text). Names are turned from the PC character set into UTF-8.
//
// With --days N the charts of N days from the chart date: JSON Lines (one such object a
// line), or a table of one row a day (the date, the weekday and each person's three
// values, a critical value marked with "*") followed by each person's critical days.
// The days are written as they are computed, so memory does not grow with N.
//
// The program's own failures (no person file, a record that does not convert, a failed
// read) are written as their message lines on the error stream and end with their exit
// codes.
#pragma once

#include <ostream>

#include "outputs/command_line.h"
#include "platform/clock/clock.h"
#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// Writes the charts that command (kReport or kJson) asks for on out and returns the exit
// code. Reads the person file; does not block otherwise.
int RunReport(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err);

// Writes the chart screen of the day that command (kPng) asks for as an indexed PNG to
// command.file ("-": the standard output) through replacer and returns the exit code; a
// file that cannot be written is told with its reason (outputs/output_file.h). Reads the
// person file; blocks while writing.
int RunChartPicture(const ChartCommand& command, dos::Files& files, dos::FileReplacer& replacer,
                    clock::Clock& clock, std::ostream& err);

}  // namespace orvanta::chart
