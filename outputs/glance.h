// SPDX-License-Identifier: GPL-2.0-or-later
// The plain outputs of the reckoning, cheap enough for a status bar to call every few seconds:
//   orvant25 --status[=text|waybar|tmux] [--person N] [--date YYYY-MM-DD]
//   orvant25 --compat [--json]
// --status: the first person's (or slot N's) day in one line, "Ada P+80 E-14 I+50 · critical
// tomorrow" (the first word of the name, the three values, and the next critical day when one
// is within a week). waybar: one JSON object for Waybar's custom module (return-type json):
// text (that line), tooltip (every person's line and reading), class ("critical" on a
// critical day, "warning" on the day before, else "normal") and percentage (the mean of the
// three values on a scale of 0 to 100), text and tooltip escaped as Pango markup. tmux: the
// line with tmux's colour marks, red on a critical day and yellow on the day before.
// --compat: for every pair of persons, how far each rhythm runs together
// (biorhythm/compatibility.h) and the mean; a table, or {"pairs": [...]} with --json.
#pragma once

#include <ostream>

#include "outputs/command_line.h"
#include "platform/clock/clock.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// How many days ahead --status looks for the next critical day (today is 0).
inline constexpr int kStatusLookAheadDays = 7;

// Writes the line of command (kStatus) on out and returns the exit code. Reads the person file.
int RunStatus(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err);

// Writes the comparison of command (kCompat) on out and returns the exit code. Reads the
// person file.
int RunCompat(const ChartCommand& command, dos::Files& files, clock::Clock& clock,
              std::ostream& out, std::ostream& err);

}  // namespace orvanta::chart
