// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25 with the real backends: the outputs for scripts, else the chart on the display
// that ChooseDisplay picks (the window, a picture in the terminal, the text chart).
#pragma once

#include "outputs/command_line.h"
#include "platform/dos/files.h"

namespace orvanta::orvant25 {

// Runs command on the real files, clock, terminal, window and modules; returns the exit code.
// Blocks while the chart is shown.
int RunOrvant25(const chart::ChartCommand& command, dos::Files& files);

}  // namespace orvanta::orvant25
