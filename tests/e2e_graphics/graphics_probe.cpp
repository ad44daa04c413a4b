// Probe for the end-to-end test of the SDL window: starts graphics as the chart program
// does, shows a test pattern, then writes one line per key it reads ("key 97",
// "key 0 72") until the input ends (the window closed), and ends with exit code 0.
#include <cstdio>

#include "chart/graphics_startup.h"
#include "platform/core/program_exit.h"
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
  g.SetVisualPage(1);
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
  DrawTestPattern(screen.graphics);
  std::printf("ready\n");
  std::fflush(stdout);
  while (!screen.keyboard.AtEndOfInput()) {
    const int code = screen.keyboard.ReadKey();
    if (code == 0) {
      std::printf("key 0 %d\n", screen.keyboard.ReadKey());
    } else {
      std::printf("key %d\n", code);
    }
    std::fflush(stdout);
  }
  std::printf("end of input\n");
  screen.graphics.Close();
  return 0;
}
