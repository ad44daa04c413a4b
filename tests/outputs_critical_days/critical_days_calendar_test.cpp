// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/critical_days_calendar.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_days.h"
#include "biorhythm/rhythms.h"
#include "common/person_file.h"
#include "outputs/ical/ical_calendar_text.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Tests the export of critical days as an iCalendar file, from person records in memory to the
// finished text. A typical test puts encoded records into the fixture's memory files, runs the
// export with a chosen first day, length, time stamp and alarm, and then reads the result back
// through libical or compares its raw bytes. One helper gathers the events and another their
// alarms, both in file order, so index n means the same event in both. Files stay between exports
// within a test, so a later export writes over the earlier calendar.
constexpr std::time_t kCreated = 1798761600;  // 2027-01-01 00:00:00 UTC
constexpr const char* kCalendarFile = "critical.ics";

// Joins the encoded records without a separator, so the order of the list is the order of the
// slots in the file. A record's text is the birth date as MMDDYYYY, an x, then the name.
std::vector<std::uint8_t> PersonFile(const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& record : records) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// One VEVENT in plain values, copied out of libical so that it outlives the parsed calendar. The
// end is exclusive, as in iCalendar: an event of 5 January ends on 6 January.
struct Event {
  std::string uid;
  Date date;
  Date end;
  std::string summary;
  std::string description;
  std::string comment;
};

// The calendar as a calendar program reads it.
struct ReadBack {
  bool valid = false;  // parsed, and every component has the properties RFC 5545 asks for
  std::string product_id;
  std::vector<Event> events;
};

// The casts are needed because libical keeps int fields and braces refuse to narrow them. The
// largest year read here is 10000, the end of the last day, which still fits 16 bits.
Date DateOf(icaltimetype time) {
  return {static_cast<std::int16_t>(time.month), static_cast<std::int16_t>(time.day),
          static_cast<std::int16_t>(time.year)};
}

ReadBack Parse(const std::vector<std::uint8_t>& bytes) {
  // The parser wants a zero-terminated string, which the byte vector is not.
  const std::string text(bytes.begin(), bytes.end());
  ReadBack read;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  // A text that does not parse comes back as not valid and without events, so a test fails on its
  // expectations instead of on a null pointer.
  if (calendar == nullptr) return read;
  // libical can return a component even when single lines were bad and records those as errors
  // inside it. A non-null result is therefore not enough: the type, the required properties and
  // the error count are checked too.
  read.valid = icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT &&
               icalrestriction_check(calendar) != 0 && icalcomponent_count_errors(calendar) == 0;
  if (icalproperty* prodid = icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY)) {
    read.product_id = icalproperty_get_prodid(prodid);
  }
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(e);
    // One event with a time of day at either end makes the whole calendar invalid, since a
    // critical day is an all-day event. For an event with DURATION in place of DTEND, libical
    // works out the end from the start.
    read.valid = read.valid && start.is_date && icalcomponent_get_dtend(e).is_date;
    // The comment is optional in this reading: an event without one gets an empty string.
    icalproperty* comment = icalcomponent_get_first_property(e, ICAL_COMMENT_PROPERTY);
    read.events.push_back({icalcomponent_get_uid(e), DateOf(start),
                           DateOf(icalcomponent_get_dtend(e)), icalcomponent_get_summary(e),
                           icalcomponent_get_description(e),
                           comment != nullptr ? icalproperty_get_comment(comment) : ""});
  }
  // Frees the events along with the calendar. The strings libical handed out belong to it, so they
  // must have been copied into the result before this point.
  icalcomponent_free(calendar);
  return read;
}

// Holds the surroundings of an export: the files, the clock, the calendar writer and the last
// error text. GoogleTest builds a new fixture for each test, so nothing carries over from one test
// to the next.
class CriticalDaysCalendarTest : public ::testing::Test {
 protected:
  // Runs one export into the calendar file and returns its exit code. The same memory files are
  // passed for both file arguments, so the person file and the calendar share one store and one
  // capacity. The error text of the previous call is replaced.
  int Export(const Date& first, int days, std::time_t created = kCreated,
             std::optional<int> alarm_minutes = kDefaultAlarmMinutes) {
    ChartCommand command{ChartAction::kCalendar, first, days, kCalendarFile};
    // Minutes after midnight on the day before the event; an empty value asks for no alarm, which
    // differs from 0, an alarm at 00:00.
    command.alarm_minutes = alarm_minutes;
    std::ostringstream err;
    const int exit_code = RunCalendarExport(command, text_, files_, files_, clock_, created, err);
    err_ = err.str();
    return exit_code;
  }
  // Needs a calendar file to be present, so call it after an export that succeeded.
  ReadBack Calendar() const { return Parse(files_.FileBytes(kCalendarFile).value()); }

  IcalCalendarText text_;
  testing::MemoryFiles files_;
  // Set to the day before kCreated, so a time stamp taken from this clock instead of the passed
  // value would show up as 20261231.
  testing::VirtualClock clock_{{2026, 12, 31, 4}};
  std::string err_;
};

// Checks a small calendar in two ways: its raw text for line ends and date forms, which a parser
// would hide, and its parsed events for their content. The span is 1 to 10 January, so the last
// expected event also proves that the tenth day is included.
TEST_F(CriticalDaysCalendarTest, EventsOfTwoPersonsReadBack) {
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"}));
  ASSERT_EQ(Export({1, 1, 1995}, 10), 0) << err_;
  const std::string text = [&] {
    const auto bytes = files_.FileBytes(kCalendarFile).value();
    return std::string(bytes.begin(), bytes.end());
  }();
  EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << text;
  EXPECT_TRUE(text.ends_with("END:VCALENDAR\r\n"));
  EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:19950105\r\n"), std::string::npos) << text;
  // Comes from the creation time given to the export, written in UTC.
  EXPECT_NE(text.find("\r\nDTSTAMP:20270101T000000Z\r\n"), std::string::npos);

  const ReadBack calendar = Calendar();
  EXPECT_TRUE(calendar.valid) << text;
  EXPECT_EQ(calendar.product_id, "-//Orvanta//Orvanta 2.5//EN");
  // One event a person and critical day, in date order.
  const std::vector<std::pair<Date, std::string>> expected = {
      {{1, 4, 1995}, "Unicorns R. Fictional: Emotional critical"},
      {{1, 5, 1995}, "Christmas Child: Physical critical"},
      {{1, 6, 1995}, "Unicorns R. Fictional: Physical critical"},
      {{1, 8, 1995}, "Christmas Child: Emotional critical"},
      {{1, 10, 1995}, "Christmas Child: Intellectual critical"},
  };
  // Stops the test on a wrong count, because the loop and the checks after it index into the
  // events.
  ASSERT_EQ(calendar.events.size(), expected.size()) << text;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Event& event = calendar.events[n];
    EXPECT_EQ(event.date, expected[n].first) << n;
    EXPECT_EQ(DaySerial(event.end), DaySerial(event.date) + 1) << "all day, one day";
    EXPECT_EQ(event.summary, expected[n].second);
  }
  // Christmas Child is 11 days old on 5 January 1995: Physical crosses zero.
  const Event& event = calendar.events[1];
  // The whole reading, as one text; the values beside it.
  EXPECT_EQ(event.description,
            "Your Physical rhythm is passing through zero today as it begins a new phase. You "
            "may feel unsteady and tire quickly, but your positive emotional and intellectual "
            "condition makes up for much of it. Pace yourself and rest often. This is an "
            "accident-prone day.");
  EXPECT_EQ(event.comment, "Physical 0, Emotional +43, Intellectual +63");
  // Builds the UID again from the record, the day and the rhythm's letter alone. A UID that
  // depended on the slot or on the time of the export would not match.
  EXPECT_EQ(event.uid, CriticalDayUid(common::ParsePersonRecord("12251994xChristmas Child"),
                                      {1, 5, 1995}, "P"));
  // The UID starts with the critical day, the letters of its rhythms and the birth date, so 5
  // January 1995 for a person born on 25 December 1994 gives 19950105-P-19941225-.
  EXPECT_TRUE(event.uid.starts_with("19950105-P-19941225-")) << event.uid;
  EXPECT_TRUE(calendar.events[0].uid.starts_with("19950104-E-19511107-"));
}

// Compares 21252 days of events, about 58 years, with a list built straight from the rhythm
// values. The start may lie anywhere in the cycle: 23, 28 and 33 share no factor, so a run of that
// length meets each combination wherever it begins.
TEST_F(CriticalDaysCalendarTest, AWholeCycleAgainstTheRhythmValues) {
  // 23 x 28 x 33 days bring every combination of the three cycle positions once.
  constexpr int kCycleDays = 23 * 28 * 33;
  // Byte 81 is the u with umlaut in CP437, the encoding of the person file. The summary must carry
  // it as UTF-8, which the expected text below spells as U+00FC.
  files_.SetFile(common::kPersonFileName, PersonFile({std::string("03011990xM\x81ller")}));
  const Date first{6, 15, 1990}, birth{3, 1, 1990};
  ASSERT_EQ(Export(first, kCycleDays), 0) << err_;
  const ReadBack calendar = Calendar();
  EXPECT_TRUE(calendar.valid);

  std::map<std::int32_t, std::string> expected;  // serial day -> summary
  int critical_counts[kRhythmCount] = {};
  for (int n = 0; n < kCycleDays; ++n) {
    const Date day = StepDate(first, n).date;
    // The values depend on the age in days, so the date is turned into a day count from birth
    // first.
    const RhythmValues values = ComputeRhythmValues(DayCount(birth, day));
    std::vector<std::string> names;
    for (int r = 0; r < kRhythmCount; ++r) {
      // Critical means a value of exactly 0, not merely a small one.
      if (values[r] != 0) continue;
      names.emplace_back(kRhythmShapes[r].name);
      ++critical_counts[r];
    }
    if (names.empty()) continue;
    // Builds the list as the summary words it: one name alone, two joined by "and", three as
    // "Physical, Emotional and Intellectual". At most one of the two lines below applies.
    std::string list = names[0];
    if (names.size() == 2) list += " and " + names[1];
    if (names.size() == 3) list += ", " + names[1] + " and " + names[2];
    expected[DaySerial(day)] = "M\u00FCller: " + list + " critical";
  }
  // Each wave is zero twice a period: at its start and at its mid-cycle crossing.
  EXPECT_EQ(critical_counts[kPhysical], 2 * 28 * 33);
  // The emotional wave is at zero on 2 of its 28 days, and the other two cycles give 23 x 33
  // combinations: 1518 days. The intellectual count is 2 x 23 x 28 = 1288 in the same way.
  EXPECT_EQ(critical_counts[kEmotional], 2 * 23 * 33);
  EXPECT_EQ(critical_counts[kIntellectual], 2 * 23 * 28);

  // Keyed by day, so two events on one day would fall together and leave the map smaller than the
  // list of events. The set of UIDs shows duplicates in the same manner.
  std::map<std::int32_t, std::string> found;
  std::set<std::string> uids;
  for (const Event& event : calendar.events) {
    found[DaySerial(event.date)] = event.summary;
    uids.insert(event.uid);
    EXPECT_EQ(DaySerial(event.end), DaySerial(event.date) + 1);
  }
  EXPECT_EQ(found.size(), calendar.events.size()) << "one event a critical day";
  EXPECT_EQ(uids.size(), calendar.events.size()) << "UIDs are unique";
  // Comparing the whole maps catches a missing day, an extra day and a wrong summary at once.
  EXPECT_EQ(found, expected);
  // Makes sure that the three-name wording was really exercised. The searched text, with its
  // leading comma, comes only from the branch for three names.
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& e) {
    return e.second.find(", Emotional and Intellectual") != std::string::npos;
  })) << "a day of all three";
}

// Each event's alarms as libical reads them: the action, the trigger relative to the start
// in seconds, the text.
struct Alarm {
  icalproperty_action action;
  // Negative before the start: six hours ahead is -21600.
  int trigger_seconds;
  bool relative_to_start;
  std::string description;
};
// Returns one entry per event, in file order. An event without an alarm keeps its place with an
// empty list, so the index still matches the events from Parse.
std::vector<std::vector<Alarm>> AlarmsOf(const std::vector<std::uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  std::vector<std::vector<Alarm>> events;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    std::vector<Alarm>& alarms = events.emplace_back();
    // libical keeps the position of a walk inside the component being walked. This loop walks the
    // event and the outer one the calendar, so they do not disturb each other.
    for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT);
         a != nullptr; a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
      icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
      // A trigger without RELATED counts from the start by the iCalendar rules, hence a missing
      // parameter is accepted below.
      icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
      alarms.push_back(
          {icalproperty_get_action(icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY)),
           icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration),
           related == nullptr || icalparameter_get_related(related) == ICAL_RELATED_START,
           icalcomponent_get_description(a)});
    }
  }
  icalcomponent_free(calendar);
  return events;
}

// Checks the offset for several alarm times. It is the minutes times 60 less a day of 86400
// seconds: 07:30 is 450 minutes, 27000 - 86400 = -59400.
TEST_F(CriticalDaysCalendarTest, EachEventRemindsTheDayBefore) {
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"}));
  // 18:00 the day before is 6 hours before the day; 07:30 is 16.5 hours; 00:00 a whole day.
  const struct {
    std::optional<int> alarm_minutes;
    int trigger_seconds;
  } cases[] = {{kDefaultAlarmMinutes, -6 * 3600},
               {7 * 60 + 30, -(16 * 3600 + 1800)},
               {0, -24 * 3600},
               {23 * 60 + 59, -60}};
  for (const auto& c : cases) {
    ASSERT_EQ(Export({1, 1, 1995}, 30, kCreated, c.alarm_minutes), 0) << err_;
    EXPECT_TRUE(Calendar().valid);
    const auto events = AlarmsOf(files_.FileBytes(kCalendarFile).value());
    const ReadBack calendar = Calendar();
    // Guards against a loop that passes because it has nothing to check.
    ASSERT_GT(events.size(), 5u);
    for (std::size_t n = 0; n < events.size(); ++n) {
      ASSERT_EQ(events[n].size(), 1u) << n;
      const Alarm& alarm = events[n][0];
      EXPECT_EQ(alarm.action, ICAL_ACTION_DISPLAY);
      EXPECT_EQ(alarm.trigger_seconds, c.trigger_seconds);
      EXPECT_TRUE(alarm.relative_to_start);
      // The alarm shows the event's own summary, so the reminder names the person and the rhythm.
      EXPECT_EQ(alarm.description, calendar.events[n].summary);
    }
  }
  // --alarm none: the same events, and no alarm among them.
  const std::vector<std::string> uids = [&] {
    // Taken from the calendar that the last case left behind, so this must run before the next
    // export replaces it.
    std::vector<std::string> all;
    for (const Event& event : Calendar().events) all.push_back(event.uid);
    return all;
  }();
  ASSERT_EQ(Export({1, 1, 1995}, 30, kCreated, std::nullopt), 0) << err_;
  for (const auto& alarms : AlarmsOf(files_.FileBytes(kCalendarFile).value())) {
    EXPECT_TRUE(alarms.empty());
  }
  std::vector<std::string> without;
  for (const Event& event : Calendar().events) without.push_back(event.uid);
  // Equal lists mean that the alarm setting changes neither the UIDs nor their order.
  EXPECT_EQ(without, uids);
}

// A person born 23 x 28 x 33 days before day, so that all three rhythms begin anew on it.
std::string BornWholeCyclesBefore(const Date& day) {
  // The distance is a multiple of 23, 28 and 33 alike, so the age on the given day is a whole
  // number of each cycle.
  const Date birth = StepDate(day, -23 * 28 * 33).date;
  char record[48];
  std::snprintf(record, sizeof record, "%02d%02d%04dxCycle Child", birth.month, birth.day,
                birth.year);
  return record;
}

// Exports a single critical day at the far end of the calendar's range and checks the raw lines,
// the parsed event and its alarm. The creation time varies as well, since the time stamp has to
// survive the late years too.
TEST_F(CriticalDaysCalendarTest, EveryYearUpToTheLastDayKeepsItsDates) {
  // libical takes no time after the year 3000 from its time type; the last day's end, 10000-01-01,
  // has no iCalendar DATE.
  const struct {
    Date day;
    // The late values are far beyond 32 bits, so the table relies on a 64-bit time_t.
    std::time_t created;
    // The end is the full expected line: DTEND as a rule, but DURATION:P1D for 9999-12-31, whose
    // next day would need a five-digit year.
    std::string start, end, stamp;
  } cases[] = {
      {{3, 1, 2999},
       kCreated,
       "DTSTART;VALUE=DATE:29990301",
       "DTEND;VALUE=DATE:29990302",
       "DTSTAMP:20270101T000000Z"},
      {{12, 31, 3000},
       kCreated,
       "DTSTART;VALUE=DATE:30001231",
       "DTEND;VALUE=DATE:30010101",
       "DTSTAMP:20270101T000000Z"},
      {{6, 15, 3001},
       32549517000,
       "DTSTART;VALUE=DATE:30010615",
       "DTEND;VALUE=DATE:30010616",
       "DTSTAMP:30010615T123000Z"},
      {{3, 1, 5000},
       95622710400,
       "DTSTART;VALUE=DATE:50000301",
       "DTEND;VALUE=DATE:50000302",
       "DTSTAMP:50000301T080000Z"},
      {{12, 31, 9999},
       253402300799,
       "DTSTART;VALUE=DATE:99991231",
       "DURATION:P1D",
       "DTSTAMP:99991231T235959Z"},
  };
  for (const auto& c : cases) {
    const std::string what = IsoDateText(c.day);
    files_.SetFile(common::kPersonFileName, PersonFile({BornWholeCyclesBefore(c.day)}));
    ASSERT_EQ(Export(c.day, 1, c.created), 0) << what << err_;
    const auto bytes = files_.FileBytes(kCalendarFile).value();
    const std::string text(bytes.begin(), bytes.end());
    for (const std::string& line : {c.start, c.end, c.stamp}) {
      // The line breaks on both sides make this a match of a whole line, not of a part of a longer
      // one.
      EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << what << ": " << line;
    }
    // A date that was lost on the way through a null time would appear as eight zeros.
    EXPECT_EQ(text.find("00000000"), std::string::npos) << text;
    // Both sides are yes-or-no values: DTEND must be missing exactly when the case expects a
    // duration.
    EXPECT_EQ(text.find("DTEND") == std::string::npos, c.end.starts_with("DURATION")) << text;

    const ReadBack calendar = Calendar();
    EXPECT_TRUE(calendar.valid) << text;
    ASSERT_EQ(calendar.events.size(), 1u) << text;
    EXPECT_EQ(calendar.events[0].date, c.day) << what;
    // For 9999-12-31 the end comes from adding the duration, which gives 10000-01-01.
    EXPECT_EQ(DaySerial(calendar.events[0].end), DaySerial(c.day) + 1) << what;
    EXPECT_EQ(calendar.events[0].summary,
              "Cycle Child: Physical, Emotional and Intellectual critical");
    const auto alarms = AlarmsOf(bytes);
    ASSERT_EQ(alarms.size(), 1u);
    ASSERT_EQ(alarms[0].size(), 1u);
    EXPECT_EQ(alarms[0][0].trigger_seconds, -6 * 3600) << what;
    EXPECT_TRUE(alarms[0][0].relative_to_start);
  }
}

TEST_F(CriticalDaysCalendarTest, AClockOutsideTheYearsOfICalendarWritesNoCalendar) {
  // The time stamp of 10000-01-01 00:00:00 and of the second before 0000-01-01.
  for (const std::time_t created : {std::time_t{253402300800}, std::time_t{-62167219201}}) {
    // Starts each round with empty files, so nothing from the previous one can hide a leftover.
    files_ = testing::MemoryFiles();
    // The birth date puts a critical day on the first day of the span, which is the event the
    // error message names.
    files_.SetFile(common::kPersonFileName, PersonFile({BornWholeCyclesBefore({1, 1, 2000})}));
    files_.SetFile(kCalendarFile, "BEGIN:VCALENDAR earlier");
    EXPECT_EQ(Export({1, 1, 2000}, 30, created), 1) << created;
    EXPECT_EQ(err_,
              "orvant25: --ics: cannot write the event of 2000-01-01 or its time stamp: iCalendar "
              "holds the years 0000-9999 only\n");
    const auto bytes = files_.FileBytes(kCalendarFile).value();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BEGIN:VCALENDAR earlier") << created;
    // The person file and the earlier calendar; a third name would be a partly written file.
    EXPECT_EQ(files_.Names().size(), 2u) << "no file behind";
  }
}

// The UID is what lets a calendar program replace an event instead of adding it twice, so it must
// not change with the creation time or the span.
TEST_F(CriticalDaysCalendarTest, WritingAgainGivesTheSameUids) {
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "02292000xLeap Day"}));
  ASSERT_EQ(Export({2, 1, 2004}, 120), 0);
  const ReadBack first = Calendar();
  // One day later by the time stamp, with the same persons and days.
  ASSERT_EQ(Export({2, 1, 2004}, 120, kCreated + 86400), 0);
  const ReadBack second = Calendar();
  ASSERT_GT(first.events.size(), 10u);
  ASSERT_EQ(first.events.size(), second.events.size());
  for (std::size_t n = 0; n < first.events.size(); ++n) {
    EXPECT_EQ(first.events[n].uid, second.events[n].uid);
  }
  // A later span overlapping this one carries the same UIDs for the shared days.
  ASSERT_EQ(Export({3, 1, 2004}, 120), 0);
  // The first span runs from 1 February to 30 May 2004 and the second from 1 March to 28 June, so
  // the shared days are those from 1 March on.
  std::set<std::string> later;
  for (const Event& event : Calendar().events) later.insert(event.uid);
  for (const Event& event : first.events) {
    if (DaySerial(event.date) >= DaySerial({3, 1, 2004})) {
      EXPECT_EQ(later.count(event.uid), 1u);
    }
  }
}

// The same record stands in slots 1 and 3. The result must equal that of the file without the
// repeat, event by event.
TEST_F(CriticalDaysCalendarTest, OnePersonInTwoSlotsIsOneEventADay) {
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "02292000xLeap Day",
                             "11071951xUnicorns R. Fictional"}));
  ASSERT_EQ(Export({2, 1, 2004}, 120), 0) << err_;
  const ReadBack twice = Calendar();
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "02292000xLeap Day"}));
  ASSERT_EQ(Export({2, 1, 2004}, 120), 0) << err_;
  const ReadBack once = Calendar();
  ASSERT_GT(once.events.size(), 10u);
  ASSERT_EQ(twice.events.size(), once.events.size());
  std::set<std::string> uids;
  for (std::size_t n = 0; n < once.events.size(); ++n) {
    EXPECT_EQ(twice.events[n].uid, once.events[n].uid);
    uids.insert(twice.events[n].uid);
  }
  // Without merging, the repeated person would bring the same UID twice for a day.
  EXPECT_EQ(uids.size(), twice.events.size());
}

// Varies one part at a time: the day, the set of rhythms, the birth year and the name. Two of the
// persons share a birth date, so the name must enter the UID as well.
TEST_F(CriticalDaysCalendarTest, UidsTellPersonsAndDaysApart) {
  const common::ParsedPerson ada = common::ParsePersonRecord("12101815xAda Lovelace");
  const common::ParsedPerson ada_later = common::ParsePersonRecord("12101816xAda Lovelace");
  const common::ParsedPerson bob = common::ParsePersonRecord("12101815xBob Lovelace");
  const std::set<std::string> uids = {
      CriticalDayUid(ada, {1, 1, 2000}, "P"),  CriticalDayUid(ada, {1, 2, 2000}, "P"),
      CriticalDayUid(ada, {1, 1, 2000}, "PE"), CriticalDayUid(ada_later, {1, 1, 2000}, "P"),
      CriticalDayUid(bob, {1, 1, 2000}, "P"),
  };
  EXPECT_EQ(uids.size(), 5u);
  EXPECT_EQ(CriticalDayUid(ada, {1, 1, 2000}, "P"), CriticalDayUid(ada, {1, 1, 2000}, "P"));
}

// A write that runs out of room must leave the files as they were, whether or not a calendar
// existed before.
TEST_F(CriticalDaysCalendarTest, AFullDiskLeavesTheEarlierCalendar) {
  const std::vector<std::uint8_t> person_file = PersonFile({"11071951xUnicorns R. Fictional"});
  for (const bool earlier : {false, true}) {
    files_ = testing::MemoryFiles();
    files_.SetFile(common::kPersonFileName, person_file);
    // This text is 23 bytes long, the same 23 that the capacity below allows for.
    if (earlier) files_.SetFile(kCalendarFile, "BEGIN:VCALENDAR earlier");
    // Room for the person file, an earlier calendar and about half of the new one.
    files_.SetCapacity(person_file.size() + 23 + 40000);
    // Some ten years of events, enough to outgrow the 40000 bytes of room.
    EXPECT_EQ(Export({1, 1, 2000}, 3660), 101);
    EXPECT_EQ(err_, "orvant25: " + std::string(kCalendarFile) + ": No space left on device\n")
        << "the path once, with the reason";
    std::vector<std::string> names = {std::string(common::kPersonFileName)};
    if (earlier) names.push_back(kCalendarFile);
    EXPECT_EQ(files_.Names(), names) << "no file behind";
    if (earlier) {
      const auto bytes = files_.FileBytes(kCalendarFile).value();
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BEGIN:VCALENDAR earlier");
    }
  }
}

// Errors in reading the persons end the export before a calendar appears. The second case has a
// good record ahead of the bad one, and still no events are written for it.
TEST_F(CriticalDaysCalendarTest, TheErrorsOfTheReportWriteNoCalendar) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> person_file;
    // Tells a missing person file from an empty one, which the byte list alone could not.
    bool present;
    int exit_code;
    std::string err;
  } cases[] = {
      {"no person file", {}, false, 1, std::string(common::kPersonFileMissingText) + "\n"},
      {"a record that does not convert", PersonFile({"11071951xOne", "1107195yxTwo"}), true, 1,
       "\nError...\nUnable to convert String to Number...\n"},
  };
  for (const auto& c : cases) {
    files_ = testing::MemoryFiles();
    if (c.present) files_.SetFile(common::kPersonFileName, c.person_file);
    EXPECT_EQ(Export({1, 1, 2000}, 365), c.exit_code) << c.what;
    EXPECT_EQ(err_, c.err) << c.what;
    EXPECT_FALSE(files_.HasFile(kCalendarFile)) << c.what;
    // Counts the files too, so a leftover under another name would also be noticed.
    EXPECT_EQ(files_.Names().size(), c.present ? 1u : 0u) << c.what;
  }
}

}  // namespace
}  // namespace orvanta::chart
