// orvant25: the chart program on the terminal, with the real files and clock.
#include "chart/chart_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/terminal/text_terminal.h"

namespace {

// Stands in for the speaker until the audio backend is wired here: silence, real delays.
class SilentSpeaker final : public orvanta::sound::Speaker {
 public:
  explicit SilentSpeaker(orvanta::clock::Clock& clock) : clock_(clock) {}
  void Sound(int) override {}
  void NoSound() override {}
  void Delay(int delay_ms) override { clock_.SleepMs(delay_ms); }

 private:
  orvanta::clock::Clock& clock_;
};

}  // namespace

int main() {
  return orvanta::terminal::RunTextProgram([](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    SilentSpeaker speaker(clock);
    orvanta::chart::ChartDevices devices{console, files, clock, speaker};
    orvanta::chart::RunChartProgram(devices);
  });
}
