// SPDX-License-Identifier: GPL-2.0-or-later
// The frame of every program's main: runs the program logic and turns the way it
// ended into an exit code, writing an ending's lines on the console first.
#pragma once

#include <functional>

#include "platform/console/console.h"

namespace orvanta::console {

// Runs body; returns 0 when it returns, or the exit code of the ProgramExit it threw,
// after writing that ending's lines on the console with the current colours.
int RunProgram(Console& console, const std::function<void()>& body);

}  // namespace orvanta::console
