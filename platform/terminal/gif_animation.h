// SPDX-License-Identifier: GPL-2.0-or-later
// A part of a picture whose one palette entry steps through colours by itself: an animated
// GIF (giflib) that loops for ever, a frame a step, each frame the whole part with that
// entry's pixels in the step's colour. A terminal that plays such pictures shows a blink
// with nothing more sent.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::terminal {

struct BlinkingPart {
  const std::uint8_t* colours = nullptr;  // the part's palette entries, width x height
  int width_px = 0;
  int height_px = 0;
  // The file's size, at least the part's: the part at its top left, the rest transparent.
  int canvas_width_px = 0;
  int canvas_height_px = 0;
};

// Replaces out with the GIF file of part through palette, entry taking ega_values in turn
// from first_step on, each for step (rounded to the format's hundredths of a second).
// False (out empty) when giflib fails, which only a lack of memory makes it do.
bool EncodeBlinkingPart(const BlinkingPart& part, const graphics::Palette& palette, int entry,
                        std::span<const std::uint8_t> ega_values, std::size_t first_step,
                        std::chrono::milliseconds step, std::vector<std::uint8_t>& out);

}  // namespace orvanta::terminal
