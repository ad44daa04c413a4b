// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/ical/ical_calendar_text.h"

#include <libical/ical.h>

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

icaltimetype CalendarDate(const Date& date) {
  icaltimetype time = icaltime_null_date();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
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
  const icaltimetype created =
      icaltime_from_timet_with_zone(created_utc, 0, icaltimezone_get_utc_timezone());
  Component component(icalcomponent_new_vevent());
  icalcomponent* e = component.get();
  icalcomponent_add_property(e, icalproperty_new_uid(event.uid.c_str()));
  icalcomponent_add_property(e, icalproperty_new_dtstamp(created));
  icalcomponent_add_property(e, icalproperty_new_dtstart(CalendarDate(event.start)));
  icalcomponent_add_property(e, icalproperty_new_dtend(CalendarDate(event.end)));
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
