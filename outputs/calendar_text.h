// SPDX-License-Identifier: GPL-2.0-or-later
// The iCalendar text of the critical days calendar, made by the calendar module (outputs/ical)
// so that only --ics loads the calendar library and what it needs.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "biorhythm/calendar.h"

namespace orvanta::chart {

// One all-day event, its texts in UTF-8.
struct CalendarEvent {
  std::string uid;
  Date start;
  Date end;  // the day after the last
  std::string summary;
  std::string description;
  std::string comment;  // none when empty
  // A display alarm this many minutes before the day begins, with the summary as its text;
  // none when empty.
  std::optional<int> alarm_minutes_before = std::nullopt;
};

class CalendarText {
 public:
  virtual ~CalendarText() = default;
  // The calendar's own lines, split before its last line (the events go between); does not
  // block.
  virtual std::pair<std::string, std::string> Frame(const std::string& product_id,
                                                    const std::string& calendar_name) = 0;
  // An event as iCalendar text (folded lines ending in CR LF, texts escaped), stamped as
  // made at created_utc and taking no time in the calendar; empty when a date or the stamp
  // cannot be written. Does not block.
  virtual std::string Event(const CalendarEvent& event, std::time_t created_utc) = 0;
};

// The calendar module beside the programs, and its entry: a function that returns the
// module's CalendarText (which lives as long as the process).
inline constexpr const char* kCalendarModuleFile = "orvanta-ical.so";
inline constexpr const char* kCalendarEntryName = "orvanta_calendar_text_v3";
using CalendarTextEntry = CalendarText* (*)();

}  // namespace orvanta::chart
