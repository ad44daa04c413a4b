// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program on the text screen: the presence check of the person file, the four
// person slots read once, then the passes of the command loop with the same keys, sounds
// and steps as the graphics chart, the blinking texts recoloured on the screen.
#pragma once

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/dos/files.h"
#include "platform/sound/speaker.h"

namespace orvanta::chart {

struct TextChartDevices {
  console::Console& console;
  dos::Files& files;
  clock::Clock& clock;
  sound::Speaker& speaker;
  // A terminal that cannot move its cursor: each chart goes out once as lines, unblinking.
  bool as_lines = false;
};

// Runs the text chart to its end; every way out ends the program through ProgramExit
// (exit code 0 after the normal end, the chart left on the screen). Blocks until then.
void RunTextChart(TextChartDevices& devices);

}  // namespace orvanta::chart
