// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/picture_encoder.h"

#include <algorithm>
#include <array>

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
  const int max_width = area.width_px > 0 ? area.width_px : graphics::kWidthPx;
  int max_height = graphics::kHeightPx;
  if (row_px > 0) {
    max_height = area.height_px - row_px;
  } else if (area.height_px > 0) {
    max_height = area.height_px;
  }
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
      for (int x = 0; x < graphics::kWidthPx; ++x) {
        const std::uint8_t colour = from[x] & 0x0F;
        for (int i = 0; i < factor; ++i) *to++ = colour;
      }
      for (int i = 1; i < factor; ++i, to += width) std::copy(row, row + width, to);
    }
    return;
  }
  // Nearest pixel: each picture pixel takes the page pixel at its centre. A picture row
  // that takes the same page row as the one above is a copy of it.
  std::vector<int> source_x(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    source_x[static_cast<std::size_t>(x)] = (2 * x + 1) * graphics::kWidthPx / (2 * width);
  }
  std::uint8_t* to = pixels.data();
  int previous_y = -1;
  for (int y = 0; y < height; ++y, to += width) {
    const int source_y = (2 * y + 1) * graphics::kHeightPx / (2 * height);
    if (source_y == previous_y) {
      std::copy(to - width, to, to);
      continue;
    }
    previous_y = source_y;
    const std::uint8_t* row = page.data() + static_cast<std::size_t>(source_y) * graphics::kWidthPx;
    for (int x = 0; x < width; ++x) to[x] = row[source_x[static_cast<std::size_t>(x)]] & 0x0F;
  }
}

}  // namespace orvanta::terminal
