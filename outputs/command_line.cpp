// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "biorhythm/chart_days.h"
#include "outputs/output_file.h"

#ifndef ORVANTA_VERSION
#error "ORVANTA_VERSION names the package version"
#endif

namespace orvanta::chart {
namespace {

constexpr std::string_view kProgram = "orvant25";

struct TerminalModeName {
  std::string_view name;
  TerminalMode mode;
};
// The size is written out: a mode added without raising it does not compile, and a size too large
// leaves entries whose empty name would match an empty text.
constexpr std::array<TerminalModeName, 5> kTerminalModes = {{
    {"auto", TerminalMode::kAuto},
    {"kitty", TerminalMode::kKitty},
    {"iterm", TerminalMode::kIterm},
    {"sixel", TerminalMode::kSixel},
    {"text", TerminalMode::kText},
}};

// The match is exact and case-sensitive, so "Kitty" is refused. The option's check and the later
// conversion both use this lookup, so they cannot disagree on which names exist.
std::optional<TerminalMode> TerminalModeOf(std::string_view text) {
  for (const TerminalModeName& entry : kTerminalModes) {
    if (entry.name == text) return entry.mode;
  }
  return std::nullopt;
}
constexpr std::array<std::pair<std::string_view, StatusFormat>, 3> kStatusFormats = {{
    {"text", StatusFormat::kText},
    {"waybar", StatusFormat::kWaybar},
    {"tmux", StatusFormat::kTmux},
}};

std::optional<StatusFormat> StatusFormatOf(std::string_view text) {
  for (const auto& [name, format] : kStatusFormats) {
    if (name == text) return format;
  }
  return std::nullopt;
}

// What goes past the last date when the days from --date do, by the action.
struct PastTheEnd {
  ChartAction action;
  std::string_view what;
};
constexpr std::array<PastTheEnd, 3> kPastTheEnd = {{
    {ChartAction::kCalendar, "a calendar"},
    {ChartAction::kPlot, "a plot"},
    {ChartAction::kReport, "the days"},
}};
std::string_view PastTheEndWhat(ChartAction action) {
  for (const PastTheEnd& entry : kPastTheEnd) {
    if (entry.action == action) return entry.what;
  }
  // The last entry also serves the actions that the table does not list, kJson for one, so
  // kReport's wording has to stay last.
  return kPastTheEnd.back().what;
}
// The days an action covers from its first day when --days does not say.
int DefaultDays(ChartAction action) {
  // DaysPastTheEnd counts with this value when --days is absent. The 1 makes an action that shows
  // a single day reach no further than its first day.
  return action == ChartAction::kCalendar ? kCalendarDefaultDays
         : action == ChartAction::kPlot   ? kPlotDefaultDays
         : action == ChartAction::kNotify ? kNotifyDefaultDays
                                          : 1;
}

// One line each: the help fits a terminal of 25 rows with the prompt below it.
constexpr std::string_view kDescription =
    "Shows the biorhythm chart in a window, or writes it for scripts and calendars.\n";

// Where the person file is looked for; the window's keys are in the manual page.
constexpr std::string_view kFooter =
    "The person file 25ORVAN.CFG is read from the current directory (in any case),\n"
    "else from $XDG_DATA_HOME/orvanta (~/.local/share/orvanta). Keys: man orvant25.\n";

bool IsDigits(std::string_view text) {
  // The test for empty text is needed because all_of is true for an empty range. Signs, spaces and
  // a decimal point are refused too.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Expects digits only and has no check for overflow. The callers test with IsDigits and pass at
// most four characters, so the value is at most 9999, which also fits the 16-bit fields of Date.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char ch : digits) value = value * 10 + (ch - '0');
  return value;
}

// The help: the usage, one line for each option as declared, then the footer.
class HelpFormatter final : public CLI::Formatter {
 public:
  // Replaces CLI11's whole layout, so an option added below appears in the help without a change
  // here. The order is that of declaration, which makes the order of the add_ calls visible to the
  // user.
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::ostringstream help;
    help << "Usage: " << kProgram << " [OPTION]...\n" << kDescription << '\n';
    for (const CLI::Option* option : app->get_options()) {
      std::string left;
      for (const std::string& name : option->get_snames()) left += "-" + name + ", ";
      for (const std::string& name : option->get_lnames()) left += "--" + name + ", ";
      // Cuts the final ", ": "-h, --help, " becomes "-h, --help". This relies on every option
      // having a short or long name; a purely positional one would leave left empty.
      left.resize(left.size() - 2);
      // An optional value ("[=HOW]") stands against the name, as GNU's help writes it.
      const std::string type_name = option->get_type_name();
      if (type_name.starts_with("[")) {
        // This case comes first because --terminal and --status are flags with a type size of 0,
        // so the test below would drop their "[=HOW]" and "[=FORMAT]".
        left += type_name;
      } else if (option->get_type_size() != 0) {
        left += " " + type_name;
      }
      // setw pads but never cuts. The longest left side, "--plot-format FORMAT", is exactly 20
      // characters; a longer one would push its description out of the column.
      help << "  " << std::left << std::setw(20) << left << ' ' << option->get_description()
           << '\n';
    }
    help << '\n' << kFooter;
    return help.str();
  }
};

// CLI11's message for an argument it did not expect names them all; one is enough.
std::string ExtrasMessage(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  // Guards front(), which must not be called on an empty vector.
  if (extras.empty()) return "unexpected argument";
  const std::string& first = extras.front();
  return (first.starts_with("-") ? "unknown option '" : "unexpected argument '") + first + "'";
}

// What a missing value of each type is called.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kValueNames = {{
    {"HH:MM", "a time HH:MM or none"},
    {"SLOT", "a person's slot 1 to 4"},
    {"FILE", "a file name"},
    {"PATH", "a file name"},
    {"FORMAT", "a format: pdf, svg or png"},
    {"YYYY-MM-DD", "a date YYYY-MM-DD"},
    {"N", "a number of days"},
}};

// CLI11's messages in the words of this program: "--ics: 1 required FILE missing" is
// "--ics needs a file name", "--report excludes --json" names both options as a pair.
std::string ParseErrorMessage(const CLI::ParseError& error) {
  // The tests below match the wording of CLI11's own messages. Should the library word one
  // differently, the code falls through to a less specific text, so a change of library version
  // calls for a look at these patterns.
  const std::string message = error.what();
  if (const std::size_t at = message.find(" excludes "); at != std::string::npos) {
    // The 10 is the length of " excludes ": in "--report excludes --json" it is found at 8, so the
    // second name starts at 18.
    return message.substr(0, at) + " and " + message.substr(at + 10) + " cannot be used together";
  }
  constexpr std::string_view kFlagValue = " was given a disallowed flag override";
  if (message.ends_with(kFlagValue)) {
    // CLI11 gives the name without dashes here, so they are added: "report was given a disallowed
    // flag override" becomes "--report takes no value".
    return "--" + message.substr(0, message.size() - kFlagValue.size()) + " takes no value";
  }
  // The first colon ends the option's name. Later ones belong to the text, as in "--date: not a
  // date YYYY-MM-DD: 2024", which matches no pattern below and is returned whole.
  const std::size_t colon = message.find(": ");
  if (colon == std::string::npos) return message;
  const std::string option = message.substr(0, colon), rest = message.substr(colon + 2);
  if (rest.starts_with("1 required ") && rest.ends_with(" missing")) {
    // 11 and 8 are the lengths of "1 required " and " missing": the 23 characters of "1 required
    // FILE missing" leave 4, "FILE". The type is the option's type_name, so a new type name needs
    // an entry in kValueNames to be described in words.
    const std::string type = rest.substr(11, rest.size() - 11 - 8);
    for (const auto& [type_name, value_name] : kValueNames) {
      if (type == type_name) return option + " needs " + std::string(value_name);
    }
    return option + " needs " + type;
  }
  if (rest.starts_with("At Most 1 required but received")) return option + " is given twice";
  return message;
}

// A check of an option's value: "not WHAT: VALUE" when ok refuses it.
CLI::Validator ValueCheck(bool (*ok)(const std::string&), const std::string& what,
                          const std::string& name) {
  // CLI11 takes an empty result as acceptance and any other text as the error. ok and what are
  // captured by value because the validator is used after this call has returned. The description
  // stays empty since CLI11 appends it to the type name, which the help and ParseErrorMessage need
  // bare.
  return CLI::Validator(
      [ok, what](std::string& text) {
        return ok(text) ? std::string() : "not " + what + ": " + text;
      },
      "", name);
}

// The message names what was typed, which may hold any bytes.
void WriteUsageError(std::ostream& err, const std::string& message) {
  err << kProgram << ": " << Printable(message) << '\n'
      << "Try '" << kProgram << " --help' for more information.\n";
}

}  // namespace

std::optional<std::string> DaysPastTheEnd(ChartAction action, const Date& first,
                                          std::optional<int> days) {
  // Every output and key keeps to years of four digits (iCalendar's, ISO 8601's basic).
  // The notices look ahead from a day that a timer chooses: past the last day there is
  // only nothing more to tell.
  if (action == ChartAction::kNotify) return std::nullopt;
  // The first day counts as one of the days, hence the - 1: one day starting on kLastDate fits,
  // two do not. Both sides are day serials, so month and year ends need no care.
  if (DaySerial(first) + days.value_or(DefaultDays(action)) - 1 <= DaySerial(kLastDate)) {
    return std::nullopt;
  }
  return std::string(PastTheEndWhat(action)) + " cannot go past " + IsoDateText(kLastDate);
}

// Gives callers outside this file the same two-line form as the parser's own errors, and returns
// the exit code so that they can pass it straight on.
int WriteChartUsageError(std::ostream& err, const std::string& message) {
  WriteUsageError(err, message);
  return kUsageExitCode;
}

std::optional<Date> ParseIsoDate(const std::string& text) {
  // Fixed positions make the substr calls below valid and demand leading zeros: 2024-2-9 is
  // refused by its length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view all = text;
  const std::string_view year = all.substr(0, 4), month = all.substr(5, 2), day = all.substr(8, 2);
  if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) return std::nullopt;
  // Date is filled in the order month, day, year, which is not the order of the text.
  const Date date{static_cast<std::int16_t>(DigitsValue(month)),
                  static_cast<std::int16_t>(DigitsValue(day)),
                  static_cast<std::int16_t>(DigitsValue(year))};
  // The month is tested first, so DaysInMonth is asked only about months 1 to 12. It gets the year
  // as well for the sake of February: 2023-02-29 is refused, 2024-02-29 is accepted.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.month, date.year)) return std::nullopt;
  return date;
}

std::optional<int> ParseClockTime(const std::string& text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const std::string_view all = text;
  const std::string_view hours = all.substr(0, 2), minutes = all.substr(3, 2);
  if (!IsDigits(hours) || !IsDigits(minutes)) return std::nullopt;
  const int h = DigitsValue(hours), m = DigitsValue(minutes);
  if (h > 23 || m > 59) return std::nullopt;
  // Minutes since midnight, 0 to 1439: "18:00" gives 1080. "24:00" has already been refused.
  return h * 60 + m;
}

ParsedCommandLine ParseChartCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
  const std::string version_lines = common::VersionLines(kProgram);
  // No arguments at all means the plain chart screen. This has to return early, because the last
  // check below refuses a command line that has arguments but asks for nothing.
  if (args.empty()) return {ChartCommand{}, 0};

  CLI::App app{std::string(kDescription), std::string(kProgram)};
  app.formatter(std::make_shared<HelpFormatter>());
  // The options keep references to these variables and write to them during parse, so they have to
  // outlive app's parsing. Their starting values say nothing about whether an option was given;
  // the option pointers tell that.
  bool report = false, json = false, quiet = false, notify = false, compat = false;
  std::string terminal_text, date_text, ics_file, png_file, person_file;
  int days = 0;

  // app owns the options, and the pointers stay valid as long as it lives. After the parse,
  // *option is true when the option was on the command line.
  CLI::Option* report_option =
      app.add_flag("--report", report, "write the chart as text; with --days, a table");
  CLI::Option* json_option =
      app.add_flag("--json", json, "write the chart as JSON; with --days, JSON Lines");
  CLI::Option* ics_option =
      app.add_option("--ics", ics_file, "write the critical days as an iCalendar file (-: stdout)")
          ->type_name("FILE");
  CLI::Option* png_option =
      app.add_option("--png", png_file, "write the chart screen as a PNG image (-: stdout)")
          ->type_name("FILE");
  // The plot: its format by the file's ending, or by --plot-format for "-".
  std::string plot_file, plot_format_name;
  CLI::Option* plot_option =
      app.add_option("--plot", plot_file,
                     "plot the rhythms as curves: .pdf, .svg, .png (-: stdout)")
          ->type_name("FILE");
  CLI::Option* plot_format_option =
      app.add_option("--plot-format", plot_format_name,
                     "the format of --plot -: pdf (the default), svg or png")
          ->type_name("FORMAT")
          ->check(CLI::Validator(
              [](std::string& text) {
                // The format name is tested as the ending of a made-up file name, "svg" as
                // "-.svg", so files and --plot-format share one list of formats. The test for a
                // dot refuses "x.svg", whose ending alone would pass.
                return PlotFormatOfName("-." + text) && text.find('.') == std::string::npos
                           ? std::string()
                           : "not a format pdf, svg or png: " + text;
              },
              "", "format"));
  // --terminal alone is --terminal=auto; a mode is given only with "=" (GNU's optional value).
  CLI::Option* terminal_option =
      app.add_flag("--terminal{auto}", terminal_text,
                   "show the chart here: auto, kitty, iterm, sixel or text")
          ->type_name("[=HOW]")
          ->check(CLI::Validator(
              [](std::string& text) {
                return TerminalModeOf(text) ? std::string()
                                            : "not auto, kitty, iterm, sixel or text: " + text;
              },
              "", "mode"));
  CLI::Option* notify_option =
      app.add_flag("--notify", notify, "notify of the coming critical days, each once");
  std::string status_text, alarm_text;
  CLI::Option* status_option =
      app.add_flag("--status{text}", status_text,
                   "one line for a status bar: text, waybar (JSON) or tmux")
          ->type_name("[=FORMAT]")
          ->check(
              ValueCheck([](const std::string& text) { return StatusFormatOf(text).has_value(); },
                         "text, waybar or tmux", "status format"));
  int person_slot = 0;
  CLI::Option* person_option =
      app.add_option("--person", person_slot, "the person of --status, 1 to 4 (the first)")
          ->type_name("SLOT")
          ->check(ValueCheck(
              [](const std::string& text) {
                // Checked as text, before CLI11 converts it to a number, so that "+1" or "01" is
                // refused as well.
                return text.size() == 1 && text[0] >= '1' && text[0] <= '4';
              },
              "a person's slot 1 to 4", "slot"));
  CLI::Option* compat_option =
      app.add_flag("--compat", compat, "compare each pair of persons; with --json, as JSON");
  // Kept as text, since "none" is a valid value that no number stands for; it is converted after
  // the parse.
  CLI::Option* alarm_option =
      app.add_option("--alarm", alarm_text,
                     "--ics: an alarm the day before at HH:MM (18:00), or none")
          ->type_name("HH:MM")
          ->check(ValueCheck(
              [](const std::string& text) {
                return text == "none" || ParseClockTime(text).has_value();
              },
              "a time HH:MM or none", "alarm"));
  CLI::Option* date_option =
      app.add_option("--date", date_text, "the chart's day, its today, or the first day")
          ->type_name("YYYY-MM-DD")
          ->check(CLI::Validator(
              [](std::string& text) {
                return ParseIsoDate(text) ? std::string() : "not a date YYYY-MM-DD: " + text;
              },
              "", "date"));
  CLI::Option* days_option =
      app.add_option("--days", days, "the number of days, 1 to 3660 (--ics: 365, --plot: 35)")
          ->type_name("N")
          ->check(CLI::Validator(
              [](std::string& text) {
                const std::string problem = "not a number of days from 1 to 3660: " + text;
                // The length is tested before DigitsValue runs, which keeps a long row of digits
                // from overflowing int. Four digits are enough for the limit of 3660.
                if (!IsDigits(text) || text.size() > 4) return problem;
                const int value = DigitsValue(text);
                return value >= kFewestDays && value <= kMostDays ? std::string() : problem;
              },
              "", "days"));
  CLI::Option* person_file_option =
      app.add_option("--file", person_file, "the person file to read instead of 25ORVAN.CFG")
          ->type_name("PATH");
  CLI::Option* quiet_option =
      app.add_flag("--quiet", quiet, "play no sound (no audio device is opened)");
  // --help and --version take no value either ("--version=0" asks for nothing else).
  app.set_help_flag("-h,--help", "show this help and exit")->disable_flag_override();
  // The text loses its last character here, but the user sees version_lines itself, written whole
  // by the CallForVersion handler below.
  app.set_version_flag("--version", version_lines.substr(0, version_lines.size() - 1),
                       "show the version and the licence and exit")
      ->disable_flag_override();

  // A flag takes no value: "--report=1" is no way to ask for the report.
  for (CLI::Option* flag :
       {report_option, json_option, quiet_option, notify_option, compat_option}) {
    // With this CLI11 raises the error that ParseErrorMessage turns into "takes no value".
    // --terminal and --status are left out of the list because they do accept a value after "=".
    flag->disable_flag_override();
  }

  // One way of output at a time; --compat takes --json for its form.
  const std::array<CLI::Option*, 9> actions = {report_option, json_option,   ics_option,
                                               png_option,    plot_option,   terminal_option,
                                               notify_option, status_option, compat_option};
  for (CLI::Option* action : actions) {
    for (CLI::Option* other : actions) {
      // Both orders are tested because the loops visit each pair twice, and an exclusion set from
      // either side would refuse --compat --json. Of the 72 ordered pairs, 70 remain excluded.
      const bool compat_pair = (action == compat_option && other == json_option) ||
                               (action == json_option && other == compat_option);
      if (other != action && !compat_pair) action->excludes(other);
    }
  }

  // CallForHelp, CallForVersion and ExtrasError all derive from ParseError, so their handlers must
  // stand before its own. An empty command in the result tells main to end with the exit code
  // beside it.
  try {
    // CLI11's parse of a vector takes the arguments from the back, so they go in last first:
    // --date 2024-02-29 is passed as 2024-02-29, --date.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, FinishStandardOutput(out, err, 0)};
  } catch (const CLI::CallForVersion&) {
    out << version_lines;
    return {std::nullopt, FinishStandardOutput(out, err, 0)};
  } catch (const CLI::ExtrasError&) {
    WriteUsageError(err, ExtrasMessage(app));
    return {std::nullopt, kUsageExitCode};
  } catch (const CLI::ParseError& error) {
    WriteUsageError(err, ParseErrorMessage(error));
    return {std::nullopt, kUsageExitCode};
  }

  ChartCommand command;
  // The exclusions leave at most one action set, apart from --compat with --json, so the order of
  // these assignments matters for that pair only.
  if (report) command.action = ChartAction::kReport;
  if (json) command.action = ChartAction::kJson;
  if (*ics_option) {
    command.action = ChartAction::kCalendar;
    command.file = ics_file;
  }
  if (*png_option) {
    command.action = ChartAction::kPng;
    command.file = png_file;
  }
  if (*plot_option) {
    command.action = ChartAction::kPlot;
    command.file = plot_file;
    // "--plot -" gives PDF, "--plot - --plot-format svg" looks up "-.svg", and "--plot curves.png"
    // goes by its ending. An ending that names no format leaves plot_format empty, which is
    // refused below.
    command.plot_format = *plot_format_option ? PlotFormatOfName("-." + plot_format_name)
                          : plot_file == "-"  ? std::optional(PlotFormat::kPdf)
                                              : PlotFormatOfName(plot_file);
  }
  if (*terminal_option) {
    command.action = ChartAction::kTerminal;
    // Dereferenced without a test because the option's check has let through only names that
    // TerminalModeOf finds; the same holds for StatusFormatOf below.
    command.terminal = *TerminalModeOf(terminal_text);
  }
  if (notify) command.action = ChartAction::kNotify;
  if (*status_option) {
    command.action = ChartAction::kStatus;
    command.status = *StatusFormatOf(status_text);
  }
  // Has to come after the line for json: with both options given, kCompat replaces kJson and json
  // remains as the form of the comparison.
  if (compat) {
    command.action = ChartAction::kCompat;
    command.json = json;
  }
  if (*person_option) command.person = person_slot;
  // "none" is not a clock time, so ParseClockTime returns nothing and alarm_minutes is emptied.
  // Without --alarm the field keeps the value that ChartCommand starts with.
  if (*alarm_option) command.alarm_minutes = ParseClockTime(alarm_text);
  if (*date_option) command.date = ParseIsoDate(date_text);
  if (*days_option) command.days = days;
  command.quiet = quiet;
  if (*person_file_option) command.person_file = person_file;

  const ChartAction action = command.action;
  std::string problem;
  // These checks cover what CLI11's exclusions cannot express; the first that applies gives the
  // message. The empty name comes first, as "--plot=" would otherwise reach the check of the
  // file's ending and be reported with nothing after "not".
  if (command.file.empty() && (*ics_option || *png_option || *plot_option)) {
    problem = std::string(*ics_option   ? "--ics"
                          : *png_option ? "--png"
                                        : "--plot") +
              " needs a file name";
  } else if (command.person_file && command.person_file->empty()) {
    problem = "--file needs a file name";
  } else if (*plot_format_option && (action != ChartAction::kPlot || command.file != "-")) {
    problem = "--plot-format goes with --plot - (a file's ending names its format)";
  } else if (action == ChartAction::kPlot && !command.plot_format) {
    problem = "--plot writes a file ending in .pdf, .svg or .png, not " + command.file;
  } else if (command.days && action != ChartAction::kReport && action != ChartAction::kJson &&
             action != ChartAction::kCalendar && action != ChartAction::kPlot &&
             action != ChartAction::kNotify) {
    // --compat --json has become kCompat by now, so --days is refused with it although --json is
    // among the options named here.
    problem = "--days goes with --report, --json, --ics, --plot or --notify";
  } else if (action == ChartAction::kNotify && command.days && *command.days > kNotifyMostDays) {
    problem = "--notify looks at most " + std::to_string(kNotifyMostDays) + " days ahead";
  } else if (*person_option && action != ChartAction::kStatus) {
    problem = "--person goes with --status";
  } else if (*alarm_option && action != ChartAction::kCalendar) {
    problem = "--alarm goes with --ics";
  } else if (const auto past_the_end = command.date
                                           ? DaysPastTheEnd(action, *command.date, command.days)
                                           : std::nullopt) {
    // Only a given --date is tested here. The checks of --days come earlier, so a count that
    // reaches this point belongs to an action that accepts it.
    problem = *past_the_end;
  } else if (action == ChartAction::kChartScreen && !command.date && !command.quiet &&
             !command.person_file) {
    // Any option that cannot stand alone has been refused above, so what arrives here is a command
    // line such as a lone "--", which names nothing to do.
    problem = "no option after '--'";
  }
  if (!problem.empty()) {
    WriteUsageError(err, problem);
    return {std::nullopt, kUsageExitCode};
  }
  // These three actions always leave with days set. For kReport and kJson it stays empty when not
  // given, which keeps the single chart apart from the table or the JSON Lines that --days asks
  // for.
  if (action == ChartAction::kCalendar && !command.days) command.days = kCalendarDefaultDays;
  if (action == ChartAction::kPlot && !command.days) command.days = kPlotDefaultDays;
  if (action == ChartAction::kNotify && !command.days) command.days = kNotifyDefaultDays;
  return {command, 0};
}

}  // namespace orvanta::chart
