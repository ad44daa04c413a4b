// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/title_screen.h"

#include <chrono>
#include <cmath>
#include <string_view>

#include "chart/chart_screen.h"
#include "chart/sound_cues.h"

namespace orvanta::chart {

namespace {

using graphics::FillStyle;
using graphics::FontId;
using graphics::LineStyle;
using graphics::TextDirection;

constexpr std::string_view kTitle = "Orvanta";
constexpr std::string_view kVersion = "v2.5";

struct WaveShape {
  double radians_per_sample;
  int period_back;      // the entry one whole number of periods back from the last
  double sample_scale;  // which sample a column shows: column x takes sample scale * x
  int colour;
};
constexpr std::array<WaveShape, 3> kWaveShapes = {{
    {0.041, 26, 1.0, 11},
    {0.038, 308, 0.8, 9},
    {0.034, 454, 0.7, 10},
}};
constexpr int kBaselinePx = 280;
constexpr int kAmplitudePx = 55;
constexpr int kBaselineColour = 12;
constexpr int kBandTopPx = 175;
constexpr int kBandBottomPx = 339;
// How often the frame's wait reads the tick count (a tick is 55 ms).
constexpr std::chrono::milliseconds kTickPoll{5};

// The title, version and notice on the drawing page, in the page's two colours.
void DrawTitleTexts(graphics::Graphics& g, int title_colour, int version_colour) {
  g.SetTextStyle(FontId::kTriplex, TextDirection::kHorizontal, 4);
  g.SetColour(title_colour);
  g.DrawText(180, 70, kTitle);
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 5);
  g.SetColour(version_colour);
  g.DrawText(293, 110, kVersion);
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 4);
  g.SetColour(9);
  g.DrawText(215, 132, kCopyrightNotice);
}

}  // namespace

void TitleWaves::Fill() {
  for (std::size_t t = 0; t < tables.size(); ++t) {
    for (int i = 0; i < kWaveSamples; ++i) {
      const double row =
          kBaselinePx + kAmplitudePx * std::sin(kWaveShapes[t].radians_per_sample * -i);
      tables[t][static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(row));
    }
  }
}

void TitleWaves::Scroll() {
  for (std::size_t t = 0; t < tables.size(); ++t) {
    WaveTable& table = tables[t];
    for (std::size_t i = 0; i + 1 < table.size(); ++i) table[i] = table[i + 1];
    table[kWaveSamples - 1] = table[static_cast<std::size_t>(kWaveShapes[t].period_back)];
  }
}

void DrawTitleWaves(graphics::Graphics& g, const TitleWaves& waves) {
  for (int x = 0; x < kWaveSamples; x += 2) {
    for (std::size_t t = 0; t < waves.tables.size(); ++t) {
      const auto sample = static_cast<std::size_t>(std::lround(kWaveShapes[t].sample_scale * x));
      g.PutPixel(x, waves.tables[t][sample], kWaveShapes[t].colour);
    }
  }
  g.SetColour(kBaselineColour);
  g.Line(0, kBaselinePx, kWaveSamples - 1, kBaselinePx);
}

void ShowTitleScreen(graphics::Graphics& g, console::Keyboard& keyboard, clock::Clock& clock,
                     sound::Speaker& speaker) {
  g.SetActivePage(1);
  g.SetVisualPage(0);
  g.SetBackground(0);
  g.SetLineStyle(LineStyle::kDotted, graphics::kNormalWidth);
  g.SetFillStyle(FillStyle::kSolid, 0);
  DrawTitleTexts(g, 3, 9);
  g.SetVisualPage(1);
  g.SetActivePage(0);
  DrawTitleTexts(g, 9, 3);
  g.SetVisualPage(0);
  g.SetActivePage(1);
  const std::int32_t start_tick = clock.Ticks();
  HomeSweep(speaker);

  TitleWaves waves;
  int shown = 1, drawing = 0;
  bool first_frame = true;
  for (;;) {
    const std::int32_t frame_tick = clock.Ticks();
    std::swap(shown, drawing);
    if (first_frame) {
      waves.Fill();
    } else {
      waves.Scroll();
    }
    DrawTitleWaves(g, waves);

    const std::int32_t now = clock.Ticks();
    const bool key = keyboard.KeyPressed();
    if (key) {
      if (keyboard.ReadKey() == 0) keyboard.ReadKey();
    }
    if (key || now > start_tick + kTitleTicks || now < start_tick - kMidnightTicks) {
      g.SetVisualPage(0);
      g.SetActivePage(1);
      return;
    }

    g.SetFillStyle(FillStyle::kEmpty, 0);
    g.SetVisualPage(shown);
    if (first_frame) {
      ClosingSound(speaker);
      first_frame = false;
    }
    // Wait for the second tick after the frame began; a count that went back restarted
    // at midnight and ends the wait, so the title ends at the next frame. A key ends the
    // wait too, and the next frame's look at the keys ends the title.
    for (;;) {
      const std::int32_t tick = clock.Ticks();
      if (tick > frame_tick + 1 || tick < frame_tick) break;
      if (keyboard.KeyPressedWithin(clock, kTickPoll)) break;
    }
    g.SetActivePage(drawing);
    g.Bar(0, kBandTopPx, kWaveSamples - 1, kBandBottomPx);
  }
}

}  // namespace orvanta::chart
