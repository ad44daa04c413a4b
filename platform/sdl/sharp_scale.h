// SPDX-License-Identifier: GPL-2.0-or-later
// Where the 640 x 350 page goes in the window, and how it is scaled there sharply: first by
// whole factors with nearest neighbour into a stage, then smoothly (linear) to the 4:3
// picture. The stage is never smaller than the picture, so the smooth step only shrinks, by
// less than one whole step; each page pixel edge then blends into at most one window pixel,
// and every page row and column keeps the same width. No SDL types here.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::sdl {

struct PixelRect {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
  bool operator==(const PixelRect&) const = default;
};

struct SharpScale {
  int factor_x = 1;  // the nearest-neighbour stage is the page times these whole factors
  int factor_y = 1;
  PixelRect picture;  // the 4:3 picture in the window's output, centred, black bars around
  int stage_width_px() const;
  int stage_height_px() const;
  bool operator==(const SharpScale&) const = default;
};

// The scaling for an output of the given size.
SharpScale SharpScaleFor(int output_width_px, int output_height_px);

// Scales pages sharply into a picture of 0xAARRGGBB pixels on the processor, so that every
// renderer shows the same pixels and none needs render targets. The stage is never made:
// its pixels are page pixels repeated, so each picture pixel is worked out from the page
// directly, as the linear blend of the two stage pixels nearest its centre. A picture of
// 1280 x 960 takes under 2 ms.
class SharpScaler {
 public:
  using Colours = std::array<std::uint32_t, graphics::kColourCount>;

  // Prepares the tables for a scale; nothing to do when it is the one prepared.
  void Prepare(const SharpScale& scale);
  // Writes the prepared scale's picture of page in colours into out, rows pitch_px apart.
  void Scale(const graphics::Page& page, const Colours& colours, std::uint32_t* out, int pitch_px);

  // The picture rows that show a page pixel of one of the colours in colour_mask (bit n for
  // colour n), as runs [first, end): what a change of those palette entries repaints.
  struct RowRun {
    int first = 0;
    int end = 0;
    bool operator==(const RowRun&) const = default;
  };
  // The colours of each page row (bit n for colour n), worked out once for a page.
  using RowColours = std::array<std::uint16_t, graphics::kHeightPx>;
  static RowColours ColoursOfRows(const graphics::Page& page);
  std::vector<RowRun> RowsShowing(const RowColours& row_colours, std::uint32_t colour_mask) const;
  // Picture columns [first, end); empty when first == end.
  struct ColumnRun {
    int first = 0;
    int end = 0;
    bool operator==(const ColumnRun&) const = default;
  };
  // The picture columns that show, in the picture rows of run, a page pixel of one of the
  // colours in colour_mask: with run, the rectangle a change of those entries repaints.
  ColumnRun ColumnsShowing(const graphics::Page& page, std::uint32_t colour_mask, RowRun run) const;
  // Writes picture rows [run.first, run.end) of page in colours into out (its row
  // run.first first), rows pitch_px apart: the same pixels Scale writes there. With
  // columns, only those columns of the rows are written (out still starts at column 0).
  void ScaleRows(const graphics::Page& page, const Colours& colours, RowRun run, std::uint32_t* out,
                 int pitch_px);
  void ScaleRows(const graphics::Page& page, const Colours& colours, RowRun run, ColumnRun columns,
                 std::uint32_t* out, int pitch_px);

 private:
  // A picture column's or row's two page pixels, and the second's weight out of 256.
  struct Tap {
    int from = 0;
    int to = 0;
    std::uint32_t weight = 0;
  };
  static std::vector<Tap> Taps(int page_px, int factor, int picture_px);
  // Page row y scaled across the picture columns [columns.first, columns.end).
  void ScalePageRow(const graphics::Page& page, const Colours& colours, int y, ColumnRun columns);
  // Picture row y from the page rows scaled across, in those columns, at to (column 0).
  void BlendPictureRow(std::size_t y, std::uint32_t* to, ColumnRun columns);
  // The page rows that picture rows [run.first, end) blend: [first, last].
  std::pair<int, int> PageRowsOf(RowRun run) const;
  ColumnRun AllColumns() const { return {0, static_cast<int>(columns_.size())}; }

  SharpScale scale_;
  bool prepared_ = false;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::uint32_t> scaled_rows_;  // each page row scaled across the picture
};

struct WindowSize {
  int width_px = 0;
  int height_px = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's first size on a desktop whose usable area is given (0 or less: unknown): the
// largest size of a short list that fits with room for a title bar. The list holds sizes
// that look sharp: 1280 x 960 (columns exactly doubled, rows 2.74 times), 933 x 700 (rows
// exactly doubled), and 640 x 480 (columns unscaled) for small desktops.
WindowSize DefaultWindowSize(int usable_width_px, int usable_height_px);

}  // namespace orvanta::sdl
