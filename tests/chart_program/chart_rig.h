// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program on the testing backend: a person file in memory, the text console,
// the virtual clock, the recording speaker, and the graphics with scripted window keys.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_program.h"
#include "common/person_file.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/text_rig.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart::test {

// A display that keeps, for every present, the time, the pixels asked for and entry 11; and
// every blink it is told of, with the number of presents before it.
class TimedDevice final : public graphics::GraphicsDevice {
 public:
  struct Shown {
    std::chrono::microseconds at;
    int blink_ega;
    int probe_colour;  // the colour number at the probe point
  };
  explicit TimedDevice(clock::Clock& clock) : clock_(clock) {}
  bool DisplayAvailable() override { return true; }
  bool Open() override { return open_ = true; }
  void Present(const graphics::Page& page, const graphics::Palette& palette) override {
    shown.push_back({clock_.Now(), palette[11], graphics::PixelOf(page, probe_x, probe_y)});
    last_page = page;
  }
  void SetBlink(const std::optional<graphics::Blink>& blink) override {
    blinks.push_back({blink, shown.size()});
  }
  void Close() override { open_ = false; }
  bool open() const { return open_; }

  std::vector<Shown> shown;
  std::vector<std::pair<std::optional<graphics::Blink>, std::size_t>> blinks;
  graphics::Page last_page{};
  int probe_x = 0, probe_y = 0;

 private:
  clock::Clock& clock_;
  bool open_ = false;
};

// Graphics mode on the device, as the program's start-up leaves it.
inline void EnterGraphics(graphics::Graphics& g) {
  g.RegisterLinkedDriver(graphics::LinkedDriverData());
  int driver = graphics::kDetect, mode = 0;
  g.Initialise(driver, mode, "");
}

inline std::vector<std::uint8_t> PersonFile(std::initializer_list<std::string_view> records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : records) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

inline constexpr std::string_view kAda = "12101815xAda Lovelace";
inline constexpr std::string_view kAlan = "06231912xAlan Turing";
inline constexpr std::string_view kGrace = "12091906xGrace Hopper";
inline constexpr std::string_view kEdsger = "05111930xEdsger Dijkstra";

struct ChartRig {
  testing::TextRig text;
  testing::MemoryFiles files;
  TimedDevice device{text.clock};
  graphics::Graphics graphics{device};
  testing::ScriptedKeyboard keys{&text.clock};
  console::Keyboard keyboard{keys};
  ChartDevices devices{text.console, files, text.clock, text.speaker, graphics, keyboard};

  explicit ChartRig(std::initializer_list<std::string_view> records = {kAda}) {
    files.SetFile("25ORVAN.CFG", PersonFile(records));
  }
};

// The speaker's record as runs: "a..b" for a sweep of every whole frequency from a to b
// (a lone tone is "a..a"), "delay N" and "off".
inline std::vector<std::string> Runs(const std::vector<testing::SpeakerEvent>& events) {
  std::vector<std::string> runs;
  bool in_sweep = false;
  int from = 0, last = 0, step = 0;
  auto close = [&] {
    if (in_sweep) runs.push_back(std::to_string(from) + ".." + std::to_string(last));
    in_sweep = false;
  };
  for (const testing::SpeakerEvent& e : events) {
    if (e.kind == testing::SpeakerEvent::kSound) {
      if (in_sweep &&
          (step == 0 ? (e.value == last + 1 || e.value == last - 1) : e.value == last + step)) {
        if (step == 0) step = e.value - last;
        last = e.value;
        continue;
      }
      close();
      in_sweep = true;
      from = last = e.value;
      step = 0;
    } else {
      close();
      runs.push_back(e.kind == testing::SpeakerEvent::kDelay ? "delay " + std::to_string(e.value)
                                                             : "off");
    }
  }
  close();
  return runs;
}

// The runs of each cue, from the table of the chart's sounds.
inline const std::vector<std::string> kRisingRuns = {"50..8000", "off"};
inline const std::vector<std::string> kClickRuns = {"1000..12000", "delay 1", "off"};
inline const std::vector<std::string> kHomeRuns = {"1..10000", "25000..1", "off"};
inline const std::vector<std::string> kClosingRuns = {
    "1..5000", "3000..8000", "5000..1", "1..5000", "3000..8000", "8000..1", "off"};
inline const std::vector<std::string> kFanfareRuns = {
    "10000..0", "0..10000", "10000..0", "0..10000", "10000..0", "0..10000", "delay 1", "off"};

inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace orvanta::chart::test
