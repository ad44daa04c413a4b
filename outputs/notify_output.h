// SPDX-License-Identifier: GPL-2.0-or-later
// The coming critical days as desktop notices:
//   orvant25 --notify [--date YYYY-MM-DD] [--days N]
// For every person, each day from the chart day (today unless --date gives one) over N days
// (2: today and tomorrow) on which a rhythm is at 0 gives one notice: "Ada Lovelace: Physical
// critical tomorrow" (after tomorrow "in 3 days, on Friday 2027-03-05") and the day's whole
// reading. A notice (person, day, how far ahead) goes
// out once: the state file keeps those the service took, one line each, and is written whole
// after each one, so that a run broken off at any moment sends again at most the notice it
// was sending. Entries of days more than a month before the chart day are dropped.
//
// The notification module is loaded only when there is a notice to send. No session bus, or
// no notification service on it: one line on the error stream and kNoNotificationServiceExitCode,
// with nothing recorded for the notice that did not go out.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "outputs/command_line.h"
#include "outputs/notifier.h"
#include "platform/clock/clock.h"
#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

inline constexpr int kNoNotificationServiceExitCode = 69;
// The application name and the desktop entry (its icon has the same name) of the notices.
inline constexpr const char* kNoticeAppName = "Orvanta";
inline constexpr const char* kNoticeDesktopId = "org.orvanta.Orvanta";
// The state file inside the state folder.
inline constexpr const char* kNoticeStateFileName = "notified";

// Sends the notices that command (kNotify) asks for and returns the exit code. state_folder
// is where the state file is kept ("" when the environment names none); notifier loads the
// module. Two runs at once take turns at the state file, so that neither sends what the
// other did. Reads the person file and the state file; blocks on the bus, the disk and such
// another run.
int RunNotify(const ChartCommand& command, dos::Files& files, dos::FileReplacer& replacer,
              clock::Clock& clock, const std::string& state_folder,
              const std::function<Notifier*(std::string& problem)>& notifier, std::ostream& err);

}  // namespace orvanta::chart
