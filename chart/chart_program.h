// The chart program: the presence check of the person file, the start of graphics,
// the four person slots read once, then the passes of the command loop.
#pragma once

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/console/keyboard.h"
#include "platform/dos/files.h"
#include "platform/graphics/graphics.h"
#include "platform/sound/speaker.h"

namespace orvanta::chart {

// The devices the chart program works with, handed in by main or a test.
struct ChartDevices {
  console::Console& console;
  dos::Files& files;
  clock::Clock& clock;
  sound::Speaker& speaker;
  // The chart's graphics, and the keys of the window that shows them.
  graphics::Graphics& graphics;
  console::Keyboard& window_keyboard;
};

// Runs the chart program to its end; every way out ends the program through
// ProgramExit (exit code 0 after the normal end).
void RunChartProgram(ChartDevices& devices);

}  // namespace orvanta::chart
