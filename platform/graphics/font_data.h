// SPDX-License-Identifier: GPL-2.0-or-later
// The font data compiled into the program. The build converts Hershey stroke fonts and a
// PC console font into these arrays (tools/hershey_to_cpp.cpp), so nothing is read at run
// time. Only the font code reads them directly; everything else goes through fonts.h.
#pragma once

#include <array>
#include <cstdint>

namespace orvanta::graphics::font_data {

inline constexpr int kCharCount = 256;  // one glyph per byte of the PC character set

// A stroke point in font units: x to the right, y downwards, 0 at the glyph's centre line.
// A point whose x is kPenUp lifts the pen: the next point starts a new stroke.
inline constexpr std::int8_t kPenUp = -128;
struct Point {
  std::int8_t x;
  std::int8_t y;
};

// A stroked glyph: its advance runs from left to right (font units); its strokes are
// point_count points from first_point. A glyph without points draws nothing and still
// advances (the blank and every byte the font has no letter for).
struct Glyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first_point;
  std::uint16_t point_count;
};

struct StrokedFont {
  const char* name;
  // Font-wide lines in font units: the text cell from top (one unit above the highest
  // point of any glyph) to bottom (the lowest point), the top of the capitals and the
  // baseline.
  std::int8_t top;
  std::int8_t cap_top;
  std::int8_t baseline;
  std::int8_t bottom;
  const Glyph* glyphs;  // kCharCount entries
  const Point* points;
  int point_count;
};

extern const StrokedFont kGothic;
extern const StrokedFont kSansSerif;
extern const StrokedFont kSmall;
extern const StrokedFont kTriplex;

// The 8 x 8 bitmap font: per character 8 rows from the top, bit 7 the leftmost dot.
using BitmapGlyph = std::array<std::uint8_t, 8>;
extern const std::array<BitmapGlyph, kCharCount> kBitmap8x8;

}  // namespace orvanta::graphics::font_data
