// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program: the presence check of the person file, the start of graphics,
// the four person slots read once, then the passes of the command loop.
#pragma once

#include <functional>
#include <string>

#include "biorhythm/chart_pass.h"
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

// What a command code did: nothing (the key was no command: the program ends), nothing
// for now (a swap with an empty slot, a return to today at today: the wait goes on), or
// a new chart to compute.
enum class CommandOutcome { kEnd, kWaitOn, kNewChart };

// Carries out the command of code on state with its sounds; show_wait runs first when the
// chart changes. Blocks while the sounds play.
CommandOutcome CarryOutCommand(const std::string& code, ChartState& state, sound::Speaker& speaker,
                               const std::function<void()>& show_wait);

// The command wait of a pass: reads command keys until one asks for a new chart (true:
// the step, return to today or swap is made, its sound played and the wait notice shown)
// or for the end (false). A swap with an empty slot, a return to today at today and a
// step beyond the first or the last date do nothing and wait on. Blocks until such a key.
bool AwaitCommand(ChartDevices& devices, ChartState& state);

// Runs the chart program to its end; every way out ends the program through
// ProgramExit (exit code 0 after the normal end).
void RunChartProgram(ChartDevices& devices);

}  // namespace orvanta::chart
