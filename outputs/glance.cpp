// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/glance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "biorhythm/chart_days.h"
#include "biorhythm/compatibility.h"
#include "outputs/critical_rhythms.h"
#include "outputs/markup_text.h"
#include "outputs/output_file.h"
#include "platform/console/cp437.h"

namespace orvanta::chart {
namespace {

// One person's week ahead, as --status tells it.
struct PersonGlance {
  // Counted from 1, so it compares directly with --person.
  int slot = 0;
  std::string name;  // UTF-8
  RhythmValues values;
  std::string reading;
  // 0 is the first day itself; nothing means that none of the kStatusLookAheadDays days is
  // critical.
  std::optional<int> critical_ahead;  // days to the next critical day within the week
  std::string critical_rhythms;       // of that day
};

// Empty for a name of blanks only.
std::string FirstWord(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Without a second blank, find returns npos and the huge count makes substr run to the end of
  // the name. In " Ada Lovelace" first is 1 and the next blank 4, which gives the three letters
  // "Ada".
  return name.substr(first, name.find(' ', first) - first);
}

// "P+80 E-14 I+50".
std::string ValuesLine(const RhythmValues& values) {
  std::string text;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    if (rhythm > 0) text += ' ';
    text += kRhythmShapes[static_cast<std::size_t>(rhythm)].name[0];
    text += SignedValue(values[rhythm]);
  }
  return text;
}

std::string StatusLine(const PersonGlance& p, const std::string& name) {
  // An empty name is left out together with its blank, so the line then starts with the values.
  std::string line = name.empty() ? ValuesLine(p.values) : name + " " + ValuesLine(p.values);
  if (p.critical_ahead) {
    line += " \u00b7 critical ";
    line += AheadText(*p.critical_ahead);
  }
  return line;
}

// Each character of a person-file name takes one column, however many UTF-8 bytes it has.
std::size_t Columns(std::string_view utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): a two-byte "é" adds
  // one column.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

// Goes through the days once: the first day creates one entry per filled slot, in slot order, and
// the later days only look for the first critical day.
std::vector<PersonGlance> WeekAhead(const common::PersonSlots& slots, const DateAndWeekday& first) {
  std::vector<PersonGlance> glances;
  int ahead = 0;
  ForEachChartDay(slots, first, kStatusLookAheadDays, [&](const ChartOfDay& chart) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < chart.persons.size(); ++i) {
      if (!chart.persons[i]) continue;
      const CurrentPerson& p = *chart.persons[i];
      if (ahead == 0) {
        // Name, values and reading stay those of the first day, whatever the later days bring.
        glances.push_back({static_cast<int>(i) + 1, console::Cp437AsUtf8(p.person.name), p.values,
                           ReadingText(p.interpretation), std::nullopt, ""});
      }
      // Empty slots have no entry, so n counts filled slots apart from i: with slots 1 and 3
      // filled, slot 3 is entry 1. This relies on every day holding the same persons as the first.
      PersonGlance& glance = glances[n++];
      // Only the nearest critical day is kept; a later one must not overwrite its distance or its
      // rhythms.
      if (!glance.critical_ahead && !CriticalLetters(p).empty()) {
        glance.critical_ahead = ahead;
        glance.critical_rhythms = CriticalRhythmList(p);
      }
    }
    // Counted once per day, after all its persons, so that they share the same distance.
    ++ahead;
  });
  return glances;
}

// tmux takes "#[...]" in the line as a style (and "#{...}", "#(...)" as formats and commands)
// but "##" as one "#", so a name with a "#" would set its own colours.
std::string TmuxEscaped(std::string_view text) {
  std::string escaped;
  for (const char ch : text) {
    if (ch == '#') escaped += '#';
    escaped += ch;
  }
  return escaped;
}

// An empty critical_ahead equals neither 0 nor 1, so no critical day gives "normal", as does one
// two or more days off.
std::string_view StatusClass(const PersonGlance& p) {
  if (p.critical_ahead == 0) return "critical";
  if (p.critical_ahead == 1) return "warning";
  return "normal";
}

// The chosen person supplies the line, class and percentage; the whole list serves only the Waybar
// tooltip.
void WriteStatus(StatusFormat format, const std::vector<PersonGlance>& glances,
                 const PersonGlance& chosen, std::ostream& out) {
  const std::string line = StatusLine(chosen, FirstWord(chosen.name));
  switch (format) {
    case StatusFormat::kText:
      out << line << '\n';
      return;
    case StatusFormat::kTmux: {
      // Escaped before the style marks are put around it; escaping the finished line would double
      // their "#" too and show them as text.
      const std::string text = TmuxEscaped(line);
      const std::string_view status_class = StatusClass(chosen);
      if (status_class == "critical") {
        out << "#[fg=red,bold]" << text << "#[default]\n";
      } else if (status_class == "warning") {
        out << "#[fg=yellow]" << text << "#[default]\n";
      } else {
        out << text << '\n';
      }
      return;
    }
    case StatusFormat::kWaybar: {
      std::string tooltip;
      for (const PersonGlance& p : glances) {
        if (!tooltip.empty()) tooltip += "\n\n";
        tooltip += StatusLine(p, p.name);
        if (p.critical_ahead) tooltip += " (" + p.critical_rhythms + ")";
        tooltip += '\n' + p.reading;
      }
      // The percentage maps a sum of -300 to 300 onto 0 to 100, with 50 for a sum of 0. Values of
      // +80, -14 and +50 add up to 116, and 50 + 116 / 6 rounds to 69.
      const int sum = chosen.values.physical + chosen.values.emotional + chosen.values.intellectual;
      const nlohmann::ordered_json json = {
          // Waybar reads both as Pango markup, which a name such as "Tom&Jerry" would break.
          {"text", MarkupText(line, true)},
          {"tooltip", MarkupText(tooltip, true)},
          {"class", StatusClass(chosen)},
          {"percentage", static_cast<int>(std::lround(50.0 + sum / 6.0))},
      };
      // Without an indent, dump writes one line and escapes the tooltip's line breaks, so each run
      // puts out a single line of JSON.
      out << json.dump() << '\n';
      return;
    }
  }
}

}  // namespace

int RunStatus(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    const std::vector<PersonGlance> glances = WeekAhead(slots, FirstChartDay(command.date, clock));
    const PersonGlance* chosen = nullptr;
    // The entries are in slot order, so without --person the lowest filled slot is taken. The
    // pointer leads into glances, which must stay unchanged until the line is written.
    for (const PersonGlance& p : glances) {
      if (!command.person || p.slot == *command.person) {
        chosen = &p;
        break;
      }
    }
    // Reached when the person file has no persons or the slot asked for is empty; nothing goes to
    // out, and the exit code is 1.
    if (chosen == nullptr) {
      err << "orvant25: "
          << (command.person ? "no person " + std::to_string(*command.person)
                             : std::string("no person"))
          << " in the person file\n";
      return 1;
    }
    WriteStatus(command.status, glances, *chosen, out);
    return FinishStandardOutput(out, err, 0);
  });
}

int RunCompat(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    struct Born {
      int slot;
      std::string name;
      std::int32_t birth_serial;
    };
    std::vector<Born> persons;
    // One day is enough: the walk only collects the filled slots and their birth serials, and the
    // percentages below depend on nothing else.
    ForEachChartDay(slots, FirstChartDay(command.date, clock), 1, [&](const ChartOfDay& chart) {
      for (std::size_t i = 0; i < chart.persons.size(); ++i) {
        if (!chart.persons[i]) continue;
        persons.push_back({static_cast<int>(i) + 1,
                           console::Cp437AsUtf8(chart.persons[i]->person.name),
                           chart.persons[i]->birth_serial});
      }
    });
    // Made an array explicitly, since a default value would be written as null instead of [] when
    // there is no pair.
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    std::ostringstream table;
    table << std::left << std::setw(6) << "Pair" << std::setw(56) << "Persons" << std::right
          << " Phy  Emo  Int  Mean\n";
    for (std::size_t a = 0; a < persons.size(); ++a) {
      // Starting after a gives each pair once and none of a person with themselves: three persons
      // make 1-2, 1-3 and 2-3.
      for (std::size_t b = a + 1; b < persons.size(); ++b) {
        // The difference is negative when the person in the later slot was born first.
        const Compatibility c =
            CompatibilityOfDays(persons[b].birth_serial - persons[a].birth_serial);
        pairs.push_back({{"slots", {persons[a].slot, persons[b].slot}},
                         {"names", {persons[a].name, persons[b].name}},
                         {"physical", c.percent[kPhysical]},
                         {"emotional", c.percent[kEmotional]},
                         {"intellectual", c.percent[kIntellectual]},
                         {"mean", c.mean}});
        const std::string names = persons[a].name + " and " + persons[b].name;
        const std::size_t columns = Columns(names);
        // The names are padded by hand because setw counts bytes, not columns, and would shift the
        // numbers after a name with non-ASCII letters. The 56 and the widths 4, 5, 5 and 6 match
        // the heading; names of 56 columns or more still get one blank before the numbers.
        table << std::left << std::setw(6)
              << std::to_string(persons[a].slot) + "-" + std::to_string(persons[b].slot) << names
              << std::string(columns < 56 ? 56 - columns : 1, ' ') << std::right << std::setw(4)
              << c.percent[kPhysical] << std::setw(5) << c.percent[kEmotional] << std::setw(5)
              << c.percent[kIntellectual] << std::setw(6) << c.mean << '\n';
      }
    }
    // JSON comes first, so fewer than two persons still give a valid object with an empty "pairs";
    // the sentence is for text output only.
    if (command.json) {
      out << nlohmann::ordered_json{{"pairs", pairs}}.dump(2) << '\n';
    } else if (pairs.empty()) {
      out << "The person file holds fewer than two persons: there is no pair to compare.\n";
    } else {
      out << "How far the rhythms of each pair run together, in percent\n\n" << table.str();
    }
    return FinishStandardOutput(out, err, 0);
  });
}

}  // namespace orvanta::chart
