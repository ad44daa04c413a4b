// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/sixel_encoder.h"

#include <sixel.h>

#include <algorithm>
#include <stdexcept>

namespace orvanta::terminal {

namespace {

// Rows assumed when the terminal tells nothing (the classic 24-row screen).
constexpr int kUnknownRows = 24;

}  // namespace

ImageLayout FitImage(const TextArea& area) {
  const int rows = area.rows > 0 ? area.rows : kUnknownRows;
  const int row_px = area.rows > 0 ? area.height_px / area.rows : 0;
  const int max_width =
      area.width_px > 0 ? std::min(area.width_px, graphics::kWidthPx) : graphics::kWidthPx;
  int max_height = graphics::kHeightPx;
  if (row_px > 0) {
    max_height = std::min(max_height, area.height_px - row_px);
  } else if (area.height_px > 0) {
    max_height = std::min(max_height, area.height_px);
  }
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
  layout.rows = row_px > 0 ? (layout.height_px + row_px - 1) / row_px : rows - 1;
  layout.rows = std::clamp(layout.rows, 1, std::max(1, rows - 1));
  return layout;
}

SixelEncoder::SixelEncoder() {
  if (sixel_output_new(&output_, &SixelEncoder::Write, this, nullptr) != SIXEL_OK ||
      sixel_dither_new(&dither_, graphics::kColourCount, nullptr) != SIXEL_OK) {
    if (output_ != nullptr) sixel_output_unref(output_);
    throw std::runtime_error("libsixel could not be set up");
  }
  // Seven-bit controls (ESC P ... ESC \): every terminal and every channel takes them.
  sixel_output_set_8bit_availability(output_, 0);
  sixel_output_set_palette_type(output_, SIXEL_PALETTETYPE_RGB);
  sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
}

SixelEncoder::~SixelEncoder() {
  sixel_dither_unref(dither_);
  sixel_output_unref(output_);
}

int SixelEncoder::Write(char* data, int size, void* priv) {
  auto* self = static_cast<SixelEncoder*>(priv);
  self->target_->append(data, static_cast<std::size_t>(size));
  return size;
}

void SixelEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  unsigned char colours[graphics::kColourCount * 3];
  for (int i = 0; i < graphics::kColourCount; ++i) {
    const graphics::Rgb rgb = graphics::EgaToRgb(palette[static_cast<std::size_t>(i)] & 0x3F);
    colours[3 * i] = rgb.r;
    colours[3 * i + 1] = rgb.g;
    colours[3 * i + 2] = rgb.b;
  }
  sixel_dither_set_palette(dither_, colours);

  const int width = layout.width_px, height = layout.height_px;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (width == graphics::kWidthPx && height == graphics::kHeightPx) {
    for (std::size_t i = 0; i < page.size(); ++i) pixels_[i] = page[i] & 0x0F;
  } else {
    // Nearest pixel: each image pixel takes the page pixel at its centre.
    std::vector<int> source_x(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      source_x[static_cast<std::size_t>(x)] = (2 * x + 1) * graphics::kWidthPx / (2 * width);
    }
    std::uint8_t* to = pixels_.data();
    for (int y = 0; y < height; ++y) {
      const int source_y = (2 * y + 1) * graphics::kHeightPx / (2 * height);
      const std::uint8_t* row =
          page.data() + static_cast<std::size_t>(source_y) * graphics::kWidthPx;
      for (const int x : source_x) *to++ = row[x] & 0x0F;
    }
  }
  target_ = &out;
  sixel_encode(pixels_.data(), width, height, 1, dither_, output_);
  target_ = nullptr;
}

}  // namespace orvanta::terminal
