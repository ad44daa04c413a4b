// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace orvanta::chart {
namespace {

// Drives ParseChartCommandLine with argument lists and checks the three things a caller sees: the
// parsed command or its absence, the exit code, and the exact text on each stream. Parse runs the
// parser on string streams and gathers the results here, and Joined names the failing row of a
// table. The tables cover accepted forms, rejected forms with their messages, and the limits at
// the last day, 9999-12-31. Help and version produce no command but exit with 0, and the last test
// gives them a stream that refuses every write.
struct Outcome {
  ParsedCommandLine parsed;
  std::string out;
  std::string err;
};

// The streams are local to the call, so their text is copied into the outcome after the parser
// returns and nothing carries over from one row to the next.
Outcome Parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome outcome{ParseChartCommandLine(args, out, err), "", ""};
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// The space goes in only once text is non-empty, so {"--days", "7"} gives "[--days 7]" and an
// empty list gives "[]".
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return "[" + text + "]";
}

TEST(ChartCommandLine, ValidForms) {
  using A = ChartAction;
  // Date is filled as month, day, year, unlike the YYYY-MM-DD of the command line.
  const Date leap_day{2, 29, 2000};
  // Commands are filled by position: action, date, days, file, plot format, quiet, person file,
  // terminal mode. Fields left off the end take ChartCommand's defaults, so a short row also
  // checks that the parser left them alone. The plot row at 9999-11-27 fits exactly: 4 days of
  // November and 31 of December make 35, while the usage errors refuse the same command from
  // 9999-11-28, so the default plot length is pinned to 35 days.
  const struct {
    std::vector<std::string> args;
    ChartCommand command;
  } cases[] = {
      {{}, {A::kChartScreen, {}, {}, ""}},
      {{"--report"}, {A::kReport, {}, {}, ""}},
      {{"--json"}, {A::kJson, {}, {}, ""}},
      {{"--json", "--json"}, {A::kJson, {}, {}, ""}},
      {{"--json", "--date", "2000-02-29"}, {A::kJson, leap_day, {}, ""}},
      {{"--date=2000-02-29", "--report"}, {A::kReport, leap_day, {}, ""}},
      {{"--report", "--days", "7"}, {A::kReport, {}, 7, ""}},
      {{"--days=3660", "--json", "--date", "0000-01-01"}, {A::kJson, Date{1, 1, 0}, 3660, ""}},
      {{"--json", "--days", "1"}, {A::kJson, {}, 1, ""}},
      {{"--ics", "cal.ics"}, {A::kCalendar, {}, kCalendarDefaultDays, "cal.ics"}},
      {{"--ics=my cal.ics", "--date", "2000-02-29", "--days", "30"},
       {A::kCalendar, leap_day, 30, "my cal.ics"}},
      {{"--ics", "c.ics", "--date", "9999-12-31", "--days", "1"},
       {A::kCalendar, Date{12, 31, 9999}, 1, "c.ics"}},
      // Up to the last day and no further: 9999 has 365 days.
      {{"--ics", "c.ics", "--date", "9999-01-01"},
       {A::kCalendar, Date{1, 1, 9999}, kCalendarDefaultDays, "c.ics"}},
      {{"--json", "--days", "2", "--date", "9999-12-30"}, {A::kJson, Date{12, 30, 9999}, 2, ""}},
      {{"--report", "--date", "9999-12-31"}, {A::kReport, Date{12, 31, 9999}, {}, ""}},
      {{"--plot", "p.pdf", "--date", "9999-11-27"},
       {A::kPlot, Date{11, 27, 9999}, kPlotDefaultDays, "p.pdf", PlotFormat::kPdf}},
      {{"--png", "c.png", "--date", "9999-12-31"}, {A::kPng, Date{12, 31, 9999}, {}, "c.png"}},
      // The notices of the last days look only as far as there are days.
      {{"--notify", "--date", "9999-12-31"},
       {A::kNotify, Date{12, 31, 9999}, kNotifyDefaultDays, ""}},
      {{"--png", "chart.png"}, {A::kPng, {}, {}, "chart.png"}},
      {{"--png=chart.png", "--date", "2000-02-29"}, {A::kPng, leap_day, {}, "chart.png"}},
      {{"--terminal"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kAuto}},
      {{"--terminal=auto"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kAuto}},
      {{"--terminal=kitty"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kKitty}},
      {{"--terminal=iterm"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kIterm}},
      {{"--terminal=sixel"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kSixel}},
      {{"--terminal=text"}, {A::kTerminal, {}, {}, "", {}, false, {}, TerminalMode::kText}},
      {{"--plot", "month.pdf"}, {A::kPlot, {}, kPlotDefaultDays, "month.pdf", PlotFormat::kPdf}},
      {{"--plot=Year.SVG", "--date", "2000-02-29", "--days", "366"},
       {A::kPlot, leap_day, 366, "Year.SVG", PlotFormat::kSvg}},
      {{"--days", "1", "--plot", "a.b.png"}, {A::kPlot, {}, 1, "a.b.png", PlotFormat::kPng}},
      {{"--plot", "-"}, {A::kPlot, {}, kPlotDefaultDays, "-", PlotFormat::kPdf}},
      {{"--plot", "-", "--plot-format", "svg"},
       {A::kPlot, {}, kPlotDefaultDays, "-", PlotFormat::kSvg}},
      {{"--plot-format=png", "--plot=-"}, {A::kPlot, {}, kPlotDefaultDays, "-", PlotFormat::kPng}},
      {{"--quiet"}, {A::kChartScreen, {}, {}, "", std::nullopt, true}},
      {{"--date", "2000-02-29"}, {A::kChartScreen, leap_day, {}, ""}},
      {{"--terminal", "--date=2000-02-29", "--quiet"},
       {A::kTerminal, leap_day, {}, "", std::nullopt, true}},
      {{"--quiet", "--report"}, {A::kReport, {}, {}, "", std::nullopt, true}},
      // The person file goes with every way of showing the chart.
      {{"--file", "p/25ORVAN.CFG"},
       {A::kChartScreen, {}, {}, "", std::nullopt, false, "p/25ORVAN.CFG"}},
      {{"--report", "--file=family.cfg"},
       {A::kReport, {}, {}, "", std::nullopt, false, "family.cfg"}},
      {{"--file", "f.cfg", "--ics", "c.ics"},
       {A::kCalendar, {}, kCalendarDefaultDays, "c.ics", std::nullopt, false, "f.cfg"}},
      {{"--terminal", "--file", "-odd name", "--quiet"},
       {A::kTerminal, {}, {}, "", std::nullopt, true, "-odd name"}},
  };
  // A row passes only if the whole command matches, so an option that disturbs an unrelated field
  // fails too.
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.args);
    // ASSERT rather than EXPECT, because the next line dereferences the command; the parser's own
    // error text is added to the failure.
    ASSERT_TRUE(outcome.parsed.command.has_value()) << Joined(c.args) << outcome.err;
    EXPECT_EQ(*outcome.parsed.command, c.command) << Joined(c.args);
    EXPECT_EQ(outcome.parsed.exit_code, 0);
    // Joining the two streams checks in one step that a good command line prints nothing on
    // either.
    EXPECT_EQ(outcome.out + outcome.err, "") << Joined(c.args);
  }
}

// The reminders, the status line and the comparison, and the calendar's alarm.
TEST(ChartCommandLine, LookingAheadForms) {
  using A = ChartAction;
  // Starts from a default ChartCommand and applies the row's change, so a row names only the
  // fields that differ. The change parameter is auto because every lambda in the table has a type
  // of its own.
  const auto with = [](A action, auto change) {
    ChartCommand command;
    command.action = action;
    change(command);
    return command;
  };
  // For rows where the action alone is expected to differ from the defaults. Plain --status and
  // --status=text both use it, so text has to be the default format.
  const auto none = [](ChartCommand&) {};
  const struct {
    std::vector<std::string> args;
    ChartCommand command;
  } cases[] = {
      {{"--notify"}, with(A::kNotify, [](ChartCommand& c) { c.days = kNotifyDefaultDays; })},
      {{"--notify", "--days", "31", "--date", "2000-02-29"},
       with(A::kNotify,
            [](ChartCommand& c) {
              // 31 is the most that --notify takes; the usage errors refuse 32.
              c.days = 31;
              c.date = Date{2, 29, 2000};
            })},
      {{"--status"}, with(A::kStatus, none)},
      {{"--status=text"}, with(A::kStatus, none)},
      {{"--status=waybar", "--person", "3"},
       with(A::kStatus,
            [](ChartCommand& c) {
              c.status = StatusFormat::kWaybar;
              c.person = 3;
            })},
      {{"--person=1", "--status=tmux"},
       with(A::kStatus,
            [](ChartCommand& c) {
              // In this row --person comes before --status, so the parser cannot judge whether the
              // two belong together until it has read all the arguments.
              c.status = StatusFormat::kTmux;
              c.person = 1;
            })},
      {{"--compat"}, with(A::kCompat, none)},
      {{"--json", "--compat"}, with(A::kCompat, [](ChartCommand& c) { c.json = true; })},
      {{"--ics", "c.ics", "--alarm", "07:30"},
       with(A::kCalendar,
            [](ChartCommand& c) {
              c.file = "c.ics";
              // --ics without --days still expects a length in the command, so the parser has to
              // fill it in.
              c.days = kCalendarDefaultDays;
              // The alarm is held as minutes after midnight: 07:30 is 7 * 60 + 30 = 450.
              c.alarm_minutes = 7 * 60 + 30;
            })},
      {{"--ics", "c.ics", "--alarm=00:00"},
       with(A::kCalendar,
            [](ChartCommand& c) {
              c.file = "c.ics";
              c.days = kCalendarDefaultDays;
              // Midnight is a real alarm with the value 0 and must stay distinct from no alarm at
              // all, so code using this field has to test has_value() and not whether the number
              // is zero.
              c.alarm_minutes = 0;
            })},
      {{"--alarm", "none", "--ics", "c.ics"},
       with(A::kCalendar,
            [](ChartCommand& c) {
              c.file = "c.ics";
              c.days = kCalendarDefaultDays;
              // "none" has to clear the field, since an --ics without --alarm gets a time by
              // default.
              c.alarm_minutes = std::nullopt;
            })},
  };
  // The same checks as for the valid forms, but without the exit code.
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.args);
    ASSERT_TRUE(outcome.parsed.command.has_value()) << Joined(c.args) << outcome.err;
    EXPECT_EQ(*outcome.parsed.command, c.command) << Joined(c.args);
    EXPECT_EQ(outcome.out + outcome.err, "") << Joined(c.args);
  }
  // Pins the default alarm as a number, 18:00 or 1080 minutes. Rows that leave the field alone
  // compare it with ChartCommand's own default and would follow a change there unnoticed.
  EXPECT_EQ(Parse({"--ics", "c.ics"}).parsed.command->alarm_minutes, 18 * 60);
}

// Each message is the middle of the expected text; the loop adds the program name before it and
// the hint after it. Two clashing actions are named in a fixed order, not as typed: "--terminal
// --report" complains of "--report and --terminal". Repeating --json is accepted elsewhere, but a
// second --date or --file is an error. The day limits count the first day: from 9999-12-30 two
// days fit and three do not, and from 9990-01-01 there are 3652 days left, ten years with two leap
// days, so 3660 is refused.
TEST(ChartCommandLine, UsageErrorsAreOneLineAndAHint) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-json"}, "unknown option '-json'"},
      {{"--dat", "2000-01-01"}, "unknown option '--dat'"},
      {{"--report", "extra"}, "unexpected argument 'extra'"},
      {{"--"}, "no option after '--'"},
      {{"--report=1"}, "--report takes no value"},
      {{"--json=false"}, "--json takes no value"},
      {{"--version=0", "--report"}, "--version takes no value"},
      {{"--help=x"}, "--help takes no value"},
      {{"--report", "--json"}, "--report and --json cannot be used together"},
      {{"--json", "--ics", "c.ics"}, "--json and --ics cannot be used together"},
      {{"--png", "p.png", "--terminal"}, "--png and --terminal cannot be used together"},
      {{"--terminal", "--report"}, "--report and --terminal cannot be used together"},
      {{"--terminal=text", "--json"}, "--json and --terminal cannot be used together"},
      {{"--terminal=vt100"}, "--terminal: not auto, kitty, iterm, sixel or text: vt100"},
      {{"--terminal", "text"}, "unexpected argument 'text'"},
      {{"--json", "--date"}, "--date needs a date YYYY-MM-DD"},
      {{"--json", "--date", "1995-02-29"}, "--date: not a date YYYY-MM-DD: 1995-02-29"},
      {{"--json", "--date", "1995-04-31"}, "--date: not a date YYYY-MM-DD: 1995-04-31"},
      {{"--json", "--date", "1995-13-01"}, "--date: not a date YYYY-MM-DD: 1995-13-01"},
      {{"--json", "--date", "1995-00-10"}, "--date: not a date YYYY-MM-DD: 1995-00-10"},
      {{"--json", "--date", "1995-01-00"}, "--date: not a date YYYY-MM-DD: 1995-01-00"},
      {{"--json", "--date", "1995-1-05"}, "--date: not a date YYYY-MM-DD: 1995-1-05"},
      {{"--json", "--date", "+995-01-05"}, "--date: not a date YYYY-MM-DD: +995-01-05"},
      {{"--json", "--date", "1995/01/05"}, "--date: not a date YYYY-MM-DD: 1995/01/05"},
      {{"--json", "--date=19950105"}, "--date: not a date YYYY-MM-DD: 19950105"},
      {{"--json", "--date", "2000-01-01", "--date", "2000-01-02"}, "--date is given twice"},
      {{"--quiet=1"}, "--quiet takes no value"},
      {{"--quiet", "--date", "1995-01-05", "--days", "2"},
       "--days goes with --report, --json, --ics, --plot or --notify"},
      {{"--json", "--days"}, "--days needs a number of days"},
      {{"--json", "--days", "0"}, "--days: not a number of days from 1 to 3660: 0"},
      {{"--json", "--days", "3661"}, "--days: not a number of days from 1 to 3660: 3661"},
      {{"--json", "--days", "-5"}, "--days: not a number of days from 1 to 3660: -5"},
      {{"--json", "--days", "ten"}, "--days: not a number of days from 1 to 3660: ten"},
      {{"--json", "--days", "99999999999"},
       "--days: not a number of days from 1 to 3660: 99999999999"},
      {{"--days", "7"}, "--days goes with --report, --json, --ics, --plot or --notify"},
      {{"--png", "p.png", "--days", "7"},
       "--days goes with --report, --json, --ics, --plot or --notify"},
      {{"--ics"}, "--ics needs a file name"},
      {{"--ics="}, "--ics needs a file name"},
      {{"--png"}, "--png needs a file name"},
      {{"--file"}, "--file needs a file name"},
      {{"--report", "--file="}, "--file needs a file name"},
      {{"--file", "a.cfg", "--file", "b.cfg"}, "--file is given twice"},
      {{"--plot"}, "--plot needs a file name"},
      {{"--plot="}, "--plot needs a file name"},
      {{"--plot", "chart.jpg"}, "--plot writes a file ending in .pdf, .svg or .png, not chart.jpg"},
      {{"--plot", ".pdf"}, "--plot writes a file ending in .pdf, .svg or .png, not .pdf"},
      {{"--plot", "pdf"}, "--plot writes a file ending in .pdf, .svg or .png, not pdf"},
      {{"--plot", "p.pdf", "--plot-format", "svg"},
       "--plot-format goes with --plot - (a file's ending names its format)"},
      {{"--json", "--plot-format", "svg"},
       "--plot-format goes with --plot - (a file's ending names its format)"},
      {{"--plot", "-", "--plot-format", "jpeg"},
       "--plot-format: not a format pdf, svg or png: jpeg"},
      {{"--plot", "-", "--plot-format", "x.pdf"},
       "--plot-format: not a format pdf, svg or png: x.pdf"},
      {{"--plot", "-", "--plot-format"}, "--plot-format needs a format: pdf, svg or png"},
      {{"--plot", "p.pdf", "--ics", "c.ics"}, "--ics and --plot cannot be used together"},
      {{"--png", "c.png", "--plot", "p.pdf"}, "--png and --plot cannot be used together"},
      {{"--plot", "p.pdf", "--json"}, "--json and --plot cannot be used together"},
      {{"--ics", "c.ics", "--date", "9999-12-31", "--days", "2"},
       "a calendar cannot go past 9999-12-31"},
      {{"--ics", "c.ics", "--date", "9999-01-02"}, "a calendar cannot go past 9999-12-31"},
      {{"--notify", "--days", "32"}, "--notify looks at most 31 days ahead"},
      {{"--notify", "--json"}, "--json and --notify cannot be used together"},
      {{"--notify=1"}, "--notify takes no value"},
      {{"--status=json"}, "--status: not text, waybar or tmux: json"},
      {{"--status", "--days", "3"}, "--days goes with --report, --json, --ics, --plot or --notify"},
      {{"--status", "--report"}, "--report and --status cannot be used together"},
      {{"--status", "--person", "5"}, "--person: not a person's slot 1 to 4: 5"},
      {{"--status", "--person", "0"}, "--person: not a person's slot 1 to 4: 0"},
      {{"--status", "--person"}, "--person needs a person's slot 1 to 4"},
      {{"--json", "--person", "2"}, "--person goes with --status"},
      {{"--compat", "--report"}, "--report and --compat cannot be used together"},
      {{"--compat", "--status"}, "--status and --compat cannot be used together"},
      {{"--ics", "c.ics", "--alarm", "24:00"}, "--alarm: not a time HH:MM or none: 24:00"},
      {{"--ics", "c.ics", "--alarm", "7:30"}, "--alarm: not a time HH:MM or none: 7:30"},
      {{"--ics", "c.ics", "--alarm", "07:60"}, "--alarm: not a time HH:MM or none: 07:60"},
      {{"--ics", "c.ics", "--alarm", "never"}, "--alarm: not a time HH:MM or none: never"},
      {{"--ics", "c.ics", "--alarm"}, "--alarm needs a time HH:MM or none"},
      {{"--json", "--alarm", "09:00"}, "--alarm goes with --ics"},
      {{"--json", "--days", "3", "--date", "9999-12-30"}, "the days cannot go past 9999-12-31"},
      {{"--report", "--date", "9999-12-31", "--days", "2"}, "the days cannot go past 9999-12-31"},
      {{"--json", "--days", "3660", "--date", "9990-01-01"}, "the days cannot go past 9999-12-31"},
      {{"--plot", "p.pdf", "--date", "9999-11-28"}, "a plot cannot go past 9999-12-31"},
      {{"--plot", "-", "--date", "9999-12-31", "--days", "2"}, "a plot cannot go past 9999-12-31"},
  };
  // Every row has to fail in the same way: no command, the usage exit code, two lines on the error
  // stream and nothing on standard output.
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.args);
    EXPECT_FALSE(outcome.parsed.command.has_value()) << Joined(c.args);
    EXPECT_EQ(outcome.parsed.exit_code, kUsageExitCode) << Joined(c.args);
    // Compared as a whole, so a second complaint about the same command line would fail the row as
    // well.
    EXPECT_EQ(outcome.err,
              "orvant25: " + c.message + "\nTry 'orvant25 --help' for more information.\n")
        << Joined(c.args);
    // Standard output can be piped into another program, so a rejected command line must leave it
    // empty.
    EXPECT_EQ(outcome.out, "") << Joined(c.args);
  }
}

// Ties the help text to a fixed list of options in a fixed order, so adding, removing or moving an
// option means changing the list here too.
TEST(ChartCommandLine, HelpListsEveryOptionOnOneLine) {
  for (const char* help : {"--help", "-h"}) {
    // Help comes after a valid action and still wins: no command is returned, and the exit code is
    // 0.
    const Outcome outcome = Parse({"--report", help});
    EXPECT_FALSE(outcome.parsed.command.has_value());
    EXPECT_EQ(outcome.parsed.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(outcome.out.starts_with("Usage: orvant25 [OPTION]...\n")) << outcome.out;
    std::istringstream lines(outcome.out);
    std::vector<std::string> option_lines;
    // Reads the help line by line; every line, not just those of options, has to fit in 80
    // columns.
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << line;
      // Two spaces and a dash mark an option's line, which lets through both "  --json" and "  -h,
      // --help" and skips the usage line.
      if (line.starts_with("  -")) option_lines.push_back(line);
    }
    // The space that ends each entry makes the match cover the whole name and its argument, so "
    // --plot FILE " cannot be satisfied by the line of --plot-format.
    const std::vector<std::string> starts = {
        "  --report ",          "  --json ",      "  --ics FILE ",
        "  --png FILE ",        "  --plot FILE ", "  --plot-format FORMAT ",
        "  --terminal[=HOW] ",  "  --notify ",    "  --status[=FORMAT] ",
        "  --person SLOT ",     "  --compat ",    "  --alarm HH:MM ",
        "  --date YYYY-MM-DD ", "  --days N ",    "  --file PATH ",
        "  --quiet ",           "  -h, --help ",  "  --version "};
    // The loop below indexes both lists with one counter, so unequal sizes have to stop the test
    // here. An option missing from the list also shows up at this point.
    ASSERT_EQ(option_lines.size(), starts.size()) << outcome.out;
    for (std::size_t n = 0; n < starts.size(); ++n) {
      EXPECT_TRUE(option_lines[n].starts_with(starts[n])) << option_lines[n];
      // The longest entry above, "  --plot-format FORMAT ", has 23 characters, so a line of more
      // than 24 has to carry some description after the option.
      EXPECT_GT(option_lines[n].size(), 24u) << "a line of help: " << option_lines[n];
    }
    EXPECT_NE(outcome.out.find("25ORVAN.CFG is read from the current directory"),
              std::string::npos);
  }
}

// The text is compared in full, final newline included, so a new version number has to be changed
// here as well.
TEST(ChartCommandLine, Version) {
  const Outcome outcome = Parse({"--version"});
  EXPECT_FALSE(outcome.parsed.command.has_value());
  EXPECT_EQ(outcome.parsed.exit_code, 0);
  EXPECT_EQ(outcome.out,
            "orvant25 (Orvanta) 2.5\n"
            "License GPLv2+: GNU GPL version 2 or later <https://gnu.org/licenses/gpl-2.0.html>\n");
  EXPECT_EQ(outcome.err, "");
}

// A stream buffer that takes nothing, as a full device does.
class FullDevice final : public std::streambuf {
 protected:
  // Reached for single characters, as the buffer has no room of its own. Returning eof makes the
  // stream mark itself as failed, and errno is set because the expected message carries the
  // system's text for ENOSPC.
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  // Reached for whole strings. A count of 0 is a short write, which also fails the stream; errno
  // is set here too, so the reason is the same whichever way the text is written.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

// Text that could not be written must not end in exit code 0, or a script would take an empty help
// or version output for a success.
TEST(ChartCommandLine, HelpAndVersionThatCannotBeWrittenAreFailures) {
  for (const char* option : {"--help", "--version"}) {
    // A new buffer and stream for each option, since a failed stream stays failed until it is
    // cleared. The buffer is declared first so that it outlives the stream that points to it.
    FullDevice full;
    std::ostream out(&full);
    std::ostringstream err;
    // Calls the parser directly, because Parse supplies string streams, which take whatever is
    // written.
    const ParsedCommandLine parsed = ParseChartCommandLine({option}, out, err);
    EXPECT_FALSE(parsed.command.has_value()) << option;
    EXPECT_EQ(parsed.exit_code, 101) << option;
    // One line without the "Try ..." hint: the command line itself was fine, so this is not
    // reported as a usage error.
    EXPECT_EQ(err.str(), "orvant25: standard output: No space left on device\n") << option;
  }
}

}  // namespace
}  // namespace orvanta::chart
