// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a picture in one of the terminals' picture protocols. Every encoder
// keeps the page's pixels: the colour of a pixel is its palette entry's colour, never
// dithered, blended or quantised; the picture is the page's 640 x 350 pixels scaled to the
// largest size of the page's shape that the text area holds (nearest pixel: whole or
// fractional, up or down, never cut).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::terminal {

// What a terminal tells about its text area; 0 where it does not tell.
struct TextArea {
  int width_px = 0;
  int height_px = 0;
  int rows = 0;
  int columns = 0;
};

// Where the picture goes: its size, how many text rows (and columns, when the cell size
// is known) it covers, and the cell size it was fitted to (0 when unknown).
struct ImageLayout {
  int width_px = graphics::kWidthPx;
  int height_px = graphics::kHeightPx;
  int rows = 0;
  int columns = 0;
  int cell_width_px = 0;
  int cell_height_px = 0;
  bool operator==(const ImageLayout&) const = default;
};

// The page at the largest size of its shape that fits the text area with one row to spare
// below the picture (for the cursor, so that showing it never scrolls the terminal). With
// the row height unknown the picture is taken to cover all rows but that one; with the
// text area's pixels unknown it is the page's own size.
ImageLayout FitImage(const TextArea& area);

// The picture's colour numbers, row by row, at the layout's size.
void ScalePage(const graphics::Page& page, const ImageLayout& layout,
               std::vector<std::uint8_t>& pixels);

enum class PictureProtocol { kKitty, kIterm, kSixel };

std::string_view ProtocolName(PictureProtocol protocol);

class PictureEncoder {
 public:
  virtual ~PictureEncoder() = default;
  // Appends the bytes that show page through palette at the cursor, at the size layout
  // gives, to out. The cursor is left where the terminal leaves it. Does not block.
  virtual void Encode(const graphics::Page& page, const graphics::Palette& palette,
                      const ImageLayout& layout, std::string& out) = 0;
  // Bytes that take the picture away again where clearing the text does not (or none).
  virtual std::string RemoveSequence() const { return {}; }
};

// The encoder of protocol.
std::unique_ptr<PictureEncoder> MakePictureEncoder(PictureProtocol protocol);

}  // namespace orvanta::terminal
