// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/kitty_encoder.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

#include "platform/terminal/base64.h"

namespace orvanta::terminal {

namespace {

// The protocol's largest chunk of base64 data.
constexpr std::size_t kChunkChars = 4096;
// Flat colours compress well at the fastest level already.
constexpr int kCompressionLevel = 1;

}  // namespace

void KittyEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  std::array<graphics::Rgb, graphics::kColourCount> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = graphics::EgaToRgb(palette[i] & 0x3F);
  ScalePage(page, layout, pixels_);
  rgb_.resize(pixels_.size() * 3);
  std::uint8_t* to = rgb_.data();
  for (const std::uint8_t colour : pixels_) {
    const graphics::Rgb& rgb = colours[colour];
    *to++ = rgb.r;
    *to++ = rgb.g;
    *to++ = rgb.b;
  }
  uLongf compressed_size = compressBound(static_cast<uLong>(rgb_.size()));
  compressed_.resize(compressed_size);
  if (compress2(compressed_.data(), &compressed_size, rgb_.data(), static_cast<uLong>(rgb_.size()),
                kCompressionLevel) != Z_OK) {
    throw std::runtime_error("zlib could not compress a picture");
  }
  Base64(compressed_.data(), compressed_size, base64_);

  // a=T: transmit and show; f=24: RGB; o=z: zlib; C=1: the cursor stays; q=2: no answers.
  out += "\x1b_Ga=T,f=24,o=z,q=2,C=1,i=" + std::to_string(kImageNumber) +
         ",s=" + std::to_string(layout.width_px) + ",v=" + std::to_string(layout.height_px);
  for (std::size_t at = 0; at < base64_.size() || at == 0; at += kChunkChars) {
    const bool last = at + kChunkChars >= base64_.size();
    if (at > 0) out += "\x1b_G";
    out += at > 0 ? (last ? "m=0;" : "m=1;") : (last ? ",m=0;" : ",m=1;");
    out.append(base64_, at, kChunkChars);
    out += "\x1b\\";
  }
}

std::string KittyEncoder::RemoveSequence() const {
  return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(kImageNumber) + "\x1b\\";
}

}  // namespace orvanta::terminal
