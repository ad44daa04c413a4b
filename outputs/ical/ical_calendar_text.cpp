// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/ical/ical_calendar_text.h"

#include <libical/ical.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>

namespace orvanta::chart {
namespace {

constexpr std::string_view kCalendarEnd = "END:VCALENDAR";

struct ComponentDeleter {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The component as iCalendar text: folded lines ending in CR LF, texts escaped.
std::string IcalText(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  if (text == nullptr) return {};
  std::string result = text;
  icalmemory_free_buffer(text);
  return result;
}

// libical 3.0 refuses an icaltimetype after the year 3000 (icaltime_is_valid_time) and writes
// such a property as 00000000T000000; a value made from its text, as the parser makes it, keeps
// every year of four digits. Null when the text is empty or not a value of that kind.
icalproperty* TimeProperty(icalproperty_kind kind, icalvalue_kind value_kind,
                           const std::string& text) {
  if (text.empty()) return nullptr;
  icalvalue* value = icalvalue_new_from_string(value_kind, text.c_str());
  if (value == nullptr) return nullptr;
  icalproperty* property = icalproperty_new(kind);
  icalproperty_set_value(property, value);
  return property;
}

// "99991231"; empty for a year that iCalendar's four digits cannot hold.
std::string DateText(const Date& date) {
  if (date.year < 0 || date.year > 9999) return {};
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

// "20270101T000000Z"; empty outside the years 0000-9999.
std::string UtcText(std::time_t time) {
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr || utc.tm_year < -1900 || utc.tm_year > 9999 - 1900) {
    return {};
  }
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::chrono::sys_days Days(const Date& date) {
  return std::chrono::year_month_day{std::chrono::year{date.year},
                                     std::chrono::month{static_cast<unsigned>(date.month)},
                                     std::chrono::day{static_cast<unsigned>(date.day)}};
}

// The length of an all-day event in whole days, as RFC 5545 asks of a DATE start.
icalproperty* DurationProperty(const Date& start, const Date& end) {
  icaldurationtype duration = icaldurationtype_null_duration();
  duration.days = static_cast<unsigned>((Days(end) - Days(start)).count());
  return icalproperty_new_duration(duration);
}

}  // namespace

std::pair<std::string, std::string> IcalCalendarText::Frame(const std::string& product_id,
                                                            const std::string& calendar_name) {
  Component calendar(icalcomponent_new_vcalendar());
  icalcomponent* c = calendar.get();
  icalcomponent_add_property(c, icalproperty_new_prodid(product_id.c_str()));
  icalcomponent_add_property(c, icalproperty_new_version("2.0"));
  icalcomponent_add_property(c, icalproperty_new_calscale("GREGORIAN"));
  icalproperty* name = icalproperty_new_x(calendar_name.c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(c, name);
  const std::string text = IcalText(c);
  const std::size_t end = text.rfind(kCalendarEnd);
  return {text.substr(0, end), text.substr(end)};
}

std::string IcalCalendarText::Event(const CalendarEvent& event, std::time_t created_utc) {
  Component component(icalcomponent_new_vevent());
  icalcomponent* e = component.get();
  icalcomponent_add_property(e, icalproperty_new_uid(event.uid.c_str()));
  icalproperty* stamp =
      TimeProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE, UtcText(created_utc));
  icalproperty* start = TimeProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, DateText(event.start));
  // The day after 9999-12-31 has no DATE: such an event ends by its length, which RFC 5545
  // allows in place of DTEND.
  icalproperty* end = event.end.year <= 9999
                          ? TimeProperty(ICAL_DTEND_PROPERTY, ICAL_DATE_VALUE, DateText(event.end))
                          : DurationProperty(event.start, event.end);
  // Added before the check, so that the component frees them.
  for (icalproperty* property : {stamp, start, end}) {
    if (property != nullptr) icalcomponent_add_property(e, property);
  }
  if (stamp == nullptr || start == nullptr || end == nullptr) return {};
  icalcomponent_add_property(e, icalproperty_new_summary(event.summary.c_str()));
  icalcomponent_add_property(e, icalproperty_new_description(event.description.c_str()));
  if (!event.comment.empty()) {
    icalcomponent_add_property(e, icalproperty_new_comment(event.comment.c_str()));
  }
  // A critical day is a note in the calendar, not time taken.
  icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  if (event.alarm_minutes_before) {
    // Relative to the start, so that it follows the day wherever the calendar is read.
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(
        alarm,
        icalproperty_new_trigger(icaltriggertype_from_int(-60 * *event.alarm_minutes_before)));
    icalcomponent_add_property(alarm, icalproperty_new_description(event.summary.c_str()));
    icalcomponent_add_component(e, alarm);
  }
  return IcalText(e);
}

}  // namespace orvanta::chart
