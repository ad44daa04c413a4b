// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a kitty graphics picture: the page's RGB pixels, zlib-compressed and
// base64-encoded in chunks, shown at the cursor at their own size without moving it. Every
// picture has the same image number, so each new one replaces the one before in the
// terminal's memory and on the screen.
//
// Written here rather than through libchafa: libchafa 1.12 ends each chunk of its kitty
// output with a wrongly encoded last byte (the alpha of every 128th pixel comes out 0xF3),
// which shows as darker dots; the page's colours must come out exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace orvanta::terminal {

class KittyEncoder final : public PictureEncoder {
 public:
  static constexpr int kImageNumber = 1;

  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;
  // Deletes the picture and frees its memory in the terminal.
  std::string RemoveSequence() const override;

 private:
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> compressed_;
  std::string base64_;
};

}  // namespace orvanta::terminal
