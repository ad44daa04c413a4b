// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/graphics/png_output.h"
#include "platform/terminal/base64.h"

namespace orvanta::terminal {

namespace {

// The protocol's largest chunk of base64 data.
constexpr std::size_t kChunkChars = 4096;
// Flat colours compress well at the fastest level already.
constexpr int kCompressionLevel = 1;

std::string Command(const std::string& keys) {
  return "\x1b_G" + keys + "\x1b\\";
}

std::string Deletion(char what, int image) {
  return Command(std::string("a=d,d=") + what + ",q=2,i=" + std::to_string(image));
}

}  // namespace

void KittyEncoder::AppendTransmission(const std::string& keys,
                                      const std::vector<std::uint8_t>& data, bool compress,
                                      std::string& out) {
  if (compress) {
    uLongf compressed_size = compressBound(static_cast<uLong>(data.size()));
    compressed_.resize(compressed_size);
    if (compress2(compressed_.data(), &compressed_size, data.data(),
                  static_cast<uLong>(data.size()), kCompressionLevel) != Z_OK) {
      throw std::runtime_error("zlib could not compress a picture");
    }
    Base64(compressed_.data(), compressed_size, base64_);
  } else {
    Base64(data.data(), data.size(), base64_);
  }
  out += "\x1b_G" + keys;
  for (std::size_t at = 0; at < base64_.size() || at == 0; at += kChunkChars) {
    const bool last = at + kChunkChars >= base64_.size();
    if (at > 0) out += "\x1b_G";
    out += at > 0 ? (last ? "m=0;" : "m=1;") : (last ? ",m=0;" : ",m=1;");
    out.append(base64_, at, kChunkChars);
    out += "\x1b\\";
  }
}

void KittyEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  // The recolourings were of the picture before.
  for (const Overlay& overlay : overlays_) out += Deletion('I', overlay.image);
  overlays_.clear();
  placed_ = 0;

  // The picture as an indexed PNG (f=100): smaller than its RGB, and made in less time
  // than zlib takes over the RGB (a page at twice its size stays within a frame's budget).
  ScalePage(page, layout, pixels_);
  graphics::IndexedPicture picture;
  picture.colours = pixels_.data();
  picture.width_px = layout.width_px;
  picture.height_px = layout.height_px;
  picture.screen_aspect = false;  // the terminal's pixels, not the old screen's
  picture.compression_level = kCompressionLevel;
  std::string error;
  if (!graphics::EncodeIndexedPng(picture, palette, png_, &error)) throw std::runtime_error(error);
  // a=T: transmit and show; C=1: the cursor stays; q=2: no answers.
  AppendTransmission("a=T,f=100,q=2,C=1,i=" + std::to_string(kImageNumber), png_,
                     /*compress=*/false, out);
}

bool KittyEncoder::EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                                  const graphics::Palette&, const graphics::Palette& wanted,
                                  const ImageLayout& layout, std::string& out) {
  // An overlay replaces the one before it, so it holds every entry that differs from the
  // picture under it; the picture's own colours need none.
  const unsigned entries = ChangedEntries(page, base, wanted);
  if (entries == 0) {
    if (placed_ != 0) out += Deletion('i', placed_);
    placed_ = 0;
    return true;
  }
  if (layout.cell_width_px <= 0 || layout.cell_height_px <= 0) return false;
  std::array<graphics::Rgb, graphics::kColourCount> colours{};
  for (int i = 0; i < graphics::kColourCount; ++i) {
    if (((entries >> i) & 1u) != 0) {
      colours[static_cast<std::size_t>(i)] =
          graphics::EgaToRgb(wanted[static_cast<std::size_t>(i)] & 0x3F);
    }
  }
  auto found = std::find_if(overlays_.begin(), overlays_.end(), [&](const Overlay& overlay) {
    return overlay.entries == entries && overlay.colours == colours;
  });
  if (found == overlays_.end()) {
    const std::vector<PixelRect> rects = EntryRegions(page, entries, layout);
    if (rects.empty()) return false;
    // The terminal keeps a few overlays, each sent once while the picture stands; the
    // oldest makes room for a new one.
    int image = kFirstOverlay + static_cast<int>(overlays_.size());
    if (static_cast<int>(overlays_.size()) == kOverlayCount) {
      image = overlays_.front().image;
      out += Deletion('I', image);
      if (placed_ == image) placed_ = 0;
      overlays_.erase(overlays_.begin());
    }
    const PixelRect rect = Bounds(rects);
    ScaleRegion(page, layout, rect, pixels_);
    // RGBA: the entries' pixels in their new colours, every other one transparent.
    rgb_.assign(pixels_.size() * 4, 0);
    std::uint8_t* to = rgb_.data();
    for (const std::uint8_t colour : pixels_) {
      if (((entries >> colour) & 1u) != 0) {
        const graphics::Rgb& rgb = colours[colour];
        to[0] = rgb.r;
        to[1] = rgb.g;
        to[2] = rgb.b;
        to[3] = 0xFF;
      }
      to += 4;
    }
    AppendTransmission("a=t,f=32,o=z,q=2,i=" + std::to_string(image) + ",s=" +
                           std::to_string(rect.width_px) + ",v=" + std::to_string(rect.height_px),
                       rgb_, /*compress=*/true, out);
    overlays_.push_back({entries, colours, image, rect});
    found = overlays_.end() - 1;
  }
  if (placed_ != 0 && placed_ != found->image) out += Deletion('i', placed_);
  AppendCursorAt(found->rect, layout, out);
  // Above the picture (z=1), the cursor left where it is.
  out += Command("a=p,q=2,C=1,z=1,p=1,i=" + std::to_string(found->image));
  placed_ = found->image;
  return true;
}

std::string KittyEncoder::RemoveSequence() const {
  std::string bytes;
  for (int image = kImageNumber; image < kFirstOverlay + kOverlayCount; ++image) {
    bytes += Deletion('I', image);
  }
  return bytes;
}

}  // namespace orvanta::terminal
