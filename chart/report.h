// The chart of the person file as text or as JSON, without the chart screen:
//   orvant25 --report [--date YYYY-MM-DD]   the chart for a person to read
//   orvant25 --json [--date YYYY-MM-DD]     one JSON object for scripts
//   orvant25 --png FILE [--date YYYY-MM-DD] the chart screen as an indexed PNG picture
// The chart date is today unless --date gives one. The JSON object holds "chart"
// (month, day, year as numbers, weekday as its name, date_text) and "persons", the used
// slots in slot order, each with slot, name, birth_date_text, birth_weekday, day_count,
// physical, emotional, intellectual, letters (the three state letters), labels and marks
// (three each), age_days_line, age_years_line, sign_line and interpretation (the entry's
// lines without their padding). Names are turned from the PC character set into UTF-8.
// The program's own failures (no person file, a record that does not convert, a failed
// read) are written as their message lines on the error stream and end with their exit
// codes.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

inline constexpr int kUsageExitCode = 2;
inline constexpr int kNoPersonFileExitCode = 1;
inline constexpr const char* kReportUsage =
    "Usage: orvant25 [--report | --json | --png FILE] [--date YYYY-MM-DD]";

// Runs the text or JSON chart when args (the command line after the program name) ask
// for one and returns the exit code; nothing when args are empty, so the chart screen
// runs. A malformed --date or an unknown option writes the usage line and gives 2.
// Reads the person file; does not block otherwise.
std::optional<int> RunReportMode(const std::vector<std::string>& args, dos::Files& files,
                                 clock::Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace orvanta::chart
