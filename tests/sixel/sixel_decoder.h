// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's side of the sixel tests: images found in the bytes a program sent,
// decoded with libsixel into the colours a terminal would show.
#pragma once

#include <sixel.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::terminal::testing {

struct DecodedImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<graphics::Rgb> pixels;  // row by row
  graphics::Rgb At(int x_px, int y_px) const {
    return pixels[static_cast<std::size_t>(y_px * width_px + x_px)];
  }
};

// Every DCS string (ESC P ... ESC \) in bytes, in order.
inline std::vector<std::string> DcsStrings(std::string_view bytes) {
  std::vector<std::string> found;
  for (std::size_t start = bytes.find("\x1bP"); start != std::string_view::npos;
       start = bytes.find("\x1bP", start + 2)) {
    const std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) break;
    found.emplace_back(bytes.substr(start, end + 2 - start));
    start = end;
  }
  return found;
}

inline DecodedImage Decode(const std::string& sixel) {
  DecodedImage image;
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  std::string bytes = sixel;
  const SIXELSTATUS status = sixel_decode_raw(
      reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &pixels,
      &image.width_px, &image.height_px, &palette, &colours, nullptr);
  if (SIXEL_FAILED(status)) return {};
  image.pixels.resize(static_cast<std::size_t>(image.width_px * image.height_px));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const unsigned char* rgb = palette + 3 * pixels[i];
    image.pixels[i] = {rgb[0], rgb[1], rgb[2]};
  }
  std::free(pixels);
  std::free(palette);
  return image;
}

// Sixel colours are percentages: a channel comes back within a step of rounding.
inline bool Near(graphics::Rgb a, graphics::Rgb b) {
  auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

}  // namespace orvanta::terminal::testing
