// SPDX-License-Identifier: GPL-2.0-or-later
// The text fonts of the graphics library: the 8 x 8 bitmap font and four stroked fonts,
// all compiled into the program (no font file is ever read).
//
// - kDefault: 8 x 8 dots for all 256 PC characters; size n draws each dot as n x n pixels,
//   so a character is 8n x 8n pixels.
// - kTriplex, kSmall, kSansSerif, kGothic: stroked fonts from the Hershey data (triplex
//   roman, simplex roman, sans serif and gothic English). Each font has its own scale at
//   size 4, in pixels per font unit across and down; the other sizes multiply it by
//   3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3, 4 for sizes 1 to 10. Two sizes have proportions
//   of their own, set by the places the chart and title screens give them: Small 5, whose
//   lines stand 12 pixels apart (a line's ink, descenders included, takes 11 of its 12
//   rows), and Triplex 4, the title, wider than its ratio would make it. So a size's
//   widths and heights need not grow with the size. See FontScale.
//
// Placement (the default left/top justification): the text's cell, TextWidth across and
// TextHeight down, has its top-left corner at the given point. A stroked font's cell runs
// from one unit above the font's highest point to its lowest, so ascenders and descenders
// stay inside it.
// Each character advances by its own width in whole pixels, so the width of a text is the
// sum of its characters' widths. A character's strokes stay inside its own advance.
// Vertical text is the horizontal text turned 90 degrees counter-clockwise: it runs upward,
// the glyph tops facing left, and its cell is TextHeight across and TextWidth down with its
// top-left corner at the point (the first character at the bottom).
//
// Small 4 and 5 are a pixel font instead (pixel_font.h): the rows of their stroked
// counterparts, each character a picture of its own that advances by its width and a
// one-pixel gap; text is handed to the canvas a glyph at a time.
//
// Bytes outside 32..126 in a stroked font or the pixel font: the accented PC letters draw
// their base letter; every other byte draws nothing and advances as a blank. Sizes outside
// 1..10 are clamped.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvanta::graphics {

enum class FontId : int { kDefault = 0, kTriplex = 1, kSmall = 2, kSansSerif = 3, kGothic = 4 };
enum class TextDirection : int { kHorizontal = 0, kVertical = 1 };

struct TextStyle {
  FontId font = FontId::kDefault;
  TextDirection direction = TextDirection::kHorizontal;
  int size = 1;
};

// Where text goes: the fonts hand over strokes and dots in page pixels.
class TextCanvas {
 public:
  virtual ~TextCanvas() = default;
  // Draws a stroked font's line from (x0, y0) to (x1, y1), both ends included.
  virtual void Stroke(int x0_px, int y0_px, int x1_px, int y1_px) = 0;
  // Sets one pixel of a bitmap font's dot.
  virtual void Dot(int x_px, int y_px) = 0;
  // Sets the pixels of a pixel font's glyph, rows[r] being row y_px + r: the pixel x_px + i
  // where bit i of the row is set.
  virtual void Glyph(int x_px, int y_px, const std::uint8_t* rows, int row_count) {
    for (int r = 0; r < row_count; ++r) {
      for (int i = 0; i < 8; ++i) {
        if (((rows[r] >> i) & 1u) != 0) Dot(x_px + i, y_px + r);
      }
    }
  }
};

// Draws text with its cell's top-left corner at (x_px, y_px). Does not allocate.
void DrawText(TextCanvas& canvas, const TextStyle& style, int x_px, int y_px,
              std::string_view text);
// The text's extent along its direction in pixels (0 for an empty text).
int TextWidth(const TextStyle& style, std::string_view text);
// Draws text no wider than max_width_px. A pixel font narrows a text that is wider: its
// blanks first (down to 2 pixels), then the gaps between two letters, first those beside an
// open side (T, L, r...), then the others evenly over the text; the other fonts are not
// narrowed. What is still too wide is cut after the last whole character that fits. Does
// not allocate.
void DrawTextWithin(TextCanvas& canvas, const TextStyle& style, int x_px, int y_px,
                    std::string_view text, int max_width_px);
// The width of the text as DrawTextWithin draws it.
int TextWidthWithin(const TextStyle& style, std::string_view text, int max_width_px);
// The text cell's extent across its direction in pixels.
int TextHeight(const TextStyle& style);

// Whether the style's text is drawn as strokes (a stroked font other than the pixel font's
// sizes), that is, only through TextCanvas::Stroke.
bool IsStrokedStyle(const TextStyle& style);

// The linked font data, for registration: a distinct non-null address per font; nullptr
// for a number that is no font.
const void* LinkedFontData(FontId font);

// A font's scale at a size: pixels per 1000 font units across (x) and down (y).
struct FontScale {
  int x_per_mille;
  int y_per_mille;
};
// The scale of a stroked font at a size (clamped to 1..10); {0, 0} for the bitmap font.
FontScale ScaleOf(FontId font, int size);

}  // namespace orvanta::graphics
