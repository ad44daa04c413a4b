// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal display's share of a frame: the chart screen of the default person as a
// sixel image, encoded alone, and encoded and written into a pipe that a reader drains as
// a terminal would, which is what every blink of the key indicator costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "biorhythm/chart_pass.h"
#include "outputs/chart_png.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_session.h"
#include "platform/testing/virtual_clock.h"

namespace {

using orvanta::terminal::ImageLayout;
using orvanta::terminal::SixelEncoder;

std::unique_ptr<orvanta::chart::ChartPicture> ChartPicture() {
  orvanta::testing::VirtualClock clock({2026, 12, 31, 4});
  orvanta::chart::ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "03141962xSecond Person", "", ""};
  orvanta::chart::ComputeChartPass(state, clock);
  auto picture = std::make_unique<orvanta::chart::ChartPicture>();
  orvanta::chart::DrawChartPicture(state, *picture);
  return picture;
}

// Every frame a new colour for the blinking entry, as the key indicator's blink gives it.
void BlinkPalette(orvanta::chart::ChartPicture& picture, int frame) {
  constexpr std::uint8_t kBlink[] = {62, 59, 58, 59};
  picture.palette[11] = kBlink[frame % 4];
}

void BM_EncodeChartPage(benchmark::State& state) {
  const auto picture = ChartPicture();
  SixelEncoder encoder;
  std::string out;
  int frame = 0;
  for (auto _ : state) {
    BlinkPalette(*picture, frame++);
    out.clear();
    encoder.Encode(picture->page, picture->palette, ImageLayout{}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodeChartPage)->Unit(benchmark::kMillisecond);

void BM_EncodeAndSendChartPage(benchmark::State& state) {
  const auto picture = ChartPicture();
  int fds[2];
  if (pipe(fds) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  std::thread reader([fd = fds[0]] {
    char buffer[65536];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
  });
  SixelEncoder encoder;
  std::string out;
  int frame = 0;
  for (auto _ : state) {
    BlinkPalette(*picture, frame++);
    out.clear();
    encoder.Encode(picture->page, picture->palette, ImageLayout{}, out);
    orvanta::terminal::WriteAll(fds[1], out);
  }
  close(fds[1]);
  reader.join();
  close(fds[0]);
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodeAndSendChartPage)->Unit(benchmark::kMillisecond);

void BM_EncodeScaledChartPage(benchmark::State& state) {
  const auto picture = ChartPicture();
  SixelEncoder encoder;
  std::string out;
  for (auto _ : state) {
    out.clear();
    encoder.Encode(picture->page, picture->palette, ImageLayout{480, 262, 21}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodeScaledChartPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
