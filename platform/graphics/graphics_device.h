// SPDX-License-Identifier: GPL-2.0-or-later
// Where the graphics pages are shown: a window, or a recorder in tests. The
// graphics library hands it the visual page whenever what is on screen changes.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvanta::graphics {

inline constexpr int kWidthPx = 640;
inline constexpr int kHeightPx = 350;
inline constexpr int kPageCount = 2;
inline constexpr int kColourCount = 16;

// One page: a colour number 0-15 per pixel, row by row from the top left.
using Page = std::array<std::uint8_t, kWidthPx * kHeightPx>;
// The EGA colour value (6 bits, rgbRGB) shown for each colour number.
using Palette = std::array<std::uint8_t, kColourCount>;

inline constexpr Palette kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                            56, 57, 58, 59, 60, 61, 62, 63};

inline std::uint8_t PixelOf(const Page& page, int x_px, int y_px) {
  return page[static_cast<std::size_t>(y_px * kWidthPx + x_px)];
}

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The colour of an EGA value: per channel the primary bit (B 0, G 1, R 2) counts two
// thirds and the secondary bit (b 3, g 4, r 5) one third, so each channel is one of
// 0x00, 0x55, 0xAA, 0xFF.
constexpr Rgb EgaToRgb(int ega_value) {
  auto level = [ega_value](int primary_bit, int secondary_bit) {
    const int thirds = 2 * ((ega_value >> primary_bit) & 1) + ((ega_value >> secondary_bit) & 1);
    return static_cast<std::uint8_t>(thirds * 0x55);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// A palette entry that changes colour by itself, as while a key is awaited: ega_values in
// turn, the first from the start, each for step, over and over.
struct Blink {
  int entry = 0;
  std::vector<std::uint8_t> ega_values;
  std::chrono::milliseconds step{0};
  bool operator==(const Blink&) const = default;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  // Whether a display can be opened (autodetection asks this); may block briefly.
  virtual bool DisplayAvailable() = 0;
  // Opens the display for graphics (the window appears); false when it cannot. May block briefly.
  virtual bool Open() = 0;
  // Shows page through palette; only called while open. Does not block.
  virtual void Present(const Page& page, const Palette& palette) = 0;
  // As Present, where page is the page of the last Present as it was then, so that only the
  // palette may differ (a blink): a device may skip looking at the page again.
  virtual void PresentColours(const Page& page, const Palette& palette) { Present(page, palette); }
  // From now on blink's entry changes by itself (nothing: it stands from now on in the
  // colour last presented), and the presents that follow bring its steps: a device that can
  // show the steps by itself may do so and take those presents as shown. Does not block.
  virtual void SetBlink(const std::optional<Blink>& /*blink*/) {}
  // Closes the display (back to text mode); harmless when not open. Does not block.
  virtual void Close() = 0;
};

}  // namespace orvanta::graphics
