// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a sixel image, encoded by libsixel: the page's colour numbers are
// the image's colour registers, each set to its palette entry's colour, so nothing is
// dithered or quantised. A recolouring is one sixel image over the changed parts, at the
// first one's cell, that sets only the pixels of the changed entries and leaves the rest
// as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

struct sixel_output;
struct sixel_dither;

namespace orvanta::terminal {

class SixelEncoder final : public PictureEncoder {
 public:
  SixelEncoder();
  ~SixelEncoder() override;
  SixelEncoder(const SixelEncoder&) = delete;
  SixelEncoder& operator=(const SixelEncoder&) = delete;

  // Appends the sixel image (the whole DCS string) of page through palette at the size
  // layout gives to out. Does not block.
  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;
  bool EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                      const graphics::Palette& shown, const graphics::Palette& wanted,
                      const ImageLayout& layout, std::string& out) override;

 private:
  static int Write(char* data, int size, void* priv);
  // The pixels_ of entries, width x height of them, as a sixel image that leaves every
  // other pixel as it is.
  void AppendPixelsOf(unsigned entries, const graphics::Palette& palette, int width, int height,
                      std::string& out) const;

  sixel_output* output_ = nullptr;
  sixel_dither* dither_ = nullptr;
  std::string* target_ = nullptr;
  std::vector<std::uint8_t> pixels_;  // the image's colour numbers, row by row
};

}  // namespace orvanta::terminal
