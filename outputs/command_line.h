// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25's command line. With no arguments the chart screen runs, whatever the
// environment holds; each option picks one other way to show or write the charts:
//   --report / --json [--date YYYY-MM-DD] [--days N]   the charts as text or JSON
//   --ics FILE [--date YYYY-MM-DD] [--days N]          the critical days as iCalendar
//   --png FILE [--date YYYY-MM-DD]                     the chart screen as a PNG image
//   --plot FILE [--date YYYY-MM-DD] [--days N]         the rhythms as curves (PDF, SVG, PNG)
//   --terminal[=auto|kitty|iterm|sixel|text]           the chart screen in this terminal
//   --notify [--date YYYY-MM-DD] [--days N]            the coming critical days as notices
//   --status[=text|waybar|tmux] [--person N]           one line for a status bar
//   --compat [--json]                                  how far the persons' rhythms agree
// plus --file PATH (the person file, in every mode), --help and --version. The chart screen
// (in its window or the terminal) takes --date YYYY-MM-DD as its today and --quiet for no
// sound. The options follow the GNU conventions (--date=D as well as
// --date D); a usage error is one line and a hint to --help on the error stream, exit
// code 2.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "biorhythm/calendar.h"
#include "common/program_options.h"
#include "outputs/plot_data.h"

namespace orvanta::chart {

inline constexpr int kUsageExitCode = 2;
inline constexpr int kFewestDays = 1;
inline constexpr int kMostDays = 3660;  // ten years and their leap days
inline constexpr int kCalendarDefaultDays = 365;
inline constexpr int kNotifyDefaultDays = 2;  // today and tomorrow
inline constexpr int kNotifyMostDays = 31;
// The alarm of each calendar event: at 18:00 the day before, in minutes after midnight.
inline constexpr int kDefaultAlarmMinutes = 18 * 60;

enum class ChartAction {
  kChartScreen,  // no options: the chart in its window, as the program always started
  kTerminal,     // the chart screen's pages drawn in the terminal
  kReport,       // the chart as text; with days, a table of the days
  kJson,         // the chart as one JSON object; with days, JSON Lines
  kCalendar,     // the critical days as an iCalendar file
  kPng,          // the chart screen as a PNG image
  kPlot,         // the rhythms over days as curves, in a PDF, SVG or PNG file
  kNotify,       // the coming critical days as desktop notices, each sent once
  kStatus,       // one line of a person's day for a status bar
  kCompat,       // how far the rhythms of each pair of persons run together
};

// How --status writes its line.
enum class StatusFormat { kText, kWaybar, kTmux };

// How --terminal shows the chart: as a picture in the terminal's picture protocol, or as
// text; auto asks the terminal which it takes.
enum class TerminalMode { kAuto, kKitty, kIterm, kSixel, kText };

struct ChartCommand {
  ChartAction action = ChartAction::kChartScreen;
  std::optional<Date> date;  // nothing: today
  std::optional<int> days;   // nothing: one chart (kCalendar: kCalendarDefaultDays)
  std::string file;          // the output file of kCalendar, kPng and kPlot ("-": stdout)
  std::optional<PlotFormat> plot_format = std::nullopt;  // kPlot: by ending or --plot-format
  bool quiet = false;  // the chart screen plays no sound and opens no audio device
  std::optional<std::string> person_file = std::nullopt;  // --file; else common/home_places
  TerminalMode terminal = TerminalMode::kAuto;            // how kTerminal shows the chart
  StatusFormat status = StatusFormat::kText;              // how kStatus writes its line
  std::optional<int> person = std::nullopt;               // --person: kStatus's slot, 1-4
  // kCalendar: each event's alarm, in minutes after midnight of the day before; nothing:
  // --alarm none.
  std::optional<int> alarm_minutes = kDefaultAlarmMinutes;
  bool json = false;  // kCompat: as one JSON object
  friend bool operator==(const ChartCommand&, const ChartCommand&) = default;
};

// The command to run, or nothing when the command line has been answered already: then
// exit_code is 0 after --help or --version (written on out; a write error on out is told
// on err, with the exit code of a write error) and kUsageExitCode after a usage error
// (written on err).
struct ParsedCommandLine {
  std::optional<ChartCommand> command;
  int exit_code = 0;
};

// Parses args, the command line after the program name. Does not block.
ParsedCommandLine ParseChartCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

// HH:MM of a 24-hour day, as minutes after midnight.
std::optional<int> ParseClockTime(const std::string& text);

// YYYY-MM-DD, a real date of the years 0 to 9999.
std::optional<Date> ParseIsoDate(const std::string& text);

// The usage error of an action whose days from first (days: as the command gives them)
// go past the last date, or nothing. The command line checks the days from --date; from
// today the output checks them once the clock is read.
std::optional<std::string> DaysPastTheEnd(ChartAction action, const Date& first,
                                          std::optional<int> days);

// Writes a usage error as the command line does (one line and the hint to --help) and
// returns kUsageExitCode.
int WriteChartUsageError(std::ostream& err, const std::string& message);

// Every program writes what was typed as common::Printable does: control bytes as \xNN.
using common::Printable;

}  // namespace orvanta::chart
