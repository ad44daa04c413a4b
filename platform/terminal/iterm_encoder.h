// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as an iTerm2 inline image: the picture's colour numbers as an indexed
// PNG, padded with transparent pixels to whole cells and sized in cells with the aspect
// ratio free, so that the terminal shows every pixel as one of its own (it scales images
// smoothly, so the picture comes already scaled to its size) in its palette
// entry's colour. A recolouring is a small picture of the same kind over each changed
// part's cells (the terminal replaces what a cell shows; it does not blend). A blink is an
// animated GIF over each blinking part's cells, which the terminal plays by itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace orvanta::terminal {

class ItermEncoder final : public PictureEncoder {
 public:
  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;
  bool EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                      const graphics::Palette& shown, const graphics::Palette& wanted,
                      const ImageLayout& layout, std::string& out) override;
  bool EncodeBlink(const graphics::Page& page, const graphics::Palette& palette,
                   const graphics::Blink& blink, std::size_t first_step, const ImageLayout& layout,
                   std::string& out) override;

 private:
  // The inline image of file's bytes over columns x rows cells.
  void AppendFile(const std::vector<std::uint8_t>& file, int columns, int rows, std::string& out);
  // The inline image of pixels_ (width_px x height_px), padded to whole cells.
  void AppendImage(int width_px, int height_px, const graphics::Palette& palette,
                   const ImageLayout& layout, int compression_level, std::string& out,
                   int colour_count = graphics::kColourCount);
  // Renumbers pixels_ to the colours they use, in the order of their entries, and gives
  // the palette of those entries and their count.
  int CompactColours(const graphics::Palette& palette, graphics::Palette& compact);

  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> png_;
  std::string base64_;
};

}  // namespace orvanta::terminal
