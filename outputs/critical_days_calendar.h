// SPDX-License-Identifier: GPL-2.0-or-later
// The critical days of every person of the person file as an iCalendar file (RFC 5545),
// made by a CalendarText (libical's, in the calendar module):
//   orvant25 --ics FILE [--date YYYY-MM-DD] [--days N]
// One all-day event per person and critical day, from the first day (today unless --date
// gives one) for N days (365 unless --days gives a number). Its title is the person's
// name and the critical rhythms ("Ada Lovelace: Physical critical"), its description the
// day's whole reading (the interpretation as one text, as the JSON's "reading"), its
// comment the day's three values. Its UID is made of the day, the critical rhythms, the
// birth date and the name, so importing a newer file updates the events of an earlier one
// instead of doubling them.
//
// The events are written as they are computed, through the file writer (FILE "-" is the
// standard output; outputs/output_file.h): into a temporary file that replaces FILE only
// when it is complete, so that a full disk or any other failure leaves an earlier calendar
// at that name as it was.
#pragma once

#include <ctime>
#include <ostream>
#include <string>
#include <string_view>

#include "biorhythm/calendar.h"
#include "common/person_file.h"
#include "outputs/calendar_text.h"
#include "outputs/command_line.h"
#include "platform/clock/clock.h"
#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// Writes the calendar that command (kCalendar) asks for, stamped as made at created_utc,
// and returns the exit code: 0, or that of a program failure after its lines on err (the
// errors of --report, and the write failure of a file that cannot be written).
// Reads the person file and writes the calendar; may block on the disk.
int RunCalendarExport(const ChartCommand& command, CalendarText& text, dos::Files& files,
                      dos::FileReplacer& replacer, clock::Clock& clock, std::time_t created_utc,
                      std::ostream& err);

// The UID of a person's event on a critical day: the day, the letters of its critical
// rhythms ("PE"), the birth date and a hash of the name.
std::string CriticalDayUid(const common::ParsedPerson& person, const Date& day,
                           std::string_view critical_letters);

}  // namespace orvanta::chart
