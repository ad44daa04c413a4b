#include "platform/console/run_program.h"

#include "platform/core/program_exit.h"

namespace orvanta::console {

int RunProgram(Console& console, const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const ProgramExit& ending) {
    try {
      for (const auto& line : ending.lines()) console.WriteLine(line);
    } catch (const ProgramExit&) {
      // A break while the last lines are written: the first ending's code stands.
    }
    return ending.exit_code();
  }
}

}  // namespace orvanta::console
