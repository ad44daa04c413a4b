// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/picture_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

namespace orvanta::terminal {

namespace {

// Rows assumed when the terminal tells nothing (the classic 24-row screen).
constexpr int kUnknownRows = 24;

struct ProtocolEntry {
  PictureProtocol protocol;
  std::string_view name;
};
constexpr std::array<ProtocolEntry, 3> kProtocols = {{
    {PictureProtocol::kKitty, "kitty"},
    {PictureProtocol::kIterm, "iterm"},
    {PictureProtocol::kSixel, "sixel"},
}};

int CeilDiv(int value, int divisor) {
  return (value + divisor - 1) / divisor;
}

}  // namespace

std::string_view ProtocolName(PictureProtocol protocol) {
  for (const ProtocolEntry& entry : kProtocols) {
    if (entry.protocol == protocol) return entry.name;
  }
  return {};
}

ImageLayout FitImage(const TextArea& area) {
  const int rows = area.rows > 0 ? area.rows : kUnknownRows;
  const int row_px = area.rows > 0 ? area.height_px / area.rows : 0;
  const int column_px = area.columns > 0 ? area.width_px / area.columns : 0;
  // Where the cells are known, the picture covers no more than the whole cells: xterm's
  // pixels include its window's border, and a picture over it is cut at the last column.
  int max_width = area.width_px > 0 ? area.width_px : graphics::kWidthPx;
  if (column_px > 0) max_width = column_px * area.columns;
  int max_height = graphics::kHeightPx;
  if (row_px > 0) {
    max_height = row_px * (area.rows - 1);
  } else if (area.height_px > 0) {
    max_height = area.height_px;
  }
  if (area.largest_width_px > 0) max_width = std::min(max_width, area.largest_width_px);
  if (area.largest_height_px > 0) max_height = std::min(max_height, area.largest_height_px);
  // The largest picture of the page's shape that fits: the scale is the same across and
  // down, whole or not.
  ImageLayout layout;
  if (max_width * graphics::kHeightPx <= max_height * graphics::kWidthPx) {
    layout.width_px = max_width;
    layout.height_px = max_width * graphics::kHeightPx / graphics::kWidthPx;
  } else {
    layout.height_px = max_height;
    layout.width_px = max_height * graphics::kWidthPx / graphics::kHeightPx;
  }
  layout.width_px = std::max(1, layout.width_px);
  layout.height_px = std::max(1, layout.height_px);
  layout.rows = row_px > 0 ? CeilDiv(layout.height_px, row_px) : rows - 1;
  layout.rows = std::clamp(layout.rows, 1, std::max(1, rows - 1));
  if (column_px > 0 && row_px > 0) {
    layout.columns = CeilDiv(layout.width_px, column_px);
    layout.cell_width_px = column_px;
    layout.cell_height_px = row_px;
  }
  return layout;
}

namespace {

// The page column (or row) that picture column (or row) at shows, of a picture size wide:
// the one at the picture pixel's centre.
int SourceOf(int at, int size, int page_size) {
  return (2 * at + 1) * page_size / (2 * size);
}

}  // namespace

void ScaleRegion(const graphics::Page& page, const ImageLayout& layout, const PixelRect& rect,
                 std::vector<std::uint8_t>& pixels) {
  const int width = rect.width_px;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rect.height_px));
  std::vector<int> source_x(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    source_x[static_cast<std::size_t>(x)] =
        SourceOf(rect.x_px + x, layout.width_px, graphics::kWidthPx);
  }
  // A picture row that shows the same page row as the one above is a copy of it.
  std::uint8_t* to = pixels.data();
  int previous_y = -1;
  for (int y = 0; y < rect.height_px; ++y, to += width) {
    const int source_y = SourceOf(rect.y_px + y, layout.height_px, graphics::kHeightPx);
    if (source_y == previous_y) {
      std::copy(to - width, to, to);
      continue;
    }
    previous_y = source_y;
    const std::uint8_t* row = page.data() + static_cast<std::size_t>(source_y) * graphics::kWidthPx;
    for (int x = 0; x < width; ++x) to[x] = row[source_x[static_cast<std::size_t>(x)]] & 0x0F;
  }
}

unsigned ChangedEntries(const graphics::Page& page, const graphics::Palette& before,
                        const graphics::Palette& after) {
  unsigned changed = 0;
  for (int i = 0; i < graphics::kColourCount; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    if (graphics::EgaToRgb(before[entry] & 0x3F) != graphics::EgaToRgb(after[entry] & 0x3F)) {
      changed |= 1u << i;
    }
  }
  if (changed == 0) return 0;
  // A new colour for an entry the page does not use changes nothing on screen.
  unsigned used = 0;
  for (const std::uint8_t colour : page) {
    used |= 1u << (colour & 0x0F);
    if ((used & changed) == changed) break;
  }
  return used & changed;
}

std::vector<PixelRect> EntryRegions(const graphics::Page& page, unsigned entries,
                                    const ImageLayout& layout) {
  const int cell_w = layout.cell_width_px, cell_h = layout.cell_height_px;
  if (cell_w <= 0 || cell_h <= 0 || entries == 0) return {};
  const int columns = CeilDiv(layout.width_px, cell_w), rows = CeilDiv(layout.height_px, cell_h);
  // The cells that show a pixel of the entries: a page pixel covers the picture pixels
  // from its scaled left edge to its scaled right one, give or take the one that the
  // nearest-pixel rounding moves.
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(columns) *
                                   static_cast<std::size_t>(rows));
  auto cells = [](int page_at, int size, int page_size, int cell, int count) {
    const int first = std::max(0, page_at * size / page_size - 1);
    const int last = std::min(size - 1, ((page_at + 1) * size + page_size - 1) / page_size);
    return std::pair{first / cell, std::min(count - 1, last / cell)};
  };
  for (int y = 0; y < graphics::kHeightPx; ++y) {
    const std::uint8_t* row = page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx;
    std::pair<int, int> row_cells{-1, -1};
    for (int x = 0; x < graphics::kWidthPx; ++x) {
      if (((entries >> (row[x] & 0x0F)) & 1u) == 0) continue;
      if (row_cells.first < 0) {
        row_cells = cells(y, layout.height_px, graphics::kHeightPx, cell_h, rows);
      }
      const auto [first_column, last_column] =
          cells(x, layout.width_px, graphics::kWidthPx, cell_w, columns);
      for (int r = row_cells.first; r <= row_cells.second; ++r) {
        for (int c = first_column; c <= last_column; ++c) {
          marked[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(c)] = 1;
        }
      }
    }
  }
  // Runs of marked cells in each row (a gap of one cell joined), grown down into the
  // rectangle above them that they touch; then rectangles that overlap or touch merged.
  struct CellRect {
    int column, row, last_column, last_row;
  };
  std::vector<CellRect> found;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = marked.data() + static_cast<std::size_t>(r) * columns;
    for (int c = 0; c < columns;) {
      if (row[c] == 0) {
        ++c;
        continue;
      }
      int last = c;
      while (last + 1 < columns &&
             (row[last + 1] != 0 || (last + 2 < columns && row[last + 2] != 0))) {
        ++last;
      }
      found.push_back({c, r, last, r});
      c = last + 1;
    }
  }
  auto touch = [](const CellRect& a, const CellRect& b) {
    return a.column <= b.last_column + 1 && b.column <= a.last_column + 1 &&
           a.row <= b.last_row + 1 && b.row <= a.last_row + 1;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < found.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < found.size(); ++j) {
        if (!touch(found[i], found[j])) continue;
        found[i] = {std::min(found[i].column, found[j].column),
                    std::min(found[i].row, found[j].row),
                    std::max(found[i].last_column, found[j].last_column),
                    std::max(found[i].last_row, found[j].last_row)};
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  std::vector<PixelRect> rects;
  for (const CellRect& cell : found) {
    const int x = cell.column * cell_w, y = cell.row * cell_h;
    rects.push_back({x, y, std::min(layout.width_px, (cell.last_column + 1) * cell_w) - x,
                     std::min(layout.height_px, (cell.last_row + 1) * cell_h) - y});
  }
  return rects;
}

PixelRect Bounds(const std::vector<PixelRect>& rects) {
  int left = rects.front().x_px, top = rects.front().y_px;
  int right = left + rects.front().width_px, bottom = top + rects.front().height_px;
  for (const PixelRect& rect : rects) {
    left = std::min(left, rect.x_px);
    top = std::min(top, rect.y_px);
    right = std::max(right, rect.x_px + rect.width_px);
    bottom = std::max(bottom, rect.y_px + rect.height_px);
  }
  return {left, top, right - left, bottom - top};
}

void AppendCursorAt(const PixelRect& rect, const ImageLayout& layout, std::string& out) {
  out +=
      "\x1b"
      "8";  // the picture's top left cell
  const int row = layout.cell_height_px > 0 ? rect.y_px / layout.cell_height_px : 0;
  const int column = layout.cell_width_px > 0 ? rect.x_px / layout.cell_width_px : 0;
  // A move by 0 would move by 1.
  if (row > 0) out += "\x1b[" + std::to_string(row) + "B";
  if (column > 0) out += "\x1b[" + std::to_string(column) + "C";
}

bool AppendChangedParts(const graphics::Page& page, const graphics::Palette& shown,
                        const graphics::Palette& wanted, const ImageLayout& layout,
                        std::vector<std::uint8_t>& pixels, std::string& out,
                        const std::function<void(const PixelRect&, unsigned)>& draw) {
  const unsigned entries = ChangedEntries(page, shown, wanted);
  const std::vector<PixelRect> rects = EntryRegions(page, entries, layout);
  if (rects.empty()) return entries == 0;
  for (const PixelRect& rect : rects) {
    AppendCursorAt(rect, layout, out);
    ScaleRegion(page, layout, rect, pixels);
    draw(rect, entries);
  }
  return true;
}

void ScalePage(const graphics::Page& page, const ImageLayout& layout,
               std::vector<std::uint8_t>& pixels) {
  const int width = layout.width_px, height = layout.height_px;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (width == graphics::kWidthPx && height == graphics::kHeightPx) {
    for (std::size_t i = 0; i < page.size(); ++i) pixels[i] = page[i] & 0x0F;
    return;
  }
  const int factor = width / graphics::kWidthPx;
  if (factor > 1 && width == factor * graphics::kWidthPx &&
      height == factor * graphics::kHeightPx) {
    // Every page pixel becomes a square of factor x factor: each row widened once, then
    // copied for the rows below it.
    std::uint8_t* to = pixels.data();
    for (int y = 0; y < graphics::kHeightPx; ++y) {
      const std::uint8_t* from = page.data() + static_cast<std::size_t>(y) * graphics::kWidthPx;
      std::uint8_t* const row = to;
      if (factor == 2) {
        // The common case in two-byte stores, which the compiler can widen further.
        for (int x = 0; x < graphics::kWidthPx; ++x, to += 2) {
          const auto pair = static_cast<std::uint16_t>((from[x] & 0x0F) * 0x0101u);
          std::memcpy(to, &pair, sizeof pair);
        }
      } else {
        for (int x = 0; x < graphics::kWidthPx; ++x) {
          const std::uint8_t colour = from[x] & 0x0F;
          for (int i = 0; i < factor; ++i) *to++ = colour;
        }
      }
      for (int i = 1; i < factor; ++i, to += width) std::copy(row, row + width, to);
    }
    return;
  }
  // Nearest pixel: each picture pixel takes the page pixel at its centre.
  ScaleRegion(page, layout, {0, 0, width, height}, pixels);
}

}  // namespace orvanta::terminal
