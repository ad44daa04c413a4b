// SPDX-License-Identifier: GPL-2.0-or-later
#include "textchart/text_chart_program.h"

#include <string>

#include "biorhythm/chart_pass.h"
#include "chart/chart_program.h"
#include "chart/command_keys.h"
#include "chart/sound_cues.h"
#include "common/person_file.h"
#include "platform/core/program_exit.h"
#include "textchart/text_chart.h"

namespace orvanta::chart {

namespace {

// The blink's first colour, which the chart shows while it is drawn and after the fanfare.
constexpr int kFirstBlinkEga = kBlinkColoursEga[0];

// Holds references to the console and the chart state, so both must outlive it; each draw reads
// the state afresh, so one object serves every pass.
class TextChartScreen {
 public:
  TextChartScreen(console::Console& console, const ChartState& state, bool as_lines)
      : console_(console), state_(state), as_lines_(as_lines) {}
  // A new chart: drawn, or written as lines.
  void Show() {
    if (!as_lines_) {
      Draw(kFirstBlinkEga);
      return;
    }
    // A separate screen collects the chart, so the console's own screen stays untouched and only
    // finished lines go out.
    console::TextScreen drawn;
    DrawTextChart(drawn, state_, PcColourOfEga(kFirstBlinkEga));
    for (int row = 1; row <= console::TextScreen::kRows; ++row) {
      std::string line;
      for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
        line += static_cast<char>(drawn.At(column, row).ch);
      }
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0: the whole line is
      // erased and an empty one is written, keeping the row count.
      line.erase(line.find_last_not_of(' ') + 1);
      console_.WriteLine(line);
    }
  }
  // The drawing callback captures this object and must not outlive it; for line output it does
  // nothing, so the chart is not repeated at each colour change.
  BlinkColour Blink() {
    if (as_lines_) return [](int) {};
    return [this](int ega_value) { Draw(ega_value); };
  }

 private:
  void Draw(int blink_ega) {
    DrawTextChart(console_.screen(), state_, PcColourOfEga(blink_ega));
    console_.Present();
  }

  console::Console& console_;
  const ChartState& state_;
  bool as_lines_;
};

}  // namespace

void RunTextChart(TextChartDevices& d) {
  common::CheckPersonFile(d.files, d.console);
  ChartState state;
  state.slots = common::ReadPersonFile(d.files);
  d.console.HideCursor();
  TextChartScreen screen(d.console, state, d.as_lines);
  bool more = true;
  while (more) {
    ComputeChartPass(state, d.clock);
    screen.Show();
    // The flag is set only after this choice; set earlier, the first chart would get the sweep.
    if (!state.first_pass_done) {
      OpeningFanfare(d.speaker, screen.Blink());
    } else {
      RisingSweep(d.speaker);
    }
    state.first_pass_done = true;
    // kWaitOn reads another key without recomputing or redrawing; of the other outcomes, only
    // kNewChart starts another pass.
    for (;;) {
      std::string code;
      ReadCommandKey(screen.Blink(), d.console.keyboard(), d.clock, code);
      const CommandOutcome outcome = CarryOutCommand(code, state, d.speaker, [] {});
      if (outcome == CommandOutcome::kWaitOn) continue;
      more = outcome == CommandOutcome::kNewChart;
      break;
    }
  }
  ClosingSound(d.speaker);
  // The chart stays on the terminal; the shell goes on below it.
  d.console.GotoXY(1, console::TextScreen::kRows);
  d.console.UnderlineCursor();
  EndProgram(0);
}

}  // namespace orvanta::chart
