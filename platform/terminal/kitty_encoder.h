// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a kitty graphics picture: the page's pixels as an indexed PNG,
// base64-encoded in chunks, shown at the cursor at their own size without moving it. Every
// picture has the same image number, so each new one replaces the one before in the
// terminal's memory and on the screen. A recolouring is a second picture placed over it at
// the changed part's cell: the changed entries' pixels in their new colours, the others
// transparent. The terminal keeps those while the picture stands, so a blink that comes
// back to a colour it showed before only places that overlay again.
//
// Written here rather than through libchafa: libchafa 1.12 ends each chunk of its kitty
// output with a wrongly encoded last byte (the alpha of every 128th pixel comes out 0xF3),
// which shows as darker dots; the page's colours must come out exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace orvanta::terminal {

class KittyEncoder final : public PictureEncoder {
 public:
  static constexpr int kImageNumber = 1;
  // The overlays' image numbers: kFirstOverlay and the kOverlayCount - 1 after it.
  static constexpr int kFirstOverlay = 2;
  static constexpr int kOverlayCount = 8;

  // Also deletes the overlays of the picture before.
  void Encode(const graphics::Page& page, const graphics::Palette& palette,
              const ImageLayout& layout, std::string& out) override;
  bool EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                      const graphics::Palette& shown, const graphics::Palette& wanted,
                      const ImageLayout& layout, std::string& out) override;
  // Deletes the picture and its overlays and frees their memory in the terminal.
  std::string RemoveSequence() const override;

 private:
  struct Overlay {
    unsigned entries;
    std::array<graphics::Rgb, graphics::kColourCount> colours;  // of the entries
    int image;
    PixelRect rect;
  };
  // data (zlib-compressed when compress) base64-encoded after keys, in chunks.
  void AppendTransmission(const std::string& keys, const std::vector<std::uint8_t>& data,
                          bool compress, std::string& out);

  std::vector<Overlay> overlays_;  // in the terminal, oldest first
  int placed_ = 0;                 // the overlay shown, or 0
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> compressed_;
  std::vector<std::uint8_t> png_;
  std::string base64_;
};

}  // namespace orvanta::terminal
