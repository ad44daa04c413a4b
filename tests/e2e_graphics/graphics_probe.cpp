// SPDX-License-Identifier: GPL-2.0-or-later
// Probe for the end-to-end test of the SDL window: starts graphics as the chart program
// does, shows a test pattern, then writes one line per key it reads ("key 97",
// "key 0 72") until the input ends (the window closed), and ends with exit code 0.
// Some keys also act, so that the test can see the window's pacing and waits:
//   c  palette entry 4 turns from red to green or back, and the probe waits for a key;
//   b  a burst of 1000 palette changes that ends where it began: "burst frames N";
//   s  "sleeping", a 4 s wait through the window's clock, then "slept frames N";
//   n  entry 4 turned as by c, then a rising sweep of 0.9 s through a speaker that waits on
//      the window's clock: "sound frames N", the frames shown while it sounded;
//   r  "frames N render_us T": the frames shown so far and their total render time.
#include <chrono>
#include <cstdio>

#include "chart/graphics_startup.h"
#include "platform/core/program_exit.h"
#include "platform/modules/media_devices.h"
#include "platform/sdl/sdl_window.h"

namespace {

using orvanta::graphics::FillStyle;
using orvanta::graphics::FontId;
using orvanta::graphics::Graphics;
using orvanta::graphics::LineStyle;
using orvanta::graphics::TextDirection;

// Sixteen colour bars, a frame, a dotted diagonal, a flood-filled box and some text, on
// page 1 while page 0 is shown; then page 1 is shown.
void DrawTestPattern(Graphics& g) {
  for (int colour = 0; colour < 16; ++colour) {
    g.SetFillStyle(FillStyle::kSolid, colour);
    g.Bar(colour * 40, 0, colour * 40 + 39, 99);
  }
  g.SetColour(15);
  g.SetLineStyle(LineStyle::kSolid, orvanta::graphics::kThickWidth);
  g.Rectangle(1, 1, 638, 348);
  g.SetLineStyle(LineStyle::kDotted, orvanta::graphics::kNormalWidth);
  g.SetColour(12);
  g.Line(0, 349, 639, 100);
  g.SetLineStyle(LineStyle::kSolid, orvanta::graphics::kNormalWidth);
  g.SetColour(9);
  g.Rectangle(200, 150, 440, 250);
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.FloodFill(300, 200, 9);
  g.SetColour(14);
  g.SetTextStyle(FontId::kTriplex, TextDirection::kHorizontal, 4);
  g.DrawText(220, 170, "Orvanta");
  g.SetColour(15);
  g.SetTextStyle(FontId::kDefault, TextDirection::kHorizontal, 1);
  g.DrawText(8, 330, "graphics probe: press a key");
  // One-pixel lines four pixels apart, across (rows 104-144) and down (columns 110-150),
  // for the sharpness of the scaling.
  for (int i = 0; i <= 10; ++i) {
    g.Line(20, 104 + 4 * i, 90, 104 + 4 * i);
    g.Line(110 + 4 * i, 104, 110 + 4 * i, 144);
  }
  g.SetVisualPage(1);
}

void Act(int code, orvanta::sdl::GraphicsWindow& screen, orvanta::sound::Speaker& speaker) {
  const auto frames = [&screen] { return screen.window.frame_stats().frames; };
  switch (code) {
    case 'c':
      screen.graphics.SetPalette(4, screen.graphics.palette()[4] == 4 ? 2 : 4);
      break;
    case 'n': {
      screen.graphics.SetPalette(4, screen.graphics.palette()[4] == 4 ? 2 : 4);
      const auto before = frames();
      for (int freq_hz = 1000; freq_hz < 36'000; ++freq_hz) speaker.Sound(freq_hz);
      speaker.NoSound();
      std::printf("sound frames %lld\n", static_cast<long long>(frames() - before));
      break;
    }
    case 'b': {
      const auto before = frames();
      for (int i = 0; i < 1000; ++i) screen.graphics.SetPalette(5, i % 2 == 0 ? 13 : 5);
      std::printf("burst frames %lld\n", static_cast<long long>(frames() - before));
      break;
    }
    case 's': {
      std::printf("sleeping\n");
      std::fflush(stdout);
      const auto before = frames();
      screen.clock.Sleep(std::chrono::seconds(4));
      std::printf("slept frames %lld\n", static_cast<long long>(frames() - before));
      break;
    }
    case 'r':
      std::printf("frames %lld render_us %lld\n", static_cast<long long>(frames()),
                  static_cast<long long>(screen.window.frame_stats().render_time.count()));
      break;
    default:
      break;
  }
}

}  // namespace

int main() {
  orvanta::sdl::GraphicsWindow screen;
  try {
    orvanta::chart::StartGraphics(screen.graphics);
  } catch (const orvanta::ProgramExit& ending) {
    for (const auto& line : ending.lines()) std::printf("%s\n", line.c_str());
    return ending.exit_code();
  }
  // The window is this probe's own; the sound comes through the media module of the build.
  orvanta::modules::MediaLoader media(ORVANTA_MODULE_DIR);
  const auto speaker = orvanta::modules::MakeSystemSpeaker(screen.clock, media);
  DrawTestPattern(screen.graphics);
  std::printf("ready\n");
  std::fflush(stdout);
  while (!screen.keyboard.AtEndOfInput()) {
    const int code = screen.keyboard.ReadKey();
    if (code == 0) {
      std::printf("key 0 %d\n", screen.keyboard.ReadKey());
    } else {
      std::printf("key %d\n", code);
      Act(code, screen, *speaker);
    }
    std::fflush(stdout);
  }
  std::printf("end of input\n");
  screen.graphics.Close();
  return 0;
}
