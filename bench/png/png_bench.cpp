// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen written as a PNG file, as --png does (one pass over four persons, the
// chart drawn, the picture encoded and written; the replacement's rename and sync left
// out), against the floor: a bare libpng writer of the same pixels encoded as the program
// encodes them (4 bits a pixel, no filter, zlib's default level, the same chunks), into the
// same place. The floor's file is first checked to be the program's, byte for byte.
//   png_bench [RUNS]     (default 41; run it pinned: taskset -c N)
// Prints the figure, the floor and the budget (under 1.5 times the floor: the program also draws
// the chart, in a Graphics of its own); exits 1 over it, 2 when the files differ.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/common/compare.h"
#include "biorhythm/chart_pass.h"
#include "outputs/chart_png.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

constexpr double kBudgetRatio = 1.5;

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

bool ProgramPng(clock::Clock& clock) {
  ChartState state = FourPersons();
  ComputeChartPass(state, clock);
  std::string error;
  const std::vector<std::uint8_t> png = EncodeChartPng(state, &error);
  std::FILE* file = std::fopen(PicturePath().c_str(), "wb");
  const bool written =
      !png.empty() && file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (file != nullptr) std::fclose(file);
  return written;
}

bool FloorPng(const ChartPicture& picture) {
  std::FILE* file = std::fopen(PicturePath().c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, graphics::kWidthPx, graphics::kHeightPx, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, 48, 35, PNG_RESOLUTION_UNKNOWN);  // the 4:3 screen's pixels
  png_color colours[graphics::kColourCount];
  for (int i = 0; i < graphics::kColourCount; ++i) {
    const graphics::Rgb rgb = graphics::EgaToRgb(picture.palette[static_cast<std::size_t>(i)]);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, colours, graphics::kColourCount);
  png_write_info(png, info);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  std::vector<png_byte> row(graphics::kWidthPx / 2);
  const std::uint8_t* pixels = picture.page.data();
  for (int y = 0; y < graphics::kHeightPx; ++y, pixels += graphics::kWidthPx) {
    for (std::size_t x = 0; x < row.size(); ++x) {
      row[x] = static_cast<png_byte>(pixels[2 * x] << 4 | pixels[2 * x + 1]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Main(int runs) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  ChartState state = FourPersons();
  ComputeChartPass(state, clock);
  ChartPicture picture;
  DrawChartPicture(state, picture);
  if (!ProgramPng(clock)) return 2;
  const std::string program_file = FileText(PicturePath());
  if (!FloorPng(picture) || FileText(PicturePath()) != program_file) {
    std::fprintf(stderr, "the floor's file is not the program's\n");
    return 2;
  }
  bool failed = false;
  const bench::Medians m = bench::AlternateMedians(
      runs, [&] { failed |= !ProgramPng(clock); }, [&] { failed |= !FloorPng(picture); });
  std::filesystem::remove(PicturePath());
  if (failed) return 2;
  return bench::ReportRatio(
      "--png of four persons (" + std::to_string(program_file.size()) + " bytes)", m, kBudgetRatio);
}

}  // namespace
}  // namespace orvanta::chart

int main(int argc, char** argv) {
  return orvanta::chart::Main(argc > 1 ? std::max(1, std::atoi(argv[1])) : 41);
}
