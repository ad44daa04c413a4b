// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a sixel image, encoded by libsixel: the page's colour numbers are
// the image's colour registers, each set to its palette entry's colour, so nothing is
// dithered or quantised. The image is the page's 640 x 350 pixels, or the page scaled
// down (nearest pixel, proportions kept) to fit a smaller text area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_device.h"

struct sixel_output;
struct sixel_dither;

namespace orvanta::terminal {

// What a terminal tells about its text area; 0 where it does not tell.
struct TextArea {
  int width_px = 0;
  int height_px = 0;
  int rows = 0;
};

// Where the image goes: its size, and how many text rows it covers.
struct ImageLayout {
  int width_px = graphics::kWidthPx;
  int height_px = graphics::kHeightPx;
  int rows = 0;
  bool operator==(const ImageLayout&) const = default;
};

// The page's size, or smaller to fit the text area with one row to spare below the
// image (for the cursor, so that showing the image never scrolls the terminal). With
// the row height unknown the image is taken to cover all rows but that one.
ImageLayout FitImage(const TextArea& area);

class SixelEncoder {
 public:
  SixelEncoder();
  ~SixelEncoder();
  SixelEncoder(const SixelEncoder&) = delete;
  SixelEncoder& operator=(const SixelEncoder&) = delete;

  // Appends the sixel image (the whole DCS string) of page through palette at the size
  // layout gives to out. Does not block.
  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out);

 private:
  static int Write(char* data, int size, void* priv);

  sixel_output* output_ = nullptr;
  sixel_dither* dither_ = nullptr;
  std::string* target_ = nullptr;
  std::vector<std::uint8_t> pixels_;  // the image's colour numbers, row by row
};

}  // namespace orvanta::terminal
