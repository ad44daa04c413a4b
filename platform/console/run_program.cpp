// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/run_program.h"

#include "platform/core/program_exit.h"

namespace orvanta::console {

int RunProgram(Console& console, const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const ProgramExit& ending) {
    try {
      // The lines start on a line of their own, so that a report is never split at the
      // right edge after a cursor left in a row's middle.
      if (!ending.lines().empty() && console.WhereX() != 1) console.WriteLine();
      for (const auto& line : ending.lines()) console.WriteLine(line);
    } catch (const ProgramExit&) {
      // A break while the last lines are written: the first ending's code stands.
    }
    return ending.exit_code();
  }
}

}  // namespace orvanta::console
