// SPDX-License-Identifier: GPL-2.0-or-later
// A page as an indexed PNG file: 4 bits a pixel, each pixel's value its colour number 0-15,
// the 16 palette entries the colours of the palette in force, and a pHYs chunk with the
// pixels' shape on the 4:3 screen (1.37 times as high as wide), so viewers show it unsquashed.
// The same encoder writes colour numbers of any size (a page scaled for a terminal), on a
// larger canvas whose rest is transparent where asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

// Colour numbers (0-15, row by row) to encode, and how.
struct IndexedPicture {
  const std::uint8_t* colours = nullptr;  // width_px x height_px of them
  int width_px = kWidthPx;
  int height_px = kHeightPx;
  // The file's size, at least the picture's: the picture at its top left, the rest
  // transparent (an entry the pixels do not use, or a 17th and 8 bits a pixel when they use
  // all 16). 0: the picture's.
  int canvas_width_px = 0;
  int canvas_height_px = 0;
  bool screen_aspect = true;   // the pHYs chunk of the 4:3 screen; else square pixels
  int compression_level = -1;  // zlib's level; -1 its default
  // How many of the palette's first entries the pixels use (all of them below it): with 2
  // or fewer the rows take 1 bit a pixel, with 4 or fewer 2, else 4; the palette chunk
  // holds only these entries (and, on a padded canvas, the transparent one after them).
  int colour_count = kColourCount;
};

// Replaces out with the PNG file's bytes of picture through palette; false (out empty, the
// reason in *error when given) when the encoder fails, which only a lack of memory makes
// it do. Nothing is printed. Does not block.
bool EncodeIndexedPng(const IndexedPicture& picture, const Palette& palette,
                      std::vector<std::uint8_t>& out, std::string* error = nullptr);

// The PNG file's bytes of page through palette; empty (with the reason in *error when
// given) when the encoder fails, which only a lack of memory makes it do. Nothing is
// printed. Does not block.
std::vector<std::uint8_t> EncodePagePng(const Page& page, const Palette& palette,
                                        std::string* error = nullptr);

// EncodePagePng written to path as it is (for the tools; the programs' outputs go through
// dos::FileReplacer); returns false (with a reason in *error when given) when the file
// cannot be written. Blocks while writing.
bool WritePagePng(const Page& page, const Palette& palette, const std::string& path,
                  std::string* error = nullptr);

}  // namespace orvanta::graphics
