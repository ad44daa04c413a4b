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

class TextChartScreen {
 public:
  TextChartScreen(console::Console& console, const ChartState& state)
      : console_(console), state_(state) {}
  void Draw(int blink_ega) {
    DrawTextChart(console_.screen(), state_, PcColourOfEga(blink_ega));
    console_.Present();
  }
  BlinkColour Blink() {
    return [this](int ega_value) { Draw(ega_value); };
  }

 private:
  console::Console& console_;
  const ChartState& state_;
};

}  // namespace

void RunTextChart(TextChartDevices& d) {
  common::CheckPersonFile(d.files, d.console);
  ChartState state;
  state.slots = common::ReadPersonFile(d.files);
  d.console.HideCursor();
  TextChartScreen screen(d.console, state);
  bool more = true;
  while (more) {
    ComputeChartPass(state, d.clock);
    screen.Draw(kFirstBlinkEga);
    if (!state.first_pass_done) {
      OpeningFanfare(d.speaker, screen.Blink());
    } else {
      RisingSweep(d.speaker);
    }
    state.first_pass_done = true;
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
