// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher's screens. They are written as a stream from wherever the cursor stands:
// nearly every row is a text of exactly 80 characters, which fills one screen row and
// leaves the cursor at the start of the next, scrolling the screen at the bottom, so
// each screen continues below what the terminal showed before.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace orvanta::launcher {

inline constexpr std::string_view kRestoreFailedText = "Cannot find directory!";

// Where the installation directory is written: centred in 80 columns (the quotient
// truncated), and at column 1 when it is 79 characters or longer.
int CentringColumn(std::size_t directory_chars);

// A line end, the banner, and the report that the installation directory (PC characters)
// could not be entered, with the directory in yellow on red.
void ShowDirectoryMissing(console::Console& console, std::string_view directory);
// In white on blue: the title and the notice between blank rows.
void ShowBanner(console::Console& console);
// From the row the cursor stands on: the report that the chart program could not be
// started, with the directory in it.
void ShowStartFailed(console::Console& console, std::string_view directory);
// From the row the cursor stands on: the banner, then the report of a completed run.
void ShowSuccess(console::Console& console);
// Two blank rows in the normal colours, the cursor left at the start of the second.
void WriteTwoBlankRowsAndStepUp(console::Console& console);

}  // namespace orvanta::launcher
