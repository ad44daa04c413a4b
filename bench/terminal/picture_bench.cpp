// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal display's share of a frame: the chart screen of the default person as a
// picture in each protocol (kitty, iTerm2, sixel; at the page's size and twice it) and as
// text, encoded alone; with --page-at-2x the page at twice its size against its floor and
// the budget of 3 ms), and a sixel
// image encoded and written into a pipe that a reader drains as a terminal would; each
// blink of the key indicator costs one such picture (a new colour for entry 11), or, as
// text, the cells of the blinking texts. libchafa's own sixel encoder is measured beside
// the program's, with the pixels it gets wrong.
#include <benchmark/benchmark.h>
#include <chafa.h>
#include <sixel.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "biorhythm/chart_pass.h"
#include "outputs/chart_png.h"
#include "platform/graphics/png_output.h"
#include "platform/terminal/chafa/protocol_guess.h"
#include "platform/terminal/picture_encoder.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_session.h"
#include "platform/testing/virtual_clock.h"
#include "textchart/text_chart.h"

namespace {

using orvanta::terminal::ImageLayout;
using orvanta::terminal::SixelEncoder;

orvanta::chart::ChartState ChartState() {
  orvanta::testing::VirtualClock clock({2026, 12, 31, 4});
  orvanta::chart::ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "03141962xSecond Person", "", ""};
  orvanta::chart::ComputeChartPass(state, clock);
  return state;
}

std::unique_ptr<orvanta::chart::ChartPicture> ChartPicture() {
  orvanta::chart::ChartState state = ChartState();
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

// One protocol's picture of the page at a whole factor (range 1) for cells of 8 x 16: the
// whole page every time (range 2 = 0), or the blink step (range 2 = 1): the blink's colour
// new every time over the page sent once, which sends only the parts in that colour.
void BM_BlinkStepPicture(benchmark::State& state) {
  const auto protocol = static_cast<orvanta::terminal::PictureProtocol>(state.range(0));
  const int factor = static_cast<int>(state.range(1));
  const bool blink = state.range(2) != 0;
  state.SetLabel(std::string(orvanta::terminal::ProtocolName(protocol)) + " x" +
                 std::to_string(factor) + (blink ? " blink step" : " page"));
  const auto picture = ChartPicture();
  const auto encoder = orvanta::terminal::MakePictureEncoder(protocol);
  const ImageLayout layout{
      640 * factor, 350 * factor, (350 * factor + 15) / 16, 80 * factor, 8, 16};
  std::string out;
  const orvanta::graphics::Palette base = picture->palette;
  encoder->Encode(picture->page, base, layout, out);
  orvanta::graphics::Palette shown = base;
  int frame = 1;
  for (auto _ : state) {
    out.clear();
    if (blink) {
      BlinkPalette(*picture, frame++);
      encoder->EncodeRecolour(picture->page, base, shown, picture->palette, layout, out);
      shown = picture->palette;
    } else {
      encoder->Encode(picture->page, picture->palette, layout, out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_BlinkStepPicture)
    ->ArgsProduct({{static_cast<int>(orvanta::terminal::PictureProtocol::kKitty),
                    static_cast<int>(orvanta::terminal::PictureProtocol::kIterm),
                    static_cast<int>(orvanta::terminal::PictureProtocol::kSixel)},
                   {1, 2},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The chart as text: the whole screen for a terminal (range 0), or a blink step (range 1),
// which sends only the recoloured cells.
void BM_TextChart(benchmark::State& state) {
  const orvanta::chart::ChartState chart = ChartState();
  const bool blink_only = state.range(0) != 0;
  state.SetLabel(blink_only ? "blink step" : "page");
  std::size_t bytes = 0;
  orvanta::console::TextScreen screen;
  int frame = 0;
  for (auto _ : state) {
    orvanta::terminal::ScreenRenderer renderer(orvanta::terminal::XtermCaps(),
                                               [&bytes](std::string_view b) { bytes = b.size(); });
    renderer.Resize(80, 25);
    renderer.Start();
    if (blink_only) {
      orvanta::chart::DrawTextChart(screen, chart, 14);
      renderer.Present(screen, orvanta::console::CursorShape::kHidden);
    }
    orvanta::chart::DrawTextChart(screen, chart, frame++ % 2 == 0 ? 11 : 10);
    renderer.Present(screen, orvanta::console::CursorShape::kHidden);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// libchafa's sixel of the page (its canvas at the page's size, no dithering), with the
// pixels whose decoded colour is not the page's: the program's encoder gets none wrong.
void BM_ChafaSixelPage(benchmark::State& state) {
  const auto picture = ChartPicture();
  ChafaTermInfo* info =
      orvanta::terminal::TermInfoSpeaking(orvanta::terminal::PictureProtocol::kSixel);
  std::vector<std::uint8_t> rgba(orvanta::graphics::Page{}.size() * 4);
  for (std::size_t i = 0; i < orvanta::graphics::Page{}.size(); ++i) {
    const auto rgb = orvanta::graphics::EgaToRgb(picture->palette[picture->page[i] & 15]);
    rgba[4 * i] = rgb.r;
    rgba[4 * i + 1] = rgb.g;
    rgba[4 * i + 2] = rgb.b;
    rgba[4 * i + 3] = 0xFF;
  }
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_geometry(config, 80, 25);
  chafa_canvas_config_set_cell_geometry(config, 8, 14);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  std::string out;
  for (auto _ : state) {
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), 640, 350,
                                 640 * 4);
    GString* printed = chafa_canvas_print(canvas, info);
    out.assign(printed->str, printed->len);
    g_string_free(printed, TRUE);
  }
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  double wrong = -1;
  if (SIXEL_SUCCEEDED(sixel_decode_raw(reinterpret_cast<unsigned char*>(out.data()),
                                       static_cast<int>(out.size()), &pixels, &width, &height,
                                       &palette, &colours, nullptr))) {
    wrong = 0;
    for (int y = 0; y < std::min(height, 350); ++y) {
      for (int x = 0; x < std::min(width, 640); ++x) {
        const unsigned char* got = palette + 3 * pixels[y * width + x];
        const unsigned char* want = rgba.data() + 4 * (y * 640 + x);
        auto near = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
        if (!near(got[0], want[0]) || !near(got[1], want[1]) || !near(got[2], want[2])) ++wrong;
      }
    }
    wrong += 640.0 * 350 - std::min(height, 350) * std::min(width, 640);  // rows it dropped
  }
  std::free(pixels);
  std::free(palette);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["wrong_pixels"] = wrong;
  state.counters["registers"] = colours;
}
BENCHMARK(BM_ChafaSixelPage)->Unit(benchmark::kMillisecond);

// The chart page at twice its size (1280 x 700, cells of 8 x 16) in each protocol, against
// the floor: the protocol's library alone on the picture's pixels already scaled (libpng
// for kitty and iTerm2; for sixel libsixel, the library made for it, whose place the
// program's own encoder took at half its time), each run in turn, medians of kRuns. Prints figure,
// floor and the budget of 3 ms a page; false when one is over it.
bool PageAtTwiceItsSize() {
  constexpr int kRuns = 101;
  constexpr double kBudgetMs = 3.0;
  using orvanta::terminal::PictureProtocol;
  const auto picture = ChartPicture();
  const ImageLayout layout{1280, 700, 44, 160, 8, 16};
  std::vector<std::uint8_t> scaled;
  orvanta::terminal::ScalePage(picture->page, layout, scaled);
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  std::string sink;
  sixel_output_new(
      &output,
      [](char* data, int size, void* priv) {
        static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
        return size;
      },
      &sink, nullptr);
  sixel_dither_new(&dither, 16, nullptr);
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  std::vector<std::uint8_t> png;
  auto png_floor = [&] {
    orvanta::graphics::IndexedPicture indexed;
    indexed.colours = scaled.data();
    indexed.width_px = 1280;
    indexed.height_px = 700;
    indexed.screen_aspect = false;
    indexed.compression_level = 1;
    orvanta::graphics::EncodeIndexedPng(indexed, picture->palette, png);
  };
  const std::function<void()> floors[] = {
      png_floor,
      png_floor,
      [&] {
        sink.clear();
        sixel_encode(scaled.data(), 1280, 700, 1, dither, output);
      },
  };
  const PictureProtocol protocols[] = {PictureProtocol::kKitty, PictureProtocol::kIterm,
                                       PictureProtocol::kSixel};
  bool within = true;
  for (int p = 0; p < 3; ++p) {
    const auto encoder = orvanta::terminal::MakePictureEncoder(protocols[p]);
    std::string out;
    auto time_ms = [](const std::function<void()>& work) {
      const auto start = std::chrono::steady_clock::now();
      work();
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
          .count();
    };
    std::vector<double> figure, floor;
    for (int run = 0; run < kRuns; ++run) {
      figure.push_back(time_ms([&] {
        out.clear();
        encoder->Encode(picture->page, picture->palette, layout, out);
      }));
      floor.push_back(time_ms(floors[p]));
    }
    std::nth_element(figure.begin(), figure.begin() + kRuns / 2, figure.end());
    std::nth_element(floor.begin(), floor.begin() + kRuns / 2, floor.end());
    const double median = figure[kRuns / 2], floor_median = floor[kRuns / 2];
    const bool ok = median <= kBudgetMs;
    within = within && ok;
    const std::size_t floor_bytes = p < 2 ? png.size() : sink.size();
    std::printf(
        "%s page at 2x (1280 x 700, %zu bytes): %.2f ms, floor %.2f ms (%s alone, %zu bytes), "
        "budget %.0f ms: %s\n",
        std::string(orvanta::terminal::ProtocolName(protocols[p])).c_str(), out.size(), median,
        floor_median, p < 2 ? "libpng" : "libsixel", floor_bytes, kBudgetMs, ok ? "ok" : "OVER");
  }
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  return within;
}

}  // namespace

int main(int argc, char** argv) {
  // --page-at-2x: only the page at twice its size against its floor and budget (run it
  // pinned to one core: taskset -c 2 picture_bench --page-at-2x); exits 1 over budget.
  if (argc > 1 && std::string(argv[1]) == "--page-at-2x") return PageAtTwiceItsSize() ? 0 : 1;
  // ORVANTA_CHAFA_THREADS=N measures libchafa with N threads.
  if (const char* threads = std::getenv("ORVANTA_CHAFA_THREADS"))
    chafa_set_n_threads(std::atoi(threads));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
