// SPDX-License-Identifier: GPL-2.0-or-later
// The animated title shown before the first chart: the product title, the version and
// the copyright notice above three scrolling wave curves, on two pages that alternate
// every frame so the title and version change colour. It lasts about 300 timer ticks
// (16.5 s) or until a key, which it consumes whole.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/console/keyboard.h"
#include "platform/graphics/graphics.h"
#include "platform/sound/speaker.h"

namespace orvanta::chart {

inline constexpr int kWaveSamples = 640;
inline constexpr int kTitleTicks = 300;
// A tick count this far below the start means the count restarted at midnight.
inline constexpr int kMidnightTicks = 200;

using WaveTable = std::array<std::int16_t, kWaveSamples>;

// The three wave curves as screen rows per sample.
struct TitleWaves {
  std::array<WaveTable, 3> tables;
  // First frame: the tables from the sine; every later frame: one sample further on.
  void Fill();
  void Scroll();
};

// Draws one frame of waves on the drawing page: 320 columns of three curves and the
// dotted base line. Does not block.
void DrawTitleWaves(graphics::Graphics& graphics, const TitleWaves& waves);

// Shows the title until its time is up, midnight passes or a key is read. On return page
// 0 is shown and page 1 is the drawing page. Blocks for up to about 16.5 s.
void ShowTitleScreen(graphics::Graphics& graphics, console::Keyboard& keyboard, clock::Clock& clock,
                     sound::Speaker& speaker);

}  // namespace orvanta::chart
