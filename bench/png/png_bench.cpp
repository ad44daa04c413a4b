// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen written as a PNG file, as --png does (one pass over four persons, the
// chart drawn, the picture encoded and written; the replacement's rename and sync left
// out), against the floor: a bare libpng writer of the same pixels, one byte a pixel with
// libpng's default settings, into the same place.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "biorhythm/chart_pass.h"
#include "outputs/chart_png.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

const std::string& PicturePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / "orvanta_png_bench.png").string();
  return path;
}

ChartState FourPersons() {
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  return state;
}

void BM_ChartPng(benchmark::State& bench) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  for (auto _ : bench) {
    ChartState state = FourPersons();
    ComputeChartPass(state, clock);
    std::string error;
    const std::vector<std::uint8_t> png = EncodeChartPng(state, &error);
    std::FILE* file = std::fopen(PicturePath().c_str(), "wb");
    if (png.empty() || file == nullptr ||
        std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
      bench.SkipWithError("the picture was not written");
    }
    if (file != nullptr) std::fclose(file);
  }
  std::filesystem::remove(PicturePath());
}
BENCHMARK(BM_ChartPng)->Unit(benchmark::kMillisecond);

void BM_LibpngFloor(benchmark::State& bench) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  ChartState state = FourPersons();
  ComputeChartPass(state, clock);
  ChartPicture picture;
  DrawChartPicture(state, picture);
  for (auto _ : bench) {
    std::FILE* file = std::fopen(PicturePath().c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
      bench.SkipWithError("libpng failed");
      break;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, graphics::kWidthPx, graphics::kHeightPx, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[graphics::kColourCount];
    for (int i = 0; i < graphics::kColourCount; ++i) {
      const graphics::Rgb rgb = graphics::EgaToRgb(picture.palette[static_cast<std::size_t>(i)]);
      colours[i] = {rgb.r, rgb.g, rgb.b};
    }
    png_set_PLTE(png, info, colours, graphics::kColourCount);
    png_write_info(png, info);
    for (int y = 0; y < graphics::kHeightPx; ++y) {
      png_write_row(png, picture.page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }
  std::filesystem::remove(PicturePath());
}
BENCHMARK(BM_LibpngFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::chart
