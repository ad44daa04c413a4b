// SPDX-License-Identifier: GPL-2.0-or-later
// Stroked text drawn by the graphics library from its kept character rasters must set the
// very pixels its strokes set when each is drawn as a line: every stroked font and size, on
// the page and clipped at each edge, cut to a width, and again once the rasters are kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"

namespace orvanta::graphics {
namespace {

// The strokes drawn one by one as solid thin lines in copy mode.
class LineCanvas final : public TextCanvas {
 public:
  explicit LineCanvas(Graphics& g) : g_(g) {}
  void Stroke(int x0_px, int y0_px, int x1_px, int y1_px) override {
    g_.Line(x0_px, y0_px, x1_px, y1_px);
  }
  void Dot(int x_px, int y_px) override { g_.PutPixel(x_px, y_px, g_.colour()); }

 private:
  Graphics& g_;
};

// A page with something on it, so that a pixel set wrongly or missed shows.
void Background(Graphics& g) {
  g.SetFillStyle(FillStyle::kSolid, 8);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.Bar(100, 50, 400, 250);
}

std::string AllCharacters() {
  std::string text;
  for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
  return text;
}

struct Placing {
  int x_px, y_px;
  int max_width_px;  // 0: no limit
};

TEST(StrokedTextTest, SetsThePixelsOfItsStrokes) {
  const std::string all = AllCharacters();
  const std::string texts[] = {"MOMENT",          "Orvanta v2.4",     "Wednesday, 31",
                               all.substr(0, 60), all.substr(60, 60), all.substr(120, 70),
                               all.substr(190)};
  const Placing placings[] = {
      {20, 30, 0},  {-17, 100, 0},   {500, 200, 0}, {150, -12, 0},
      {40, 330, 0}, {-900, -900, 0}, {30, 60, 150}, {610, 345, 0},
  };
  const FontId fonts[] = {FontId::kTriplex, FontId::kSmall, FontId::kSansSerif, FontId::kGothic};
  testing::RecordingGraphicsDevice device;
  Graphics fast(device), reference(device);
  for (const FontId font : fonts) {
    for (int size = 1; size <= 10; ++size) {
      const TextStyle style{font, TextDirection::kHorizontal, size};
      fast.SetTextStyle(font, TextDirection::kHorizontal, size);
      for (const Placing& at : placings) {
        for (const std::string& text : texts) {
          SCOPED_TRACE("font " + std::to_string(static_cast<int>(font)) + " size " +
                       std::to_string(size) + " at " + std::to_string(at.x_px) + "," +
                       std::to_string(at.y_px) + " text " + std::to_string(text.size()));
          Background(reference);
          reference.SetColour(14);
          LineCanvas canvas(reference);
          if (at.max_width_px > 0) {
            DrawTextWithin(canvas, style, at.x_px, at.y_px, text, at.max_width_px);
          } else {
            DrawText(canvas, style, at.x_px, at.y_px, text);
          }
          // Twice: the second time from the kept rasters.
          for (int round = 0; round < 2; ++round) {
            Background(fast);
            fast.SetColour(14);
            if (at.max_width_px > 0) {
              fast.DrawTextWithin(at.x_px, at.y_px, text, at.max_width_px);
            } else {
              fast.DrawText(at.x_px, at.y_px, text);
            }
            ASSERT_TRUE(fast.page(0) == reference.page(0)) << "round " << round;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvanta::graphics
