// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/fonts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/graphics/font_data.h"

namespace orvanta::graphics {
namespace {

using font_data::Glyph;
using font_data::Point;
using font_data::StrokedFont;

constexpr int kMinSize = 1;
constexpr int kMaxSize = 10;
constexpr int kBitmapCellPx = 8;

struct Ratio {
  int num;
  int den;
};
// Size n multiplies the size-4 scale by kSizeRatios[n - 1], unless the size has a scale of
// its own (kSizeScales).
constexpr std::array<Ratio, kMaxSize> kSizeRatios = {
    {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}}};

// Size-4 scales in pixels per 1000 font units (a capital is 21 units from its top to the
// baseline, the whole cell 33: 5 units above the capitals, 7 below the baseline for the
// descenders). Chosen so that the chart and title texts fit their places:
// - Small 4 is 0.23 across by 0.31 down. A name of 25 capitals ("MAXIMILIAN WOLFGANG
//   MOORE", 111 pixels; the widest mixes, such as "GWENDOLYN MARGARET HOWARD", 118) fits the
//   companion row's room of about 118 pixels between the key box and the row's right end,
//   and M and W keep 6 pixels, so they do not read as N and V. A capital stands two rows
//   below the text's top, so "PU", "PD" and "Home" at the key box's top row stand inside
//   their boxes, and a name's descenders and shadow stay above the line 11 or 12 pixels
//   below it.
// - Triplex: 7 is 1.86 by 2.0, so "MOMENT" at x 190 is centred on 319 and the wait
//   notice's lines, 75 pixels apart, keep apart; 1 (0.558 by 0.6) keeps the longest weekday
//   name inside the heading panel, above the date.
// - Gothic: 2 is 0.9 by 0.9, so the title, shadow included, stands between the frame's
//   top lines (y 19, 20) and the panels (y 47).
// - SansSerif is not drawn by the chart; it takes Triplex's scale.
struct BaseScale {
  FontId font;
  const StrokedFont* data;
  int x_per_mille;
  int y_per_mille;
};
constexpr BaseScale kBaseScales[] = {
    {FontId::kTriplex, &font_data::kTriplex, 930, 1000},
    {FontId::kSmall, &font_data::kSmall, 230, 310},
    {FontId::kSansSerif, &font_data::kSansSerif, 930, 1000},
    {FontId::kGothic, &font_data::kGothic, 1350, 1350},
};

// Sizes whose texts need proportions of their own rather than the size-4 scale times the
// size's ratio:
// - Small 5, 0.385 by 0.348: the interpretation lines stand 12 pixels apart, and a line's
//   ink, from the dots of i and j to the descenders, takes rows 1 to 11 of its 12, leaving
//   a clear row between two lines; a capital stands 8 rows. 68 characters of wide prose
//   take up to about 490 of the panel's 518 pixels (the widest stored line 438).
// - Triplex 4, 2.08 by 1.45: the title "Orvanta" at x 180 is 281 pixels wide, centred on
//   the 640-pixel screen, and its ink (y 77 to 108 at y 70) stays above the version at
//   y 110.
struct SizeScale {
  FontId font;
  int size;
  int x_per_mille;
  int y_per_mille;
};
constexpr SizeScale kSizeScales[] = {
    {FontId::kSmall, 5, 385, 348},
    {FontId::kTriplex, 4, 2080, 1450},
};

const BaseScale* FindBase(FontId font) {
  for (const BaseScale& base : kBaseScales) {
    if (base.font == font) return &base;
  }
  return nullptr;
}

int ClampedSize(int size) {
  return std::clamp(size, kMinSize, kMaxSize);
}

// Pixels per font unit in 16.16 fixed point; font units are never negative here, so a
// product rounds to the nearest pixel by adding a half.
struct Scaler {
  std::int32_t x_fx;
  std::int32_t y_fx;
  int X(int units) const { return static_cast<int>((units * x_fx + 0x8000) >> 16); }
  int Y(int units) const { return static_cast<int>((units * y_fx + 0x8000) >> 16); }
};

const SizeScale* FindSizeScale(FontId font, int size) {
  for (const SizeScale& own : kSizeScales) {
    if (own.font == font && own.size == size) return &own;
  }
  return nullptr;
}

Scaler ScalerOf(const BaseScale& base, int size) {
  size = ClampedSize(size);
  Ratio r = kSizeRatios[static_cast<std::size_t>(size - 1)];
  int x_per_mille = base.x_per_mille, y_per_mille = base.y_per_mille;
  if (const SizeScale* own = FindSizeScale(base.font, size)) {
    r = {1, 1};
    x_per_mille = own->x_per_mille;
    y_per_mille = own->y_per_mille;
  }
  auto fx = [r](int per_mille) {
    return static_cast<std::int32_t>((std::int64_t{per_mille} * r.num * 65536 + 500 * r.den) /
                                     (1000 * std::int64_t{r.den}));
  };
  return {fx(x_per_mille), fx(y_per_mille)};
}

int Advance(const Glyph& glyph, const Scaler& s) {
  return s.X(glyph.right - glyph.left);
}

// Maps a point of the horizontal text's cell (u across, v down) to the page.
struct Placement {
  int x_px;
  int y_px;
  bool vertical;
  int width_px;
  void Map(int u, int v, int& page_x, int& page_y) const {
    if (vertical) {
      page_x = x_px + v;
      page_y = y_px + width_px - 1 - u;
    } else {
      page_x = x_px + u;
      page_y = y_px + v;
    }
  }
};

void DrawStroked(TextCanvas& canvas, const StrokedFont& font, const Scaler& s,
                 const Placement& place, std::string_view text) {
  int pen = 0;
  for (const char ch : text) {
    const Glyph& glyph = font.glyphs[static_cast<unsigned char>(ch)];
    const int advance = Advance(glyph, s);
    const int last = std::max(advance - 1, 0);
    const Point* point = font.points + glyph.first_point;
    const Point* const end = point + glyph.point_count;
    int run = 0, prev_x = 0, prev_y = 0;
    for (; point != end; ++point) {
      if (point->x == font_data::kPenUp) {
        if (run == 1) canvas.Stroke(prev_x, prev_y, prev_x, prev_y);
        run = 0;
        continue;
      }
      // Rounding may carry a stroke at the right bound onto the next character's first
      // column; it is held inside this character's advance.
      const int u = pen + std::min(s.X(point->x - glyph.left), last);
      const int v = s.Y(point->y - font.top);
      int x = 0, y = 0;
      place.Map(u, v, x, y);
      if (run > 0) canvas.Stroke(prev_x, prev_y, x, y);
      prev_x = x;
      prev_y = y;
      ++run;
    }
    if (run == 1) canvas.Stroke(prev_x, prev_y, prev_x, prev_y);
    pen += advance;
  }
}

void DrawBitmap(TextCanvas& canvas, int size, const Placement& place, std::string_view text) {
  int pen = 0;
  for (const char ch : text) {
    const font_data::BitmapGlyph& glyph = font_data::kBitmap8x8[static_cast<unsigned char>(ch)];
    for (int row = 0; row < kBitmapCellPx; ++row) {
      const unsigned bits = glyph[static_cast<std::size_t>(row)];
      if (bits == 0) continue;
      for (int col = 0; col < kBitmapCellPx; ++col) {
        if ((bits & (0x80u >> col)) == 0) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            int x = 0, y = 0;
            place.Map(pen + col * size + dx, row * size + dy, x, y);
            canvas.Dot(x, y);
          }
        }
      }
    }
    pen += kBitmapCellPx * size;
  }
}

}  // namespace

void DrawText(TextCanvas& canvas, const TextStyle& style, int x_px, int y_px,
              std::string_view text) {
  if (text.empty()) return;
  const bool vertical = style.direction == TextDirection::kVertical;
  const Placement place{x_px, y_px, vertical, vertical ? TextWidth(style, text) : 0};
  if (const BaseScale* base = FindBase(style.font)) {
    DrawStroked(canvas, *base->data, ScalerOf(*base, style.size), place, text);
  } else if (style.font == FontId::kDefault) {
    DrawBitmap(canvas, ClampedSize(style.size), place, text);
  }
}

int TextWidth(const TextStyle& style, std::string_view text) {
  if (const BaseScale* base = FindBase(style.font)) {
    const Scaler s = ScalerOf(*base, style.size);
    int width = 0;
    for (const char ch : text)
      width += Advance(base->data->glyphs[static_cast<unsigned char>(ch)], s);
    return width;
  }
  if (style.font == FontId::kDefault) {
    return static_cast<int>(text.size()) * kBitmapCellPx * ClampedSize(style.size);
  }
  return 0;
}

int TextHeight(const TextStyle& style) {
  if (const BaseScale* base = FindBase(style.font)) {
    return ScalerOf(*base, style.size).Y(base->data->bottom - base->data->top) + 1;
  }
  if (style.font == FontId::kDefault) return kBitmapCellPx * ClampedSize(style.size);
  return 0;
}

const void* LinkedFontData(FontId font) {
  if (const BaseScale* base = FindBase(font)) return base->data;
  if (font == FontId::kDefault) return &font_data::kBitmap8x8;
  return nullptr;
}

FontScale ScaleOf(FontId font, int size) {
  const BaseScale* base = FindBase(font);
  if (base == nullptr) return {0, 0};
  size = ClampedSize(size);
  if (const SizeScale* own = FindSizeScale(font, size)) {
    return {own->x_per_mille, own->y_per_mille};
  }
  const Ratio r = kSizeRatios[static_cast<std::size_t>(size - 1)];
  return {(base->x_per_mille * r.num + r.den / 2) / r.den,
          (base->y_per_mille * r.num + r.den / 2) / r.den};
}

}  // namespace orvanta::graphics
