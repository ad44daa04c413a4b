// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as an iTerm2 inline image, encoded by libchafa (an uncompressed RGBA
// TIFF): the picture is padded with transparent pixels to whole cells and handed to
// libchafa at exactly the canvas's size, so nothing is scaled and every pixel keeps its
// palette entry's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

typedef struct ChafaTermInfo ChafaTermInfo;

namespace orvanta::terminal {

class ItermEncoder final : public PictureEncoder {
 public:
  ItermEncoder();
  ~ItermEncoder() override;
  ItermEncoder(const ItermEncoder&) = delete;
  ItermEncoder& operator=(const ItermEncoder&) = delete;

  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;

 private:
  ChafaTermInfo* term_info_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace orvanta::terminal
