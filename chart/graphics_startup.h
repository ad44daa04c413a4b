// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program's graphics start: the linked driver and fonts registered, the
// adapter detected (EGA or VGA only), the 640 x 350 two-page mode, both pages cleared.
#pragma once

#include <array>

#include "platform/graphics/graphics.h"

namespace orvanta::chart {

// What start-up registers and the mode it selects. The program always uses the defaults;
// tests replace a part to reach each failure.
struct GraphicsStartupData {
  const void* driver = graphics::LinkedDriverData();
  // In registration order: Gothic, SansSerif, Small, Triplex.
  std::array<const void*, 4> fonts = {
      graphics::LinkedFontData(graphics::FontId::kGothic),
      graphics::LinkedFontData(graphics::FontId::kSansSerif),
      graphics::LinkedFontData(graphics::FontId::kSmall),
      graphics::LinkedFontData(graphics::FontId::kTriplex),
  };
  int mode = graphics::kMode640x350;
};

// Returns only with graphics ready: page 1 drawing, page 0 shown, both blank. Otherwise
// ends the program with its one-line message and exit code 1: a failed registration or
// mode, or no EGA or VGA adapter found (followed by a line naming the options that work
// without graphics). Graphics are back in text mode before the message is written.
// May block briefly while the display opens.
void StartGraphics(graphics::Graphics& graphics, const GraphicsStartupData& data = {});

}  // namespace orvanta::chart
