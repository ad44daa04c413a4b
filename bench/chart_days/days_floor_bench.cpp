// SPDX-License-Identifier: GPL-2.0-or-later
// Ten years of charts for four persons (--json, --report and --ics with --days 3660), each
// against its floor: a plain loop that computes the same days and writes the same bytes the
// simplest way (the persons' fixed texts made once, each day's numbers and texts printed
// into one buffer handed on in 64 KB blocks). Both go into memory, counted and dropped as a
// pipe would take them; the floor's bytes are first checked against the program's.
//   days_floor_bench [RUNS]      (default 15; run it pinned: taskset -c N)
// Prints each figure, floor and budget (JSON under 2, the table and the calendar under 2.5);
// exits 1 when one is over, 2 when a floor's bytes differ.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/compare.h"
#include "biorhythm/chart_days.h"
#include "biorhythm/interpretations.h"
#include "biorhythm/person_texts.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/critical_days_calendar.h"
#include "outputs/ical/ical_calendar_text.h"
#include "outputs/report.h"
#include "platform/console/cp437.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr Date kFirstDay{1, 1, 2027};
// Both the program and the floor get this same time, so a creation time in the calendar cannot
// make their bytes differ.
constexpr std::time_t kCreated = 0;
// Slot n is kRecords[n - 1]. The program reads these through the person file and the floor parses
// them directly, so both must start from this one list.
constexpr const char* kRecords[] = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                                    "12251994xChristmas Child", "02292000xLeap Day"};

// Keeps what is written, or only counts it, as a pipe to another program would take it.
class Sink final : public std::streambuf {
 public:
  // The byte check needs the whole text; the timed runs pass false so that storing it does not
  // count in the figures.
  explicit Sink(bool keep) : keep_(keep) {}
  const std::string& kept() const { return kept_; }
  std::size_t bytes() const { return bytes_; }
  // Both stream overrides and the floor's blocks end up here, so program and floor are counted by
  // the same code.
  void Take(std::string_view block) {
    bytes_ += block.size();
    if (keep_) kept_ += block;
  }

 protected:
  // Reporting anything less than count would put the stream into a failed state.
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    Take({text, static_cast<std::size_t>(count)});
    return count;
  }
  int_type overflow(int_type ch) override {
    const char c = static_cast<char>(ch);
    Take({&c, 1});
    return ch;
  }

 private:
  bool keep_;
  std::string kept_;
  std::size_t bytes_ = 0;
};

// The floor's output: one buffer, handed to the sink a block at a time.
class Blocks {
 public:
  // A block is handed on only once it has passed 64 KB at the end of a day, so the buffer needs
  // room for that plus one day's text; the double size spares the day loop from reallocating.
  explicit Blocks(Sink& sink) : sink_(sink) { text.reserve(2 * kBlockBytes); }
  // Checked between days only: a day is never split over two blocks, and a block may be somewhat
  // longer than 64 KB.
  void EndDay() {
    if (text.size() >= kBlockBytes) Flush();
  }
  // Must be called once more after the last text, since nothing else hands on a remainder shorter
  // than a block.
  void Flush() {
    sink_.Take(text);
    text.clear();
  }
  std::string text;

 private:
  Sink& sink_;
};

// The longest long long takes 20 characters with its sign, so 24 leaves room for the terminator.
// snprintf fills digits while the arguments are evaluated, before append reads them, and its
// result is the length to append.
void Append(std::string& out, long long n) {
  char digits[24];
  out.append(digits, static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%lld", n)));
}

// 5 gives "+5", 0 gives "0" and -5 gives "-5": zero carries no sign.
void AppendSigned(std::string& out, int value) {
  if (value > 0) out += '+';
  Append(out, value);
}

// The calendar day by day, the simplest way.
struct Day {
  // month and day count from 1, while weekday runs from 0 to 6 and indexes kWeekdayNames directly.
  int year, month, day, weekday;
  std::int32_t serial;
  // Moves the serial, the weekday and the date together; they are never derived from each other
  // again, so a step that missed one would leave it wrong for all later days. From 31 December
  // 2027 the day becomes 32, over 31, so it returns to 1; the month becomes 13 and returns to 1,
  // and the year becomes 2028.
  void Next() {
    ++serial;
    weekday = (weekday + 1) % 7;
    if (++day > DaysInMonth(static_cast<std::int16_t>(month), static_cast<std::int16_t>(year))) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // Pads with zeros, so 1 January 2027 gives 2027-01-01: ten characters and the terminator.
  void AppendIso(std::string& out) const {
    char text[16];
    out.append(text, static_cast<std::size_t>(
                         std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day)));
  }
};

// The library's calendar functions are asked once, here; after that Next() does the counting. Day
// takes the year first, whereas Date is written month, day, year.
Day FirstDay() {
  return {kFirstDay.year, kFirstDay.month, kFirstDay.day, WeekdayOfSerial(DaySerial(kFirstDay)),
          DaySerial(kFirstDay)};
}

// What stays the same for a person from day to day, made once.
struct FloorPerson {
  int slot;
  std::int32_t birth_serial;
  std::string name_utf8, birth_text_utf8;
  std::string json_head;  // {"slot":...,"birth_weekday":"...","day_count":
  std::string json_tail;  // ,"sign_line":...,"interpretation":
  // Kept for CriticalDayUid, which needs the parsed record and not the converted texts.
  common::ParsedPerson parsed;
};

// Computes each person for the first day but keeps only what holds on every day; that day's rhythm
// values and ages are left behind and worked out anew in the loops.
std::vector<FloorPerson> FloorPersons() {
  std::vector<FloorPerson> persons;
  const ChartDay first = MakeChartDay(StepDate(kFirstDay, 0));
  for (int slot = 1; slot <= 4; ++slot) {
    const CurrentPerson p = ComputePerson(kRecords[slot - 1], first);
    using nlohmann::json;
    // The two JSON pieces start empty because they are built from the converted texts already
    // stored in f.
    FloorPerson f{slot,
                  p.birth_serial,
                  console::Cp437AsUtf8(p.person.name),
                  console::Cp437AsUtf8(p.texts.birth_date_text),
                  "",
                  "",
                  p.person};
    // dump() adds the quotes and escapes the text, so a name with a quotation mark still gives
    // valid JSON. It expects UTF-8, hence the conversion from code page 437 first. The piece stops
    // just before the day count, the first value that changes daily.
    f.json_head = "{\"slot\":" + std::to_string(slot) + ",\"name\":" + json(f.name_utf8).dump() +
                  ",\"birth_date_text\":" + json(f.birth_text_utf8).dump() + ",\"birth_date\":\"" +
                  IsoDateText(DateFromSerial(p.birth_serial)) +
                  "\",\"birth_weekday\":" + json(p.texts.birth_weekday_text).dump() +
                  ",\"day_count\":";
    f.json_tail = ",\"sign_line\":" + json(console::Cp437AsUtf8(p.texts.sign_line)).dump() +
                  ",\"interpretation\":";
    persons.push_back(std::move(f));
  }
  return persons;
}

// By state letters: labels and marks, and the interpretation and reading, made once each.
struct LetterTexts {
  // Two pieces and not one, because the age lines and the person's json_tail are written between
  // them.
  std::string labels_marks, interpretation_reading;
};
// The key is the three letters alone, so the first values seen with them supply the text for all
// later ones. That is right only while the interpretation depends on nothing finer than the
// states. The returned reference stays valid as the cache grows, since a map does not move its
// entries.
const LetterTexts& TextsOfLetters(std::map<std::string, LetterTexts>& cache,
                                  const RhythmValues& v) {
  const std::string letters = {StateLetter(v.physical), StateLetter(v.emotional),
                               StateLetter(v.intellectual)};
  // One lookup both finds an entry and makes a missing one; added is true only the first time a
  // combination appears, and only then are the texts built.
  auto [at, added] = cache.try_emplace(letters);
  if (added) {
    using nlohmann::json;
    const Interpretation i = SelectInterpretation(v.physical, v.emotional, v.intellectual);
    json labels = json::array(), marks = json::array(), lines = json::array();
    for (const char letter : letters) {
      labels.push_back(std::string(DayStateOf(letter).label));
      marks.push_back(std::string(DayStateOf(letter).mark));
    }
    // Only the first line_count entries of lines are in use, so the array is not taken whole.
    for (int n = 0; n < i.line_count; ++n) {
      lines.push_back(std::string(DrawnPart(i.lines[static_cast<std::size_t>(n)])));
    }
    at->second = {",\"labels\":" + labels.dump() + ",\"marks\":" + marks.dump(),
                  lines.dump() + ",\"reading\":" + json(ReadingText(i)).dump()};
  }
  return at->second;
}

// Writes each object by hand in a fixed key order. The output is compared byte for byte with the
// program's, so the order, the commas and the absence of spaces all matter.
void JsonFloor(Sink& sink) {
  const std::vector<FloorPerson> persons = FloorPersons();
  std::map<std::string, LetterTexts> cache;
  Blocks out(sink);
  std::string& s = out.text;
  Day d = FirstDay();
  // Next() runs after the body, so the first round writes kFirstDay itself and the last one the
  // day kMostDays - 1 later.
  for (int n = 0; n < kMostDays; ++n, d.Next()) {
    s += "{\"chart\":{\"month\":";
    Append(s, d.month);
    s += ",\"day\":";
    Append(s, d.day);
    s += ",\"year\":";
    Append(s, d.year);
    s += ",\"weekday\":\"";
    s += kWeekdayNames[static_cast<std::size_t>(d.weekday)];
    s += "\",\"date_text\":\"";
    // Indexed by the month number itself, so January is entry 1 and not 0.
    s += kMonthNames[static_cast<std::size_t>(d.month)];
    s += ' ';
    Append(s, d.day);
    s += ", ";
    Append(s, d.year);
    s += "\",\"date\":\"";
    d.AppendIso(s);
    s += "\"},\"persons\":[";
    for (const FloorPerson& p : persons) {
      // Slots rise from 1, so only the first person goes without a comma before it.
      if (p.slot > 1) s += ',';
      // The days since birth; the rhythm values and both age lines are all worked out from this
      // one number.
      const std::int32_t count = d.serial - p.birth_serial;
      const RhythmValues v = ComputeRhythmValues(count);
      const LetterTexts& texts = TextsOfLetters(cache, v);
      s += p.json_head;
      Append(s, count);
      s += ",\"physical\":";
      Append(s, v.physical);
      s += ",\"emotional\":";
      Append(s, v.emotional);
      s += ",\"intellectual\":";
      Append(s, v.intellectual);
      s += ",\"letters\":\"";
      s += StateLetter(v.physical);
      s += StateLetter(v.emotional);
      s += StateLetter(v.intellectual);
      s += '"';
      s += texts.labels_marks;
      // The age lines go in between plain quotes without dump(), which holds as long as they
      // contain no character that JSON must escape.
      s += ",\"age_days_line\":\"";
      s += kAgeInDaysPrefix;
      s += AgeInDaysText(count);
      s += "\",\"age_years_line\":\"";
      s += kAgeInYearsPrefix;
      s += AgeInYearsText(count);
      s += '"';
      s += p.json_tail;
      s += texts.interpretation_reading;
      s += '}';
    }
    // The newline ends one complete object per day, as JSON Lines requires.
    s += "]}\n";
    out.EndDay();
  }
  out.Flush();
}

// line_start bounds the trimming to the current line; it is 0 just after a flush, where the bound
// also keeps back() off an empty string.
void TrimLine(std::string& s, std::size_t line_start) {
  while (s.size() > line_start && s.back() == ' ') s.pop_back();
  s += '\n';
}

// The table leaves in blocks as the days pass, but the critical days follow it in the output, so
// they are gathered per person in memory until the table is done.
void ReportFloor(Sink& sink) {
  const std::vector<FloorPerson> persons = FloorPersons();
  Blocks out(sink);
  std::string& s = out.text;
  const char* const rhythm_names[] = {"Physical", "Emotional", "Intellectual"};
  s += "Biorhythm charts of 3660 days, ";
  Day d = FirstDay();
  d.AppendIso(s);
  // The first day counts as one of the 3660, so the last is 3659 days on: 2037-01-07.
  s += " to " + IsoDateText(StepDate(kFirstDay, kMostDays - 1).date) + "\n";
  for (const FloorPerson& p : persons) {
    s += "Person " + std::to_string(p.slot) + ": " + p.name_utf8 + ", born " + p.birth_text_utf8 +
         "\n";
  }
  s += '\n';
  std::size_t start = s.size();
  // Fifteen spaces cover the date (10), the gap (2) and the short weekday (3). Each person then
  // takes 19 columns: a space and three cells of five characters with a mark.
  s += std::string(15, ' ');
  for (const FloorPerson& p : persons) {
    s += "  Person " + std::to_string(p.slot) + std::string(9, ' ');
  }
  TrimLine(s, start);
  start = s.size();
  s += "Date        Day";
  for (std::size_t i = 0; i < persons.size(); ++i) s += "   Phy   Emo   Int ";
  TrimLine(s, start);
  std::vector<std::string> critical(persons.size());
  for (int n = 0; n < kMostDays; ++n, d.Next()) {
    start = s.size();
    d.AppendIso(s);
    s += "  ";
    s += kWeekdayNames[static_cast<std::size_t>(d.weekday)].substr(0, 3);
    for (std::size_t i = 0; i < persons.size(); ++i) {
      s += " ";
      const RhythmValues v = ComputeRhythmValues(d.serial - persons[i].birth_serial);
      std::string names;
      for (int r = 0; r < kRhythmCount; ++r) {
        // Five columns, the terminator and a little room.
        char cell[8];
        const int value = v[r];
        // A positive value gets its plus sign within the same width: 7 prints as "   +7", 0 as "
        // 0" and -7 as "   -7".
        std::snprintf(cell, sizeof cell, value > 0 ? "%+5d" : "%5d", value);
        s += cell;
        // The mark takes the place of the space, so a critical day does not shift the columns.
        s += value == 0 ? '*' : ' ';
        if (value != 0) continue;
        if (!names.empty()) names += ", ";
        names += rhythm_names[r];
      }
      if (names.empty()) continue;
      // += returns the same string, so the indent and then the date are added to this person's
      // list.
      d.AppendIso(critical[i] += "  ");
      critical[i] += "  ";
      critical[i] += kWeekdayNames[static_cast<std::size_t>(d.weekday)].substr(0, 3);
      critical[i] += "  " + names + "\n";
    }
    // Removes the space left by a last value that is not 0; a star there stays.
    TrimLine(s, start);
    out.EndDay();
  }
  s += "\n* a critical day of the rhythm: its value is 0.\n\nCritical days\n";
  for (std::size_t i = 0; i < persons.size(); ++i) {
    s += "Person " + std::to_string(persons[i].slot) + ": " + persons[i].name_utf8 + "\n";
    s += critical[i].empty() ? "  none\n" : critical[i];
  }
  out.Flush();
}

// The calendar's events through the same calendar text maker as the program's.
void CalendarFloor(CalendarText& text, Sink& sink) {
  const std::vector<FloorPerson> persons = FloorPersons();
  const char* const rhythm_names[] = {"Physical", "Emotional", "Intellectual"};
  Blocks out(sink);
  // The frame comes as two halves: head goes out before the first event and tail after the last.
  // The product text and the title must equal the program's, or the byte check fails.
  const auto [head, tail] =
      text.Frame("-//Orvanta//Orvanta " ORVANTA_VERSION "//EN", "Orvanta critical days");
  out.text += head;
  Day d = FirstDay();
  for (int n = 0; n < kMostDays; ++n, d.Next()) {
    // Events are ordered by day and, within a day, by slot.
    for (const FloorPerson& p : persons) {
      const RhythmValues v = ComputeRhythmValues(d.serial - p.birth_serial);
      std::string letters, list, values;
      std::vector<const char*> critical;
      for (int r = 0; r < kRhythmCount; ++r) {
        if (r > 0) values += ", ";
        values += rhythm_names[r];
        values += ' ';
        AppendSigned(values, v[r]);
        // values lists all three rhythms, critical or not; from here on only those at 0 are
        // collected.
        if (v[r] != 0) continue;
        letters += rhythm_names[r][0];
        critical.push_back(rhythm_names[r]);
      }
      if (critical.empty()) continue;
      // Joined in a second loop because " and " belongs before the last name, known only once all
      // are collected: two give "Physical and Emotional", three "Physical, Emotional and
      // Intellectual".
      for (std::size_t k = 0; k < critical.size(); ++k) {
        if (k > 0) list += k + 1 == critical.size() ? " and " : ", ";
        list += critical[k];
      }
      const Date day{static_cast<std::int16_t>(d.month), static_cast<std::int16_t>(d.day),
                     static_cast<std::int16_t>(d.year)};
      const Interpretation i = SelectInterpretation(v.physical, v.emotional, v.intellectual);
      // The second date is the following day, since an all-day iCalendar event ends on the day
      // after its last; going through the serial carries it over month and year ends. The alarm
      // counts back from midnight: 18:00 is minute 1080, so it is 1440 - 1080 = 360 minutes
      // before.
      out.text +=
          text.Event({CriticalDayUid(p.parsed, day, letters), day, DateFromSerial(d.serial + 1),
                      p.name_utf8 + ": " + list + " critical", ReadingText(i), values,
                      // The default alarm: the day before at 18:00.
                      24 * 60 - kDefaultAlarmMinutes},
                     kCreated);
    }
    out.EndDay();
  }
  out.text += tail;
  out.Flush();
}

testing::MemoryFiles FourPersons() {
  testing::MemoryFiles files;
  std::vector<std::uint8_t> bytes;
  for (const char* record : kRecords) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  files.SetFile(common::kPersonFileName, bytes);
  return files;
}

struct Output {
  const char* name;
  ChartAction action;
  // The figure must stay strictly below this multiple of the floor.
  double budget_ratio;
};

// For each output the bytes are compared first and only then is it timed, so a ratio is printed
// only for a floor that produced the same text.
int Main(int runs) {
  testing::MemoryFiles files = FourPersons();
  testing::VirtualClock clock({2026, 12, 31, 4});
  // Program and floor share this text maker, so its cost falls on both sides of the calendar's
  // ratio.
  IcalCalendarText ical;
  const Output outputs[] = {
      {"--json --days 3660, four persons", ChartAction::kJson, 2.0},
      {"--report --days 3660, four persons", ChartAction::kReport, 2.5},
      {"--ics FILE --days 3660, four persons", ChartAction::kCalendar, 2.5},
  };
  int exit_code = 0;
  for (const Output& o : outputs) {
    const ChartCommand command{o.action, kFirstDay, kMostDays, "critical.ics"};
    const auto program = [&](Sink& sink) {
      std::ostream out(&sink);
      std::ostringstream err;
      const int code = o.action == ChartAction::kCalendar
                           ? RunCalendarExport(command, ical, files, files, clock, kCreated, err)
                           : RunReport(command, files, clock, out, err);
      if (code != 0) std::fprintf(stderr, "%s failed: %s\n", o.name, err.str().c_str());
      // The calendar goes through the file replacer, into a file in memory.
      if (o.action == ChartAction::kCalendar) {
        // Handing the stored file to the sink gives the calendar the same path to the byte check
        // as the streamed outputs; in the timed runs this step counts towards the program.
        const auto bytes = files.FileBytes("critical.ics");
        if (bytes) sink.Take({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      }
    };
    const auto floor = [&](Sink& sink) {
      if (o.action == ChartAction::kJson) JsonFloor(sink);
      if (o.action == ChartAction::kReport) ReportFloor(sink);
      if (o.action == ChartAction::kCalendar) CalendarFloor(ical, sink);
    };
    Sink program_bytes(true), floor_bytes(true);
    program(program_bytes);
    floor(floor_bytes);
    if (program_bytes.kept() != floor_bytes.kept()) {
      const std::string& a = program_bytes.kept();
      const std::string& b = floor_bytes.kept();
      // When one text is the beginning of the other, this stops at the shorter one's length.
      std::size_t at = 0;
      while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
      const std::size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
      std::fprintf(stderr,
                   "%s: the floor's %zu bytes differ from the program's %zu, from byte %zu:\n"
                   "  program: %s\n  floor:   %s\n",
                   o.name, b.size(), a.size(), at,
                   a.substr(line, a.find('\n', line) - line).c_str(),
                   b.substr(line, b.find('\n', line) - line).c_str());
      // Leaves at once, without timing this output or trying the remaining ones.
      return 2;
    }
    const bench::Medians m = bench::AlternateMedians(
        runs,
        [&] {
          // A fresh sink that only counts, made inside the timed work on both sides alike.
          Sink sink(false);
          program(sink);
        },
        [&] {
          Sink sink(false);
          floor(sink);
        });
    // One output over its budget fixes the exit code at 1, yet the others are still measured and
    // printed.
    exit_code |= bench::ReportRatio(o.name, m, o.budget_ratio);
  }
  return exit_code;
}

}  // namespace
}  // namespace orvanta::chart

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, so that and negative counts become one run.
  return orvanta::chart::Main(argc > 1 ? std::max(1, std::atoi(argv[1])) : 15);
}
