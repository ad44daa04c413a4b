// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the package's icon, the three rhythm bars over a base line on the chart's blue, from
// one set of shapes: PNG pictures at the sizes given, the same shapes as SVG, and a C++ header
// with one size's RGBA pixels for the window's icon.
//   icon_maker OUT_DIR NAME HEADER HEADER_SIZE SIZE...
// writes OUT_DIR/SIZExSIZE/NAME.png for each SIZE, OUT_DIR/NAME.svg and HEADER;
//   icon_maker --web OUT_DIR
// writes the chart page's icons: icon-192.png, icon-512.png and icon-512-maskable.png, the
// last with the tile's blue to every edge and the bars inside the circle that a home
// screen's mask keeps.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The shapes, in a 256 x 256 square: a rounded tile, three bars standing on a base line.
constexpr double kSide = 256;
struct Rgb {
  std::uint8_t r, g, b;
};
struct Box {
  double x0, y0, x1, y1, radius;
  Rgb colour;
};
constexpr Rgb kTile{0x00, 0x00, 0xAA};  // the chart's blue
constexpr std::array<Box, 5> kShapes = {{
    {8, 8, 248, 248, 44, kTile},
    {52, 92, 92, 200, 6, {0xFF, 0x55, 0x55}},     // physical
    {108, 136, 148, 200, 6, {0x55, 0xFF, 0x55}},  // emotional
    {164, 60, 204, 200, 6, {0x55, 0xFF, 0xFF}},   // intellectual
    {36, 204, 220, 216, 4, {0xFF, 0xFF, 0x55}},   // the base line
}};

bool Inside(const Box& box, double x, double y) {
  if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return false;
  const double cx = std::clamp(x, box.x0 + box.radius, box.x1 - box.radius);
  const double cy = std::clamp(y, box.y0 + box.radius, box.y1 - box.radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= box.radius * box.radius;
}

// A maskable icon keeps what lies within 40 % of its side from the centre; the shapes other
// than the tile are drawn this much smaller about the centre to stand inside it.
constexpr double kMaskableScale = 0.75;

// The shape that paints a point of the 256 x 256 square, or none.
const Box* ShapeAt(double x, double y, bool maskable) {
  if (maskable) {
    const double c = kSide / 2;
    const double sx = c + (x - c) / kMaskableScale, sy = c + (y - c) / kMaskableScale;
    for (auto it = kShapes.rbegin(); it + 1 != kShapes.rend(); ++it) {
      if (Inside(*it, sx, sy)) return &*it;
    }
    return &kShapes.front();  // the tile, to every edge
  }
  for (auto it = kShapes.rbegin(); it != kShapes.rend(); ++it) {
    if (Inside(*it, x, y)) return &*it;
  }
  return nullptr;
}

// RGBA pixels of the icon at size x size, each pixel the average of 8 x 8 samples.
std::vector<std::uint8_t> Draw(int size, bool maskable = false) {
  constexpr int kSamples = 8;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const double scale = kSide / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) * scale;
          const double y = (py + (sy + 0.5) / kSamples) * scale;
          // The last shape that holds the sample paints it.
          const Box* shape = ShapeAt(x, y, maskable);
          if (shape == nullptr) continue;
          r += shape->colour.r;
          g += shape->colour.g;
          b += shape->colour.b;
          a += 255;
        }
      }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      constexpr double kCount = kSamples * kSamples;
      // Colours are kept unpremultiplied: the coverage goes into alpha alone.
      const double covered = a / 255;
      out[0] = static_cast<std::uint8_t>(covered > 0 ? std::lround(r / covered) : 0);
      out[1] = static_cast<std::uint8_t>(covered > 0 ? std::lround(g / covered) : 0);
      out[2] = static_cast<std::uint8_t>(covered > 0 ? std::lround(b / covered) : 0);
      out[3] = static_cast<std::uint8_t>(std::lround(a / kCount));
    }
  }
  return pixels;
}

bool WritePng(const std::filesystem::path& path, int size, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::string Hex(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

bool WriteSvg(const std::filesystem::path& path) {
  std::ofstream svg(path);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n";
  for (const Box& box : kShapes) {
    svg << "  <rect x=\"" << box.x0 << "\" y=\"" << box.y0 << "\" width=\"" << box.x1 - box.x0
        << "\" height=\"" << box.y1 - box.y0 << "\" rx=\"" << box.radius << "\" fill=\""
        << Hex(box.colour) << "\"/>\n";
  }
  svg << "</svg>\n";
  return static_cast<bool>(svg);
}

bool WriteHeader(const std::filesystem::path& path, int size) {
  const std::vector<std::uint8_t> rgba = Draw(size);
  std::ofstream header(path);
  header << "// Made by tools/icon_maker.cpp at build time.\n#pragma once\n#include <cstdint>\n"
         << "inline constexpr int kWindowIconSidePx = " << size << ";\n"
         << "// RGBA, row by row from the top.\n"
         << "inline constexpr std::uint8_t kWindowIconRgba[] = {";
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    header << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(rgba[i]) << ',';
  }
  header << "\n};\n";
  return static_cast<bool>(header);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--web") {
    const std::filesystem::path out_dir = argv[2];
    std::filesystem::create_directories(out_dir);
    const bool ok = WritePng(out_dir / "icon-192.png", 192, Draw(192)) &&
                    WritePng(out_dir / "icon-512.png", 512, Draw(512)) &&
                    WritePng(out_dir / "icon-512-maskable.png", 512, Draw(512, true));
    if (!ok) std::fprintf(stderr, "icon_maker: could not write the page's icons\n");
    return ok ? 0 : 1;
  }
  if (argc < 6) {
    std::fprintf(stderr, "usage: icon_maker OUT_DIR NAME HEADER HEADER_SIZE SIZE...\n");
    return 2;
  }
  const std::filesystem::path out_dir = argv[1];
  const std::string name = argv[2];
  std::filesystem::create_directories(out_dir);
  std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path());
  bool ok = WriteHeader(argv[3], std::stoi(argv[4]));
  for (int i = 5; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const std::filesystem::path folder =
        out_dir / (std::to_string(size) + "x" + std::to_string(size));
    std::filesystem::create_directories(folder);
    ok = WritePng(folder / (name + ".png"), size, Draw(size)) && ok;
  }
  ok = WriteSvg(out_dir / (name + ".svg")) && ok;
  if (!ok) std::fprintf(stderr, "icon_maker: could not write the icon files\n");
  return ok ? 0 : 1;
}
