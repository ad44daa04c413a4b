// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/critical_days_calendar.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "biorhythm/chart_days.h"
#include "outputs/command_line.h"
#include "outputs/critical_rhythms.h"
#include "outputs/output_file.h"
#include "platform/console/cp437.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {
namespace {

constexpr const char* kProductId = "-//Orvanta//Orvanta " ORVANTA_VERSION "//EN";
constexpr const char* kCalendarName = "Orvanta critical days";
constexpr std::size_t kWriteChunkBytes = 64 * 1024;

// "Physical 0, Emotional +43, Intellectual +63".
std::string ValuesText(const CurrentPerson& p) {
  std::string text;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    if (rhythm > 0) text += ", ";
    text += std::string(kRhythmShapes[static_cast<std::size_t>(rhythm)].name) + " " +
            SignedValue(p.values[rhythm]);
  }
  return text;
}

CalendarEvent CriticalDayEvent(const CurrentPerson& p, const Date& day,
                               std::optional<int> alarm_minutes) {
  return {CriticalDayUid(p.person, day, CriticalLetters(p)), day, StepDate(day, 1).date,
          console::Cp437AsUtf8(p.person.name) + ": " + CriticalRhythmList(p) + " critical",
          ReadingText(p.interpretation), ValuesText(p),
          // The alarm rings on the day before, at alarm_minutes after its midnight.
          alarm_minutes ? std::optional(24 * 60 - *alarm_minutes) : std::nullopt};
}

// Collects the text in chunks, so the file gets a few large writes.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(dos::ReplacementFile& file) : file_(file) {}
  void Add(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kWriteChunkBytes) Flush();
  }
  void Flush() {
    file_.Write(std::span(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size()));
    buffer_.clear();
  }

 private:
  dos::ReplacementFile& file_;
  std::string buffer_;
};

}  // namespace

std::string CriticalDayUid(const common::ParsedPerson& person, const Date& day,
                           std::string_view critical_letters) {
  // FNV-1a: the same name gives the same UID on every machine and in every version.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char ch : person.name) {
    hash = (hash ^ ch) * 1099511628211ull;
  }
  char birth[24], name_hash[24];
  std::snprintf(birth, sizeof birth, "%04d%02d%02d", person.year, person.month, person.day);
  std::snprintf(name_hash, sizeof name_hash, "%016llx", static_cast<unsigned long long>(hash));
  std::string day_text = IsoDateText(day);
  std::erase(day_text, '-');
  return day_text + "-" + std::string(critical_letters) + "-" + birth + "-" + name_hash +
         "@orvanta";
}

int RunCalendarExport(const ChartCommand& command, CalendarText& text, dos::Files& files,
                      dos::FileReplacer& replacer, clock::Clock& clock, std::time_t created_utc,
                      std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    const DateAndWeekday first = FirstChartDay(command.date, clock);
    const int days = command.days.value_or(kCalendarDefaultDays);

    const auto file = OpenOutputFile(replacer, command.file);
    ChunkedWriter writer(*file);
    const auto [head, tail] = text.Frame(kProductId, kCalendarName);
    writer.Add(head);
    std::vector<std::string> uids;  // of the day's events
    ForEachChartDay(slots, first, days, [&](const ChartOfDay& chart) {
      uids.clear();
      for (const std::optional<CurrentPerson>& person : chart.persons) {
        if (!person || CriticalLetters(*person).empty()) continue;
        const CalendarEvent day_event =
            CriticalDayEvent(*person, chart.day.date, command.alarm_minutes);
        // One person in two slots is one event: a UID names one event of a calendar.
        if (std::find(uids.begin(), uids.end(), day_event.uid) != uids.end()) continue;
        uids.push_back(day_event.uid);
        const std::string event = text.Event(day_event, created_utc);
        // Rather no calendar than one of events on no day (a clock before 0000 or past 9999).
        if (event.empty()) {
          EndProgramWith(
              1, {"orvant25: --ics: cannot write the event of " + IsoDateText(chart.day.date) +
                  " or its time stamp: iCalendar holds the years 0000-9999 only"});
        }
        writer.Add(event);
      }
    });
    writer.Add(tail);
    writer.Flush();
    file->Commit();
    return 0;
  });
}

}  // namespace orvanta::chart
