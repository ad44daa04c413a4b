// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "biorhythm/chart_days.h"
#include "common/person_file.h"
#include "outputs/chart_png.h"
#include "outputs/output_file.h"
#include "platform/console/cp437.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {
namespace {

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
  return {
      {"slot", slot},
      {"name", console::Cp437AsUtf8(p.person.name)},
      {"birth_date_text", console::Cp437AsUtf8(p.texts.birth_date_text)},
      {"birth_date", IsoDateText(DateFromSerial(p.birth_serial))},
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
      {"sign_line", console::Cp437AsUtf8(p.texts.sign_line)},
      {"interpretation", lines},
      {"reading", ReadingText(p.interpretation)},
  };
}

nlohmann::ordered_json ChartJson(const ChartOfDay& chart) {
  nlohmann::ordered_json persons_json = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < chart.persons.size(); ++i) {
    if (chart.persons[i]) {
      persons_json.push_back(PersonJson(static_cast<int>(i) + 1, *chart.persons[i]));
    }
  }
  const ChartDay& day = chart.day;
  const nlohmann::ordered_json chart_json = {
      {"month", day.date.month},      {"day", day.date.day},
      {"year", day.date.year},        {"weekday", day.weekday_name},
      {"date_text", chart.date_text}, {"date", IsoDateText(day.date)},
  };
  return {{"chart", chart_json}, {"persons", persons_json}};
}

// JSON Lines built from pieces, each line the text that ChartJson(chart).dump() gives:
// a person's slot, name, birth date and weekday and sign stay the same from day to day,
// and the labels, marks and interpretation follow from the three state letters alone,
// so each of these is turned into JSON once and then copied into the lines.
class JsonLinesWriter {
 public:
  // Appends the day's line to out.
  void Write(std::string& out, const ChartOfDay& chart) {
    const ChartDay& day = chart.day;
    out.append(R"({"chart":{"month":)");
    out += std::to_string(day.date.month);
    out += R"(,"day":)";
    out += std::to_string(day.date.day);
    out += R"(,"year":)";
    out += std::to_string(day.date.year);
    out += R"(,"weekday":)";
    out += Quoted(day.weekday_name);
    out += R"(,"date_text":)";
    out += Quoted(chart.date_text);
    out += R"(,"date":")";
    out += IsoDateText(day.date);
    out += R"("},"persons":[)";
    bool first = true;
    for (std::size_t i = 0; i < chart.persons.size(); ++i) {
      if (!chart.persons[i]) continue;
      if (!first) out += ',';
      first = false;
      AddPerson(out, i, *chart.persons[i]);
    }
    out += "]}\n";
  }

 private:
  struct PersonParts {
    std::string head;  // {"slot":N,"name":...,"birth_weekday":...,"day_count":
    std::string tail;  // ,"sign_line":...,"interpretation":
  };

  // A JSON string; the daily texts are plain ASCII, which needs no escapes.
  static std::string Quoted(std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
      return ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\';
    });
    if (!plain) return nlohmann::json(text).dump();
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
  }

  void AddPerson(std::string& out, std::size_t index, const CurrentPerson& p) {
    if (!persons_[index]) {
      const nlohmann::ordered_json json = PersonJson(static_cast<int>(index) + 1, p);
      PersonParts parts;
      parts.head = R"({"slot":)" + json["slot"].dump() + R"(,"name":)" + json["name"].dump() +
                   R"(,"birth_date_text":)" + json["birth_date_text"].dump() + R"(,"birth_date":)" +
                   json["birth_date"].dump() + R"(,"birth_weekday":)" +
                   json["birth_weekday"].dump() + R"(,"day_count":)";
      parts.tail = R"(,"sign_line":)" + json["sign_line"].dump() + R"(,"interpretation":)";
      persons_[index] = std::move(parts);
    }
    auto [states, added] = by_letters_.try_emplace(p.interpretation.letters);
    if (added) {
      const nlohmann::ordered_json json = PersonJson(0, p);
      states->second = {
          R"(,"labels":)" + json["labels"].dump() + R"(,"marks":)" + json["marks"].dump(),
          json["interpretation"].dump() + R"(,"reading":)" + json["reading"].dump()};
    }
    out += persons_[index]->head;
    out += std::to_string(p.day_count);
    out += R"(,"physical":)";
    out += std::to_string(p.values.physical);
    out += R"(,"emotional":)";
    out += std::to_string(p.values.emotional);
    out += R"(,"intellectual":)";
    out += std::to_string(p.values.intellectual);
    out += R"(,"letters":)";
    out += Quoted(p.interpretation.letters);
    out += states->second.first;
    out += R"(,"age_days_line":)";
    out += Quoted(p.texts.age_days_line);
    out += R"(,"age_years_line":)";
    out += Quoted(p.texts.age_years_line);
    out += persons_[index]->tail;
    out += states->second.second;
    out += '}';
  }

  std::array<std::optional<PersonParts>, common::kPersonSlots> persons_;
  // By state letters: the labels and marks, and the interpretation and reading.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> by_letters_;
};

void WriteText(std::ostream& out, const ChartOfDay& chart) {
  out << "Biorhythm chart for " << chart.day.weekday_name << ", " << chart.date_text << '\n';
  for (std::size_t i = 0; i < chart.persons.size(); ++i) {
    if (!chart.persons[i]) continue;
    const CurrentPerson& p = *chart.persons[i];
    out << '\n' << "Person " << i + 1 << ": " << console::Cp437AsUtf8(p.person.name) << '\n';
    out << "  Born " << p.texts.birth_weekday_text << ", "
        << console::Cp437AsUtf8(p.texts.birth_date_text) << '\n';
    out << "  " << p.texts.age_days_line << '\n';
    out << "  " << p.texts.age_years_line << '\n';
    out << "  " << console::Cp437AsUtf8(p.texts.sign_line) << '\n';
    for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
      const std::size_t r = static_cast<std::size_t>(rhythm);
      out << "  " << std::left << std::setw(13) << kRhythmShapes[r].name << std::right
          << std::setw(4) << SignedValue(p.values[rhythm]) << "  " << p.day_states[r].label << '\n';
    }
    out << '\n';
    for (int n = 0; n < p.interpretation.line_count; ++n) {
      out << "  " << DrawnPart(p.interpretation.lines[static_cast<std::size_t>(n)]) << '\n';
    }
  }
}

// The table of days: 15 columns of date and weekday, then for each person a blank and a group
// of three cells, each a value right-aligned in 5 columns and a mark column. The values take
// at most 4 ("-100"), so a blank always stands between a mark and the next value.
constexpr std::string_view kCriticalMark = "*";
constexpr std::string_view kNoMark = " ";
constexpr std::size_t kValueColumns = 5;
constexpr int kGroupLabelColumns = static_cast<int>(3 * (kValueColumns + 1)) - 1;

void WriteLine(std::ostream& out, std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

// The days' lines are gathered in one reused buffer and written in blocks of about this size.
constexpr std::size_t kOutputBlockBytes = 64 * 1024;

std::string ShortWeekday(const ChartDay& day) {
  return day.weekday_name.substr(0, 3);
}

void WriteTableHead(std::ostream& out, const ChartOfDay& first, const Date& last, int days) {
  out << "Biorhythm charts of " << days << (days == 1 ? " day, " : " days, ")
      << IsoDateText(first.day.date) << " to " << IsoDateText(last) << '\n';
  std::ostringstream groups, columns;
  groups << std::setw(15) << "";
  columns << std::left << std::setw(15) << "Date        Day" << std::right;
  for (std::size_t i = 0; i < first.persons.size(); ++i) {
    if (!first.persons[i]) continue;
    const CurrentPerson& p = *first.persons[i];
    out << "Person " << i + 1 << ": " << console::Cp437AsUtf8(p.person.name) << ", born "
        << console::Cp437AsUtf8(p.texts.birth_date_text) << '\n';
    groups << "  " << std::left << std::setw(kGroupLabelColumns)
           << "Person " + std::to_string(i + 1) << std::right;
    columns << " ";
    for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
      columns << std::setw(kValueColumns)
              << kRhythmShapes[static_cast<std::size_t>(rhythm)].name.substr(0, 3) << kNoMark;
    }
  }
  out << '\n';
  WriteLine(out, groups.str());
  WriteLine(out, columns.str());
}

// Appends the day's row to out; built by hand, not through a string stream: the table has
// a row a day.
void WriteTableRow(std::string& out, const ChartOfDay& chart) {
  const std::size_t row_start = out.size();
  std::string& row = out;
  row += IsoDateText(chart.day.date);
  row += "  ";
  row += ShortWeekday(chart.day);
  for (const std::optional<CurrentPerson>& p : chart.persons) {
    if (!p) continue;
    row += " ";
    for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
      const int value = p->values[rhythm];
      // As SignedValue writes it, without a string of its own for each cell.
      char text[8];
      char* end = text;
      if (value > 0) *end++ = '+';
      end = std::to_chars(end, text + sizeof text, value).ptr;
      const auto size = static_cast<std::size_t>(end - text);
      if (size < kValueColumns) row.append(kValueColumns - size, ' ');
      row.append(text, size);
      row += value == 0 ? kCriticalMark : kNoMark;
    }
  }
  row.erase(std::max(row.find_last_not_of(' ') + 1, row_start));
  row += '\n';
}

// The critical rhythms of a person's day as "Physical, Emotional"; empty when none is.
std::string CriticalRhythmNames(const CurrentPerson& p) {
  std::string names;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    if (p.values[rhythm] != 0) continue;
    if (!names.empty()) names += ", ";
    names += kRhythmShapes[static_cast<std::size_t>(rhythm)].name;
  }
  return names;
}

// A critical day of one person, kept from the walk over the days for the list at the end:
// a few bytes a day, and only the days with a rhythm at 0.
struct CriticalDay {
  DateAndWeekday day;
  std::string rhythms;  // "Physical, Emotional"
};

struct CriticalDays {
  std::string name;  // UTF-8
  std::vector<CriticalDay> days;
};

using CriticalDaysBySlot = std::array<std::optional<CriticalDays>, common::kPersonSlots>;

void NoteCriticalDays(const ChartOfDay& chart, CriticalDaysBySlot& critical) {
  for (std::size_t i = 0; i < chart.persons.size(); ++i) {
    if (!chart.persons[i]) continue;
    const CurrentPerson& p = *chart.persons[i];
    if (!critical[i]) critical[i] = CriticalDays{console::Cp437AsUtf8(p.person.name), {}};
    std::string names = CriticalRhythmNames(p);
    if (names.empty()) continue;
    critical[i]->days.push_back(
        {DateAndWeekday{chart.day.date, chart.day.weekday}, std::move(names)});
  }
}

void WriteCriticalDays(std::ostream& out, const CriticalDaysBySlot& critical) {
  out << '\n' << kCriticalMark << " a critical day of the rhythm: its value is 0.\n\n";
  out << "Critical days\n";
  for (std::size_t i = 0; i < critical.size(); ++i) {
    if (!critical[i]) continue;
    out << "Person " << i + 1 << ": " << critical[i]->name << '\n';
    for (const CriticalDay& day : critical[i]->days) {
      out << "  " << IsoDateText(day.day.date) << "  " << WeekdayName(day.day.weekday).substr(0, 3)
          << "  " << day.rhythms << '\n';
    }
    if (critical[i]->days.empty()) out << "  none\n";
  }
}

void WriteOutput(const ChartCommand& command, const common::PersonSlots& slots,
                 const DateAndWeekday& first, std::ostream& out) {
  const bool json = command.action == ChartAction::kJson;
  if (!command.days) {
    ForEachChartDay(slots, first, 1, [&](const ChartOfDay& chart) {
      if (json) {
        out << ChartJson(chart).dump(2) << '\n';
      } else {
        WriteText(out, chart);
      }
    });
    return;
  }
  const int days = *command.days;
  const Date last = StepDate(first.date, days - 1).date;
  JsonLinesWriter json_lines;
  std::string block;
  block.reserve(2 * kOutputBlockBytes);
  const auto write_block = [&] {
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    block.clear();
  };
  // One walk over the days: the table's rows as they come, each person's critical days
  // noted for the list after it.
  CriticalDaysBySlot critical;
  ForEachChartDay(slots, first, days, [&](const ChartOfDay& chart) {
    if (json) {
      json_lines.Write(block, chart);
    } else {
      if (chart.day.date == first.date) WriteTableHead(out, chart, last, days);
      WriteTableRow(block, chart);
      NoteCriticalDays(chart, critical);
    }
    if (block.size() >= kOutputBlockBytes) write_block();
  });
  write_block();
  if (!json) WriteCriticalDays(out, critical);
}

}  // namespace

int RunReport(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    WriteOutput(command, slots, FirstChartDay(command.date, clock), out);
    return FinishStandardOutput(out, err, 0);
  });
}

int RunChartPicture(const ChartCommand& command, dos::Files& files, dos::FileReplacer& replacer,
                    clock::Clock& clock, std::ostream& err) {
  return RunFileOutput(err, [&] {
    ChartState state;
    state.slots = ReadReportPersons(files);
    state.chart_day = MakeChartDay(FirstChartDay(command.date, clock));
    ComputePersons(state);
    std::string problem;
    const std::vector<std::uint8_t> png = EncodeChartPng(state, &problem);
    if (png.empty()) {
      err << "orvant25: cannot make the picture: " << problem << '\n';
      return 1;
    }
    const auto file = OpenOutputFile(replacer, command.file);
    file->Write(png);
    file->Commit();
    return 0;
  });
}

}  // namespace orvanta::chart
