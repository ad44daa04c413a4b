// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/sixel_encoder.h"

#include <sixel.h>

#include <stdexcept>

namespace orvanta::terminal {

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

  ScalePage(page, layout, pixels_);
  target_ = &out;
  sixel_encode(pixels_.data(), layout.width_px, layout.height_px, 1, dither_, output_);
  target_ = nullptr;
}

}  // namespace orvanta::terminal
