// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sharp_scale.h"

#include <algorithm>

#include "platform/graphics/graphics_device.h"

namespace orvanta::sdl {

namespace {

// The old monitor showed the 640 x 350 page at 4:3.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

// Ordered from largest to smallest, because DefaultWindowSize takes the first that fits and falls
// back on the last.
constexpr WindowSize kWindowSizes[] = {{1280, 960}, {933, 700}, {640, 480}};
constexpr int kTitleBarRoomPx = 40;

// The smallest whole factor that makes the page's length at least the picture's.
int StageFactor(int picture_px, int page_px) {
  // Division rounded up: a picture 933 wide from 640 gives (933 + 639) / 640 = 2, and 960 high
  // from 350 gives 3. The stage is thus never smaller than the picture, which is only ever shrunk
  // from it.
  return std::max(1, (picture_px + page_px - 1) / page_px);
}

// Adds half the denominator before dividing, for non-negative values: 2800 / 3 becomes 5603 / 6 =
// 933.
int RoundedRatio(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

// The blend of two opaque colours, weight out of 256 for the second.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  // The weights add up to 256, so blending a colour with itself returns it unchanged. The weight
  // must not exceed 256, or this subtraction wraps.
  const std::uint32_t keep = 256 - weight;
  // Red and blue share one multiplication: a channel's weighted sum is at most 255 * 256, which
  // fits in 16 bits, so blue cannot carry into red and red stays within the 32 bits.
  const std::uint32_t red_blue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8);
  const std::uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8);
  return 0xFF000000u | (red_blue & 0xFF00FFu) | (green & 0x00FF00u);
}

}  // namespace

// The stage is the page enlarged by whole factors. It is never built as an image; Taps only
// calculates positions in it.
int SharpScale::stage_width_px() const {
  return graphics::kWidthPx * factor_x;
}
int SharpScale::stage_height_px() const {
  return graphics::kHeightPx * factor_y;
}

SharpScale SharpScaleFor(int output_width_px, int output_height_px) {
  SharpScale scale;
  if (output_width_px <= 0 || output_height_px <= 0) return scale;
  // The largest 4:3 rectangle that fits, to the nearest pixel.
  int width_px = output_width_px;
  // First tries the full width; the height that goes with it may be too large, which the next test
  // finds out.
  int height_px =
      std::min(output_height_px, RoundedRatio(1LL * width_px * kAspectHeight, kAspectWidth));
  // Compares the two aspect ratios by cross-multiplying, in 64 bits, so nothing is lost to
  // division. An output of 1920 x 1000 is too wide (5760 > 4000): the height stays 1000 and the
  // width becomes 1333.
  if (1LL * output_width_px * kAspectHeight > 1LL * output_height_px * kAspectWidth) {
    height_px = output_height_px;
    width_px =
        std::min(output_width_px, RoundedRatio(1LL * height_px * kAspectWidth, kAspectHeight));
  }
  width_px = std::max(1, width_px);
  height_px = std::max(1, height_px);
  // Centred; an odd pixel left over goes to the right or bottom bar, as with 587 spare columns
  // split into 293 and 294.
  scale.picture = {(output_width_px - width_px) / 2, (output_height_px - height_px) / 2, width_px,
                   height_px};
  scale.factor_x = StageFactor(width_px, graphics::kWidthPx);
  scale.factor_y = StageFactor(height_px, graphics::kHeightPx);
  return scale;
}

// For each picture pixel along one axis, finds the two page pixels it blends and the second one's
// weight. With a page of 2, factor 2 and a picture of 3, the stage is 4 long and the positions are
// 43, 384 and 725 in 256ths: the outer pixels each stay within one page pixel, and the middle one
// blends both at weight 128.
std::vector<SharpScaler::Tap> SharpScaler::Taps(int page_px, int factor, int picture_px) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(0, picture_px)));
  const long long stage_px = 1LL * page_px * factor;
  for (int i = 0; i < picture_px; ++i) {
    // The pixel's centre in stage pixels, less half a pixel: where linear sampling blends
    // stage pixel floor(p) with the next. In 256ths, rounded.
    const long long p_256 =
        ((2LL * i + 1) * stage_px * 256 - 256LL * picture_px + picture_px) / (2LL * picture_px);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    if (p_256 <= 0) {  // before the first pixel's centre: the edge pixel alone
      tap = {0, 0, 0};
      continue;
    }
    const long long first = p_256 / 256;
    // The last stage pixel has no neighbour, so it is paired with itself; otherwise the tap would
    // point past the page.
    const long long second = std::min(first + 1, stage_px - 1);
    tap.from = static_cast<int>(first / factor);
    tap.to = static_cast<int>(second / factor);
    // Two stage pixels of the same page pixel need no blend. Weight 0 also tells the other methods
    // that `to` is not read.
    tap.weight = tap.from == tap.to ? 0 : static_cast<std::uint32_t>(p_256 % 256);
  }
  return taps;
}

// Must run before any scaling or row search, as those read the taps and the buffer set up here.
// Calling it again with the same scale costs nothing and keeps the buffer.
void SharpScaler::Prepare(const SharpScale& scale) {
  if (prepared_ && scale == scale_) return;
  scale_ = scale;
  prepared_ = true;
  columns_ = Taps(graphics::kWidthPx, scale.factor_x, scale.picture.width_px);
  rows_ = Taps(graphics::kHeightPx, scale.factor_y, scale.picture.height_px);
  scaled_rows_.assign(static_cast<std::size_t>(graphics::kHeightPx) * columns_.size(), 0);
}

// The horizontal pass: writes page row y, at picture width and in real colours, into scaled_rows_
// for BlendPictureRow to read. The mask keeps the colour index within 0 to 15.
void SharpScaler::ScalePageRow(const graphics::Page& page, const Colours& colours, int y,
                               ColumnRun columns) {
  const std::size_t width = columns_.size();
  const std::uint8_t* from = page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx;
  std::uint32_t* to = scaled_rows_.data() + static_cast<std::size_t>(y) * width;
  const auto end = static_cast<std::size_t>(columns.end);
  for (auto x = static_cast<std::size_t>(columns.first); x < end; ++x) {
    const Tap& tap = columns_[x];
    const std::uint32_t a = colours[from[tap.from] & 0x0F];
    to[x] = tap.weight == 0 ? a : Blend(a, colours[from[tap.to] & 0x0F], tap.weight);
  }
}

// The vertical pass. Both page rows of the tap must already be in scaled_rows_ for these columns
// in the current colours. `to` is the start of the picture row even when columns begins further
// right.
void SharpScaler::BlendPictureRow(std::size_t y, std::uint32_t* to, ColumnRun columns) {
  const std::size_t width = columns_.size();
  const Tap& tap = rows_[y];
  const std::uint32_t* a = scaled_rows_.data() + static_cast<std::size_t>(tap.from) * width;
  const std::uint32_t* b = scaled_rows_.data() + static_cast<std::size_t>(tap.to) * width;
  const auto first = static_cast<std::size_t>(columns.first);
  const auto end = static_cast<std::size_t>(columns.end);
  if (tap.weight == 0) {
    std::copy(a + first, a + end, to + first);
  } else {
    for (std::size_t x = first; x < end; ++x) to[x] = Blend(a[x], b[x], tap.weight);
  }
}

// All page rows are scaled across before any picture row is blended. The pitch counts pixels, not
// bytes, and may exceed the picture's width, as it does when drawing straight into a window
// surface.
void SharpScaler::Scale(const graphics::Page& page, const Colours& colours, std::uint32_t* out,
                        int pitch_px) {
  for (int y = 0; y < graphics::kHeightPx; ++y) ScalePageRow(page, colours, y, AllColumns());
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    BlendPictureRow(y, out + y * static_cast<std::size_t>(pitch_px), AllColumns());
  }
}

// Sets bit n for each colour n found in a row, so RowsShowing can test a whole page row with one
// AND. A row of colours 0 and 7 gives 0x81.
SharpScaler::RowColours SharpScaler::ColoursOfRows(const graphics::Page& page) {
  RowColours row_colours{};
  for (int y = 0; y < graphics::kHeightPx; ++y) {
    const std::uint8_t* row = page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx;
    std::uint16_t colours = 0;
    for (int x = 0; x < graphics::kWidthPx; ++x) colours |= std::uint16_t(1u << (row[x] & 0x0F));
    row_colours[static_cast<std::size_t>(y)] = colours;
  }
  return row_colours;
}

std::vector<SharpScaler::RowRun> SharpScaler::RowsShowing(const RowColours& row_colours,
                                                          std::uint32_t colour_mask) const {
  std::array<bool, graphics::kHeightPx> page_row_shows{};
  for (std::size_t y = 0; y < page_row_shows.size(); ++y) {
    page_row_shows[y] = (row_colours[y] & colour_mask) != 0;
  }
  std::vector<RowRun> runs;
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    const Tap& tap = rows_[y];
    // The second page row counts only if it has weight; otherwise picture rows that do not change
    // would be redrawn.
    if (!page_row_shows[static_cast<std::size_t>(tap.from)] &&
        !(tap.weight != 0 && page_row_shows[static_cast<std::size_t>(tap.to)])) {
      continue;
    }
    const int row = static_cast<int>(y);
    // Adjoining rows are joined into one half-open run: rows 4, 5 and 9 give [4, 6) and [9, 10).
    if (!runs.empty() && runs.back().end == row) {
      runs.back().end = row + 1;
    } else {
      runs.push_back({row, row + 1});
    }
  }
  return runs;
}

// Both ends are inclusive, so {0, -1} makes the callers' loops do nothing. The taps' first page
// rows never decrease down the picture, so the run's first tap holds the lowest.
std::pair<int, int> SharpScaler::PageRowsOf(RowRun run) const {
  const int end = std::min(run.end, static_cast<int>(rows_.size()));
  if (run.first >= end) return {0, -1};
  const int first_page_row = rows_[static_cast<std::size_t>(run.first)].from;
  int last_page_row = first_page_row;
  for (int y = run.first; y < end; ++y) {
    last_page_row = std::max(last_page_row, rows_[static_cast<std::size_t>(y)].to);
  }
  return {first_page_row, last_page_row};
}

// Gives one span from the leftmost to the rightmost match over all the run's page rows. Colour at
// page columns 10 and 500 alone therefore also covers everything between them.
SharpScaler::ColumnRun SharpScaler::ColumnsShowing(const graphics::Page& page,
                                                   std::uint32_t colour_mask, RowRun run) const {
  const auto [first_row, last_row] = PageRowsOf(run);
  int left = graphics::kWidthPx, right = -1;
  for (int y = first_row; y <= last_row; ++y) {
    const std::uint8_t* row = page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx;
    for (int x = 0; x < graphics::kWidthPx; ++x) {
      if ((colour_mask >> (row[x] & 0x0F)) & 1u) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (right < 0) return {};
  // The picture columns whose blend takes one of the page columns [left, right].
  ColumnRun columns{static_cast<int>(columns_.size()), 0};
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    const Tap& tap = columns_[x];
    const bool shows = (tap.from >= left && tap.from <= right) ||
                       (tap.weight != 0 && tap.to >= left && tap.to <= right);
    if (!shows) continue;
    columns.first = std::min(columns.first, static_cast<int>(x));
    columns.end = static_cast<int>(x) + 1;
  }
  return columns.first < columns.end ? columns : ColumnRun{};
}

void SharpScaler::ScaleRows(const graphics::Page& page, const Colours& colours, RowRun run,
                            std::uint32_t* out, int pitch_px) {
  ScaleRows(page, colours, run, AllColumns(), out, pitch_px);
}

// Here `out` is the run's first picture row, at picture column 0. Columns are clipped at both ends
// but the run only at its end, so run.first must not be negative.
void SharpScaler::ScaleRows(const graphics::Page& page, const Colours& colours, RowRun run,
                            ColumnRun columns, std::uint32_t* out, int pitch_px) {
  const int end = std::min(run.end, static_cast<int>(rows_.size()));
  columns.first = std::max(columns.first, 0);
  columns.end = std::min(columns.end, static_cast<int>(columns_.size()));
  if (run.first >= end || columns.first >= columns.end) return;
  // The page rows these picture rows blend, scaled across afresh in the new colours.
  const auto [first_page_row, last_page_row] = PageRowsOf(run);
  // scaled_rows_ holds finished colours, not indexes, so a palette change makes these rows stale
  // even though the page is the same.
  for (int y = first_page_row; y <= last_page_row; ++y) ScalePageRow(page, colours, y, columns);
  for (int y = run.first; y < end; ++y) {
    BlendPictureRow(
        static_cast<std::size_t>(y),
        out + static_cast<std::size_t>(y - run.first) * static_cast<std::size_t>(pitch_px),
        columns);
  }
}

// A usable area of 1366 x 768 is too low for 960 + 40, so it gets 933 x 700, which needs 740.
WindowSize DefaultWindowSize(int usable_width_px, int usable_height_px) {
  for (const WindowSize& size : kWindowSizes) {
    if (size.width_px <= usable_width_px && size.height_px + kTitleBarRoomPx <= usable_height_px) {
      return size;
    }
  }
  // The smallest size is returned even if it does not fit, which also covers the 0 x 0 that Open
  // passes when the display's bounds are unknown.
  return kWindowSizes[std::size(kWindowSizes) - 1];
}

}  // namespace orvanta::sdl
