// The text console of a program run from a terminal: the 80x25 screen drawn on the
// terminal's normal screen from the row where its cursor stood, keys decoded to the
// old codes; or plain lines when standard input or output is not a terminal.
#pragma once

#include <functional>

#include "platform/console/console.h"

namespace orvanta::terminal {

// Sets up the console on the terminal, runs body inside console::RunProgram and
// returns its exit code; the terminal is restored on every way out (signals and
// uncaught exceptions included). A terminal smaller than 80x25 that cannot be resized
// gets a one-line message and exit code 1, and body does not run. Blocks while body runs.
int RunTextProgram(const std::function<void(console::Console&)>& body);

}  // namespace orvanta::terminal
