// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/glyph_rasters.h"

#include <algorithm>

namespace orvanta::graphics {
namespace {

// Cell coordinates stay well inside 16 bits at every size; a pixel is kept as one number
// that sorts by row, then column.
constexpr int kOffset = 1 << 15;

std::uint32_t Key(int x, int y) {
  // Adding kOffset makes negative coordinates sort before positive ones: (-1, 0) gives 0x80007FFF
  // and (0, 0) gives 0x80008000, so neighbours in a row differ by exactly one.
  return (static_cast<std::uint32_t>(y + kOffset) << 16) | static_cast<std::uint32_t>(x + kOffset);
}

class CollectingCanvas final : public TextCanvas {
 public:
  explicit CollectingCanvas(std::vector<std::uint32_t>& pixels) : pixels_(pixels) {}
  void Stroke(int x0_px, int y0_px, int x1_px, int y1_px) override {
    WalkThinLine(x0_px, y0_px, x1_px, y1_px, [this](int x, int y) { Dot(x, y); });
  }
  void Dot(int x_px, int y_px) override { pixels_.push_back(Key(x_px, y_px)); }

 private:
  std::vector<std::uint32_t>& pixels_;
};

}  // namespace

GlyphRasters::GlyphRasters() = default;
GlyphRasters::~GlyphRasters() = default;

const GlyphRaster& GlyphRasters::Of(const TextStyle& style, unsigned char ch) {
  const int font = static_cast<int>(style.font) - static_cast<int>(FontId::kTriplex);
  const int size = std::clamp(style.size, 1, kSizes) - 1;
  // Ten sizes per font lie side by side: the second font at size 3 uses slot 1 * 10 + 2 = 12. The
  // style must be a stroked one for the slot to be in range.
  std::unique_ptr<Table>& table = tables_[static_cast<std::size_t>(font * kSizes + size)];
  if (!table) table = std::make_unique<Table>();
  GlyphRaster& glyph = table->glyphs[ch];
  // Tables are never replaced once made, so the returned reference stays valid as long as this
  // object.
  if (table->made[ch]) return glyph;

  const TextStyle horizontal{style.font, TextDirection::kHorizontal, style.size};
  const char text[1] = {static_cast<char>(ch)};
  scratch_.clear();
  CollectingCanvas canvas(scratch_);
  DrawText(canvas, horizontal, 0, 0, {text, 1});
  std::sort(scratch_.begin(), scratch_.end());
  // Strokes that meet or cross plot a pixel twice, and a repeated key would split a run below.
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
  glyph.advance_px = TextWidth(horizontal, {text, 1});
  glyph.runs.clear();
  for (std::size_t i = 0; i < scratch_.size();) {
    // Columns 3, 4, 5, 9 of one row become the runs 3..5 and 9..9.
    std::size_t j = i + 1;
    while (j < scratch_.size() && scratch_[j] == scratch_[j - 1] + 1) ++j;
    const auto x = [](std::uint32_t key) {
      return static_cast<std::int16_t>(static_cast<int>(key & 0xFFFFu) - kOffset);
    };
    glyph.runs.push_back({static_cast<std::int16_t>(static_cast<int>(scratch_[i] >> 16) - kOffset),
                          x(scratch_[i]), x(scratch_[j - 1])});
    i = j;
  }
  if (!glyph.runs.empty()) {
    // Runs are in row order, so the first and last give the vertical bounds; the columns need the
    // scan.
    glyph.top = glyph.runs.front().dy;
    glyph.bottom = glyph.runs.back().dy;
    glyph.left = glyph.runs.front().x_from;
    glyph.right = glyph.runs.front().x_to;
    for (const GlyphRaster::Run& run : glyph.runs) {
      glyph.left = std::min<int>(glyph.left, run.x_from);
      glyph.right = std::max<int>(glyph.right, run.x_to);
    }
  }
  // Set last, so a character interrupted by an exception is made afresh next time.
  table->made[ch] = true;
  return glyph;
}

}  // namespace orvanta::graphics
