// SPDX-License-Identifier: GPL-2.0-or-later
// The pixel font of the Small font at sizes 4 and 5, the sizes of the chart's particulars
// and readings: there a stroked outline has too few pixels to keep letters apart, so each
// character is a picture drawn pixel by pixel for this package (pixel_font.cpp). Only the
// font code reads it directly; everything else goes through fonts.h.
#pragma once

#include <array>
#include <cstdint>

namespace orvanta::graphics::font_data {

inline constexpr int kPixelFirstChar = 32;
inline constexpr int kPixelLastChar = 126;
inline constexpr int kPixelGlyphCount = kPixelLastChar - kPixelFirstChar + 1;
inline constexpr int kPixelMaxRows = 12;

// A character's picture: width_px columns of ink rows, bit 0 the leftmost column, row 0 the
// text cell's top. The character advances by its width and the font's gap.
struct PixelGlyph {
  std::uint8_t width_px = 0;
  std::array<std::uint8_t, kPixelMaxRows> rows{};
};

struct PixelFont {
  int height_px;                                    // the text cell, descenders included
  int cap_top_px;                                   // the first row of a capital
  int baseline_px;                                  // the last row of a capital
  int gap_px;                                       // the blank columns after each character
  std::array<PixelGlyph, kPixelGlyphCount> glyphs;  // the printable characters 32..126
};

extern const PixelFont kSmallPixel4;
extern const PixelFont kSmallPixel5;

}  // namespace orvanta::graphics::font_data
