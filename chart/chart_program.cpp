#include "chart/chart_program.h"

#include "chart/chart_pass.h"
#include "chart/graphics_startup.h"
#include "common/person_file.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {

void RunChartProgram(ChartDevices& devices) {
  ChartState state;
  common::CheckPersonFile(devices.files, devices.console);

  // Graphics start after the presence check, whose screen is a text screen, and before the
  // person file is read. Whichever way the program ends from here, it ends in text mode.
  StartGraphics(devices.graphics);
  struct TextModeAtEnd {
    graphics::Graphics& graphics;
    ~TextModeAtEnd() { graphics.Close(); }
  } text_mode_at_end{devices.graphics};

  state.slots = common::ReadPersonFile(devices.files);
  // The chart date and every used person slot: slots 4, 3 and 2, then slot 1 whatever its
  // text, so a bad record in a higher slot ends the program before the slots below it.
  ComputeChartPass(state, devices.clock);
  EndProgram(0);
}

}  // namespace orvanta::chart
