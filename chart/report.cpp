/*
 * Produces the chart without its screen, as text, JSON or a PNG picture, and turns the outcome
 * into an exit code. The arguments become options or a problem text before any file is touched.
 * The person file is then read into a ChartState, the chart date is set, and ComputePersons hands
 * its persons to a callback that keeps a copy per slot. That order matters, since the computation
 * is given only the state. Text and JSON are written from those copies and the state's date text,
 * while the PNG writer takes the state itself.
 */
#include "chart/report.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "chart/chart_pass.h"
#include "chart/chart_png.h"
#include "common/person_file.h"
#include "platform/console/cp437.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {
namespace {

enum class ReportFormat { kText, kJson, kPng };

// An empty date means the clock decides the chart date. png_path is filled only together with
// kPng, and then it is not empty.
struct ReportOptions {
  ReportFormat format = ReportFormat::kText;
  std::optional<Date> date;
  std::string png_path;
};

// A sign or a space fails the range test, so "-1" and " 7" are refused, and so is empty text.
bool IsDigits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return !text.empty();
}

// Expects text that passed IsDigits. The longest input here is a four-digit year, so the result is
// at most 9999 and fits the 16-bit fields of Date. "0312" runs through 0, 3, 31 and 312.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char ch : digits) value = value * 10 + (ch - '0');
  return value;
}

// YYYY-MM-DD, a real date of the years 0 to 9999.
std::optional<Date> ParseDate(std::string_view text) {
  // The length is tested first, so that text[4], text[7] and the pieces cut out below all lie
  // inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view year = text.substr(0, 4), month = text.substr(5, 2),
                         day = text.substr(8, 2);
  if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) return std::nullopt;
  // Date is filled as month, day, year, unlike the text: 2024-03-09 becomes {3, 9, 2024}.
  const Date date{static_cast<std::int16_t>(DigitsValue(month)),
                  static_cast<std::int16_t>(DigitsValue(day)),
                  static_cast<std::int16_t>(DigitsValue(year))};
  // The month is checked before the day because DaysInMonth is asked about it; that call gets only
  // 1 to 12.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.month, date.year)) return std::nullopt;
  return date;
}

// The options, or the reason they are not understood.
struct ParsedArgs {
  // Empty exactly when problem holds a reason, so callers test this field alone.
  std::optional<ReportOptions> options;
  std::string problem;
};

// Goes through the arguments once and stops at the first problem. Options may be repeated, and the
// last --date or --png file name wins.
ParsedArgs ParseArgs(const std::vector<std::string>& args) {
  ReportOptions options;
  bool format_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--report" || arg == "--json" || arg == "--png") {
      const ReportFormat format = arg == "--json"  ? ReportFormat::kJson
                                  : arg == "--png" ? ReportFormat::kPng
                                                   : ReportFormat::kText;
      // Repeating one format passes, mixing two does not: "--json --json" is accepted, "--json
      // --report" ends here. format_given is needed because options.format starts as kText, which
      // would make a single --json look like a clash.
      if (format_given && format != options.format) {
        return {{}, "choose one of --report, --json and --png"};
      }
      if (format == ReportFormat::kPng) {
        // The argument after --png is taken as the file name even if it starts with dashes. The
        // ++i below steps over it, so the loop does not read it again as an option.
        if (i + 1 == args.size() || args[i + 1].empty()) return {{}, "--png needs a file name"};
        options.png_path = args[++i];
      }
      options.format = format;
      format_given = true;
    } else if (arg == "--date" || arg.starts_with("--date=")) {
      std::string_view value;
      if (arg == "--date") {
        if (i + 1 == args.size()) return {{}, "--date needs a date YYYY-MM-DD"};
        value = args[++i];
      } else {
        // 7 is the length of "--date=". With nothing after the equals sign the value is empty, and
        // ParseDate refuses it by its length.
        value = arg.substr(7);
      }
      options.date = ParseDate(value);
      if (!options.date) return {{}, "not a date YYYY-MM-DD: " + std::string(value)};
    } else {
      return {{}, "unknown option: " + std::string(arg)};
    }
  }
  // RunReportMode does not parse empty args, so this point is reached without a format only when
  // --date was the only option given.
  if (!format_given) return {{}, "--date goes with --report, --json or --png"};
  return {options, {}};
}

// The JSON library's dump throws on strings that are not valid UTF-8, so text in the PC character
// set has to pass through here before it goes into a JSON value.
std::string Utf8(std::string_view pc_text) {
  std::string text;
  console::AppendCp437AsUtf8(text, pc_text);
  return text;
}

// std::to_string writes the minus itself and zero stays bare: 23 gives "+23", 0 gives "0", -7
// gives "-7".
std::string SignedValue(int value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

// ordered_json keeps keys in the order they are inserted, so the list below fixes the order
// scripts see; the plain json type would sort them by name.
nlohmann::ordered_json PersonJson(int slot, const CurrentPerson& p) {
  nlohmann::ordered_json labels = nlohmann::ordered_json::array(),
                         marks = nlohmann::ordered_json::array(),
                         lines = nlohmann::ordered_json::array();
  for (const DayState& state : p.day_states) {
    labels.push_back(std::string(state.label));
    marks.push_back(std::string(state.mark));
  }
  for (int n = 0; n < p.interpretation.line_count; ++n) {
    lines.push_back(std::string(DrawnPart(p.interpretation.lines[static_cast<std::size_t>(n)])));
  }
  // The list becomes a JSON object because every element is a pair that starts with a string. One
  // element of another shape would turn the whole into an array.
  return {
      {"slot", slot},
      {"name", Utf8(p.person.name)},
      {"birth_date_text", Utf8(p.texts.birth_date_text)},
      {"birth_weekday", p.texts.birth_weekday_text},
      {"day_count", p.day_count},
      {"physical", p.values.physical},
      {"emotional", p.values.emotional},
      {"intellectual", p.values.intellectual},
      {"letters", p.interpretation.letters},
      {"labels", labels},
      {"marks", marks},
      {"age_days_line", p.texts.age_days_line},
      {"age_years_line", p.texts.age_years_line},
      {"sign_line", Utf8(p.texts.sign_line)},
      {"interpretation", lines},
  };
}

void WriteJson(std::ostream& out, const ChartDay& day, const std::string& date_text,
               const std::array<std::optional<CurrentPerson>, 4>& persons) {
  // Made an array explicitly, so that a file with no used slots gives [] and not null.
  nlohmann::ordered_json persons_json = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < persons.size(); ++i) {
    // Unused slots are left out, so a position in the array is not a slot number: with slots 1 and
    // 3 used, the second entry carries slot 3.
    if (persons[i]) persons_json.push_back(PersonJson(static_cast<int>(i) + 1, *persons[i]));
  }
  const nlohmann::ordered_json chart = {
      {"month", day.date.month},     {"day", day.date.day},    {"year", day.date.year},
      {"weekday", day.weekday_name}, {"date_text", date_text},
  };
  out << nlohmann::ordered_json{{"chart", chart}, {"persons", persons_json}}.dump(2) << '\n';
}

void WriteText(std::ostream& out, const ChartDay& day, const std::string& date_text,
               const std::array<std::optional<CurrentPerson>, 4>& persons) {
  out << "Biorhythm chart for " << day.weekday_name << ", " << date_text << '\n';
  for (std::size_t i = 0; i < persons.size(); ++i) {
    if (!persons[i]) continue;
    const CurrentPerson& p = *persons[i];
    out << '\n' << "Person " << i + 1 << ": " << Utf8(p.person.name) << '\n';
    out << "  Born " << p.texts.birth_weekday_text << ", " << Utf8(p.texts.birth_date_text) << '\n';
    out << "  " << p.texts.age_days_line << '\n';
    out << "  " << p.texts.age_years_line << '\n';
    out << "  " << Utf8(p.texts.sign_line) << '\n';
    for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
      const std::size_t r = static_cast<std::size_t>(rhythm);
      // std::left stays in force on the stream, so std::right has to follow the name for the
      // values to line up, while setw holds for one item only. A value of 5 is written as "  +5".
      out << "  " << std::left << std::setw(13) << kRhythmShapes[r].name << std::right
          << std::setw(4) << SignedValue(p.values[rhythm]) << "  " << p.day_states[r].label << '\n';
    }
    out << '\n';
    for (int n = 0; n < p.interpretation.line_count; ++n) {
      out << "  " << DrawnPart(p.interpretation.lines[static_cast<std::size_t>(n)]) << '\n';
    }
  }
}

}  // namespace

std::optional<int> RunReportMode(const std::vector<std::string>& args, dos::Files& files,
                                 clock::Clock& clock, std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  const ParsedArgs parsed = ParseArgs(args);
  if (!parsed.options) {
    err << "orvant25: " << parsed.problem << '\n' << kReportUsage << '\n';
    return kUsageExitCode;
  }
  const ReportOptions& options = *parsed.options;

  // Tested ahead of the read, so that a missing file gets its own message and exit code.
  if (!files.FileExists(common::kPersonFileName)) {
    err << common::kPersonFileMissingText << '\n';
    return kNoPersonFileExitCode;
  }
  ChartState state;
  std::array<std::optional<CurrentPerson>, 4> persons;
  // A ProgramExit, such as TextToNumber throws for a field that is no number, becomes message
  // lines and an exit code. Nothing has gone to out by then, so a failure here leaves no partial
  // chart.
  try {
    state.slots = common::ReadPersonFile(files);
    if (options.date) {
      state.chart_day = MakeChartDay(StepDate(*options.date, 0));
    } else {
      SetUpChartDate(state, clock);
    }
    ComputePersons(state, [&](int slot, const CurrentPerson& person) {
      // Copied, because the persons are written after ComputePersons has returned. Slots count
      // from 1, so slot 4 goes to index 3.
      persons[static_cast<std::size_t>(slot - 1)] = person;
    });
  } catch (const ProgramExit& exit) {
    for (const std::string& line : exit.lines()) err << line << '\n';
    return exit.exit_code();
  }

  if (options.format == ReportFormat::kPng) {
    std::string problem;
    // Cleared so that an error left by an earlier call is not reported for this one. If it is
    // still 0 after a failure, the disk write error is used instead.
    errno = 0;
    if (!WriteChartPng(state, options.png_path, &problem)) {
      const int dos_error = errno != 0 ? dos::DosErrorFromErrno(errno) : dos::kDiskWriteError;
      err << RuntimeError::ReportLine(dos_error, options.png_path) << " (" << problem << ")\n";
      return dos_error;
    }
    return 0;
  }
  const std::string& date_text = state.current.texts.chart_date_text;
  if (options.format == ReportFormat::kJson) {
    WriteJson(out, state.chart_day, date_text, persons);
  } else {
    WriteText(out, state.chart_day, date_text, persons);
  }
  // Buffered output may fail only when it is flushed, so the stream is tested after this and not
  // before.
  out.flush();
  if (!out) {
    // Output that could not be written is no success.
    err << RuntimeError::ReportLine(dos::kDiskWriteError, "standard output") << '\n';
    return dos::kDiskWriteError;
  }
  return 0;
}

}  // namespace orvanta::chart
