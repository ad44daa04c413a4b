// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a sixel image: the page's colour numbers are the image's colour
// registers, each set to its palette entry's colour, so nothing is dithered or quantised.
// A recolouring is one sixel image over the changed parts, at the first one's cell, that
// sets only the pixels of the changed entries and leaves the rest as it is. Our own
// encoder: libsixel's, made for images of any colours, took twice as long for the page
// at twice its size (over the 3 ms of a resize) and cannot leave pixels as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace orvanta::terminal {

class SixelEncoder final : public PictureEncoder {
 public:
  // Appends the sixel image (the whole DCS string) of page through palette at the size
  // layout gives to out. Does not block.
  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;
  bool EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                      const graphics::Palette& shown, const graphics::Palette& wanted,
                      const ImageLayout& layout, std::string& out) override;

 private:
  // The sixel bands of the pixels_ of entries, width x height of them (the pixels of
  // other entries are left out).
  void AppendBands(unsigned entries, int width, int height, std::string& out);
  // The segments of entry's line of sixels in the band.
  void AddSegments(int entry, std::size_t row_length);

  struct Segment {
    std::size_t start, end;  // columns, end past the last
    int entry;
    bool written;
  };

  std::vector<std::uint8_t> pixels_;  // the image's colour numbers, row by row
  std::vector<std::uint8_t> sixels_;  // a band's sixel line of each colour
  std::vector<Segment> segments_;     // a band's
};

}  // namespace orvanta::terminal
