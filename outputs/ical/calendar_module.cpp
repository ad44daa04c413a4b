// SPDX-License-Identifier: GPL-2.0-or-later
// The calendar module's entry: the libical calendar text that orvant25 --ics loads.
#include "outputs/ical/ical_calendar_text.h"

extern "C" __attribute__((visibility("default"))) orvanta::chart::CalendarText*
orvanta_calendar_text_v3() {
  static orvanta::chart::IcalCalendarText text;
  return &text;
}
