// SPDX-License-Identifier: GPL-2.0-or-later
// The pixels of stroked-font characters, worked out once per font, size and character and
// kept, so that drawing a text again is copying runs of pixels rather than walking strokes.
// A character's strokes are walked as the thin solid lines of the graphics library walk
// them, so its runs are exactly the pixels those lines would set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/fonts.h"

namespace orvanta::graphics {

// Walks a thin solid line from (x0, y0) to (x1, y1), both ends included, calling
// plot(x, y) for each pixel: steps along the main axis and rounds the cross coordinate to
// the nearest pixel (halves away from the start). Coordinates are not clipped.
template <typename Plot>
void WalkThinLine(int x0_px, int y0_px, int x1_px, int y1_px, Plot&& plot) {
  const int dx = x1_px - x0_px, dy = y1_px - y0_px;
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int main_delta = x_major ? dx : dy, cross_delta = x_major ? dy : dx;
  const int length = main_delta < 0 ? -main_delta : main_delta;
  const int twice_cross = 2 * (cross_delta < 0 ? -cross_delta : cross_delta);
  const int main_step = main_delta < 0 ? -1 : 1, cross_step = cross_delta < 0 ? -1 : 1;
  int main = x_major ? x0_px : y0_px, cross = x_major ? y0_px : x0_px;
  int error = length;
  for (int i = 0;; ++i) {
    if (x_major) {
      plot(main, cross);
    } else {
      plot(cross, main);
    }
    if (i == length) break;
    error += twice_cross;
    main += main_step;
    if (error >= 2 * length) {
      error -= 2 * length;
      cross += cross_step;
    }
  }
}

// One character: its advance and its pixels as runs along rows, relative to the top-left
// corner of its cell.
struct GlyphRaster {
  struct Run {
    std::int16_t dy, x_from, x_to;  // x_to included
  };
  int advance_px = 0;
  std::vector<Run> runs;
  // The bounds of the runs (left > right when there are none).
  int left = 0, top = 0, right = -1, bottom = -1;
};

class GlyphRasters {
 public:
  GlyphRasters();
  ~GlyphRasters();
  GlyphRasters(const GlyphRasters&) = delete;
  GlyphRasters& operator=(const GlyphRasters&) = delete;
  // The raster of a character of a horizontal stroked style (IsStrokedStyle), made on first use.
  const GlyphRaster& Of(const TextStyle& style, unsigned char ch);

 private:
  struct Table {
    std::array<bool, 256> made{};
    std::array<GlyphRaster, 256> glyphs;
  };
  // One table per stroked font and size, made on first use.
  static constexpr int kFonts = 4;
  static constexpr int kSizes = 10;
  std::array<std::unique_ptr<Table>, kFonts * kSizes> tables_;
  std::vector<std::uint32_t> scratch_;  // pixels of the character being made
};

}  // namespace orvanta::graphics
