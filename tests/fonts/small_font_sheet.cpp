// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the glyph sheet of the pixel font, for a person to look at: every printable
// character of Small 4 and Small 5 on its own, each on the band of its advance, and a line
// of running text at each size, enlarged so that every pixel shows as a square on a grid.
// Usage: small_font_sheet OUT.png
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/fonts.h"

namespace {

using orvanta::graphics::FontId;
using orvanta::graphics::TextDirection;
using orvanta::graphics::TextStyle;

constexpr int kScale = 8;
constexpr int kWidthPx = 312;
constexpr int kHeightPx = 186;
constexpr int kCellGapPx = 2;  // between the characters shown on their own

enum Colour : std::uint8_t { kPaper, kBand, kInk, kGrid, kLabel };
constexpr png_color kColours[] = {
    {255, 255, 255}, {255, 236, 170}, {0, 0, 0}, {224, 224, 224}, {0, 0, 170}};

struct Sheet final : orvanta::graphics::TextCanvas {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidthPx * kHeightPx, kPaper);
  std::uint8_t colour = kInk;
  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && x < kWidthPx && y >= 0 && y < kHeightPx) pixels[y * kWidthPx + x] = c;
  }
  void Stroke(int x0, int y0, int x1, int y1) override {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Set(x, y, colour);
    }
  }
  void Dot(int x, int y) override { Set(x, y, colour); }
};

// Each character on the band of its advance, a little apart from the next; returns the
// row's end.
int DrawCells(Sheet& sheet, const TextStyle& style, int x, int y, std::string_view chars) {
  for (const char c : chars) {
    const std::string one(1, c);
    const int advance = orvanta::graphics::TextWidth(style, one);
    for (int row = 0; row < orvanta::graphics::TextHeight(style); ++row) {
      for (int col = 0; col < advance; ++col) sheet.Set(x + col, y + row, kBand);
    }
    sheet.colour = kInk;
    orvanta::graphics::DrawText(sheet, style, x, y, one);
    x += advance + kCellGapPx;
  }
  return x;
}

int DrawSize(Sheet& sheet, int size, int y) {
  const TextStyle style{FontId::kSmall, TextDirection::kHorizontal, size};
  const int line = orvanta::graphics::TextHeight(style) + 3;
  sheet.colour = kLabel;
  orvanta::graphics::DrawText(sheet, style, 4, y, "Small " + std::to_string(size));
  y += line;
  DrawCells(sheet, style, 4, y, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  y += line;
  DrawCells(sheet, style, 4, y, "abcdefghijklmnopqrstuvwxyz");
  y += line;
  DrawCells(sheet, style, 4, y, "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
  y += line;
  sheet.colour = kInk;
  orvanta::graphics::DrawText(sheet, style, 4, y, "Wilhelmina M. Oswald-Quinn, B.D. May 05, 1990");
  y += line;
  orvanta::graphics::DrawText(sheet, style, 4, y, "Age in days = 27,448  * CRITICAL *  Home");
  return y + line + 4;
}

bool WritePng(const Sheet& sheet, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kWidthPx * kScale, kHeightPx * kScale, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, kColours, static_cast<int>(std::size(kColours)));
  png_write_info(png, info);
  std::vector<png_byte> row(kWidthPx * kScale);
  for (int y = 0; y < kHeightPx * kScale; ++y) {
    for (int x = 0; x < kWidthPx * kScale; ++x) {
      const std::uint8_t c = sheet.pixels[(y / kScale) * kWidthPx + x / kScale];
      // The grid between pixels shows on blank ones only, so the ink stays solid.
      const bool grid = (x % kScale == 0 || y % kScale == 0) && c != kInk && c != kLabel;
      row[x] = grid ? std::uint8_t{kGrid} : c;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: small_font_sheet OUT.png\n");
    return 2;
  }
  auto sheet = std::make_unique<Sheet>();
  const int y = DrawSize(*sheet, 4, 4);
  DrawSize(*sheet, 5, y);
  if (!WritePng(*sheet, argv[1])) {
    std::fprintf(stderr, "small_font_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s\n", argv[1]);
  return 0;
}
