// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/fonts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "platform/graphics/font_data.h"
#include "platform/graphics/pc_letters.h"
#include "platform/graphics/pixel_font.h"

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

// --- The pixel font of Small 4 and 5.

const font_data::PixelFont* PixelFontOf(const TextStyle& style) {
  if (style.font != FontId::kSmall) return nullptr;
  switch (ClampedSize(style.size)) {
    case 4:
      return &font_data::kSmallPixel4;
    case 5:
      return &font_data::kSmallPixel5;
    default:
      return nullptr;
  }
}

// Bytes outside 32..126: an accented letter draws its base letter, every other byte a blank.
const font_data::PixelGlyph& PixelGlyphOf(const font_data::PixelFont& font, char ch) {
  int code = static_cast<unsigned char>(ch);
  if (code < font_data::kPixelFirstChar || code > font_data::kPixelLastChar) {
    code = pc_letters::BaseLetterOf(code).value_or(' ');
  }
  return font.glyphs[static_cast<std::size_t>(code - font_data::kPixelFirstChar)];
}

int PixelAdvance(const font_data::PixelFont& font, char ch) {
  return PixelGlyphOf(font, ch).width_px + font.gap_px;
}

bool IsBlank(const font_data::PixelFont& font, char ch) {
  return &PixelGlyphOf(font, ch) == &font.glyphs[' ' - font_data::kPixelFirstChar];
}

// A blank keeps at least this advance when a text is narrowed, so words stay apart.
constexpr int kNarrowestBlankPx = 2;

// Whether two neighbours would merge with the gap between them closed: 0 where they touch
// on at most two rows (the open sides of T, L, V, r, j, punctuation...), which reads like
// kerning; 1 where the left one's last column and the right one's first have ink side by
// side or corner to corner on more rows. The round and upright sides touch about alike,
// so gaps of class 1 are closed evenly over the text.
int TouchClassOf(const font_data::PixelFont& font, char left, char right) {
  const font_data::PixelGlyph& a = PixelGlyphOf(font, left);
  const font_data::PixelGlyph& b = PixelGlyphOf(font, right);
  std::uint32_t a_last = 0, b_first = 0;
  for (int row = 0; row < font.height_px; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (((a.rows[r] >> (a.width_px - 1)) & 1u) != 0) a_last |= 1u << row;
    if ((b.rows[r] & 1u) != 0) b_first |= 1u << row;
  }
  constexpr int kSlightTouchRows = 2;
  return std::popcount(a_last & (b_first | (b_first << 1) | (b_first >> 1))) > kSlightTouchRows ? 1
                                                                                                : 0;
}
constexpr int kLastTouchClass = 1;

// How a text is narrowed to fit a width: each blank gives up blank_cut_px, then gaps
// between two letters are closed, those where the letters would hardly touch first: every
// gap whose touch class is below level, and level_closed of the level_count gaps of the
// level's class, spread evenly over the text. Only the first kept characters are drawn. The plain
// text closes nothing (level 0, level_closed 0).
struct Narrowing {
  int blank_cut_px = 0;
  int level = 0;
  int level_closed = 0;
  int level_count = 0;
  std::size_t kept = 0;
};

// Calls each(index, pen) for the kept characters of the text as narrowed, and returns the
// width of what is drawn.
template <typename Each>
int WalkPixelText(const font_data::PixelFont& font, std::string_view text, const Narrowing& n,
                  Each&& each) {
  const bool closes = n.level > 0 || n.level_closed > 0;
  int pen = 0, level_index = 0;
  for (std::size_t i = 0; i < n.kept; ++i) {
    const char ch = text[i];
    each(i, pen);
    int advance = PixelAdvance(font, ch);
    if (IsBlank(font, ch)) {
      advance -= n.blank_cut_px;
    } else if (closes && i + 1 < text.size() && !IsBlank(font, text[i + 1])) {
      const int touch_class = TouchClassOf(font, ch, text[i + 1]);
      bool closed = touch_class < n.level;
      if (touch_class == n.level && n.level_count > 0) {
        // Closed when it carries the running share of the level's closed gaps past a whole
        // one.
        closed = (level_index + 1) * n.level_closed / n.level_count >
                 level_index * n.level_closed / n.level_count;
        ++level_index;
      }
      if (closed) advance -= font.gap_px;
    }
    pen += advance;
  }
  return pen;
}

Narrowing NarrowingFor(const font_data::PixelFont& font, std::string_view text, int max_width_px) {
  Narrowing n{0, 0, 0, 0, text.size()};
  int width = 0;
  for (const char ch : text) width += PixelAdvance(font, ch);
  if (width <= max_width_px) return n;
  int blanks = 0;
  std::array<int, kLastTouchClass + 1> gaps_by_class{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsBlank(font, text[i])) {
      ++blanks;
    } else if (i + 1 < text.size() && !IsBlank(font, text[i + 1])) {
      ++gaps_by_class[static_cast<std::size_t>(TouchClassOf(font, text[i], text[i + 1]))];
    }
  }
  const int blank_room = PixelAdvance(font, ' ') - kNarrowestBlankPx;
  if (blanks > 0 && blank_room > 0) {
    n.blank_cut_px = std::min(blank_room, (width - max_width_px + blanks - 1) / blanks);
    width -= n.blank_cut_px * blanks;
  }
  if (width > max_width_px && font.gap_px > 0) {
    int to_close = (width - max_width_px + font.gap_px - 1) / font.gap_px;
    for (; n.level <= kLastTouchClass && to_close > 0; ++n.level) {
      const int count = gaps_by_class[static_cast<std::size_t>(n.level)];
      const int closed = std::min(count, to_close);
      to_close -= closed;
      width -= closed * font.gap_px;
      if (to_close == 0 && closed < count) {
        n.level_closed = closed;
        n.level_count = count;
        break;
      }
    }
  }
  if (width > max_width_px) {
    // Too wide even so: cut after the last whole character that fits.
    const Narrowing whole = n;
    n.kept = 0;
    bool fits = true;
    WalkPixelText(font, text, whole, [&](std::size_t i, int pen) {
      fits = fits && pen + PixelAdvance(font, text[i]) <= max_width_px;
      if (fits) n.kept = i + 1;
    });
  }
  return n;
}

void DrawPixel(TextCanvas& canvas, const font_data::PixelFont& font, const Placement& place,
               std::string_view text, const Narrowing& narrowing) {
  WalkPixelText(font, text, narrowing, [&](std::size_t i, int pen) {
    const font_data::PixelGlyph& glyph = PixelGlyphOf(font, text[i]);
    if (!place.vertical) {
      canvas.Glyph(place.x_px + pen, place.y_px, glyph.rows.data(), font.height_px);
      return;
    }
    for (int row = 0; row < font.height_px; ++row) {
      const unsigned bits = glyph.rows[static_cast<std::size_t>(row)];
      for (int col = 0; col < glyph.width_px; ++col) {
        if ((bits & (1u << col)) == 0) continue;
        int x = 0, y = 0;
        place.Map(pen + col, row, x, y);
        canvas.Dot(x, y);
      }
    }
  });
}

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

// Bitmap rows turned to have their leftmost dot in bit 0, as TextCanvas::Glyph takes them.
constexpr std::array<std::uint8_t, 256> kLeftmostFirst = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (int i = 0; i < 8; ++i) {
      if (((bits >> i) & 1u) != 0)
        table[bits] = static_cast<std::uint8_t>(table[bits] | (0x80u >> i));
    }
  }
  return table;
}();

void DrawBitmap(TextCanvas& canvas, int size, const Placement& place, std::string_view text) {
  int pen = 0;
  for (const char ch : text) {
    const font_data::BitmapGlyph& glyph = font_data::kBitmap8x8[static_cast<unsigned char>(ch)];
    if (size == 1 && !place.vertical) {
      // The chart's lines at size 1: the character's rows handed over at once.
      std::array<std::uint8_t, kBitmapCellPx> rows{};
      for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = kLeftmostFirst[glyph[row]];
      canvas.Glyph(place.x_px + pen, place.y_px, rows.data(), kBitmapCellPx);
      pen += kBitmapCellPx;
      continue;
    }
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

// The stroked and bitmap fonts are not narrowed: a text too wide is cut after the last
// whole character that fits.
std::string_view KeptWithin(const TextStyle& style, std::string_view text, int max_width_px) {
  if (TextWidth(style, text) <= max_width_px) return text;
  int width = 0;
  std::size_t kept = 0;
  for (; kept < text.size(); ++kept) {
    width += TextWidth(style, text.substr(kept, 1));
    if (width > max_width_px) break;
  }
  return text.substr(0, kept);
}

}  // namespace

void DrawTextWithin(TextCanvas& canvas, const TextStyle& style, int x_px, int y_px,
                    std::string_view text, int max_width_px) {
  if (text.empty()) return;
  const bool vertical = style.direction == TextDirection::kVertical;
  if (const font_data::PixelFont* pixel = PixelFontOf(style)) {
    const Narrowing narrowing = NarrowingFor(*pixel, text, max_width_px);
    const int width = WalkPixelText(*pixel, text, narrowing, [](std::size_t, int) {});
    DrawPixel(canvas, *pixel, {x_px, y_px, vertical, width}, text, narrowing);
    return;
  }
  text = KeptWithin(style, text, max_width_px);
  const Placement place{x_px, y_px, vertical, vertical ? TextWidth(style, text) : 0};
  if (const BaseScale* base = FindBase(style.font)) {
    DrawStroked(canvas, *base->data, ScalerOf(*base, style.size), place, text);
  } else if (style.font == FontId::kDefault) {
    DrawBitmap(canvas, ClampedSize(style.size), place, text);
  }
}

void DrawText(TextCanvas& canvas, const TextStyle& style, int x_px, int y_px,
              std::string_view text) {
  DrawTextWithin(canvas, style, x_px, y_px, text, std::numeric_limits<int>::max());
}

int TextWidth(const TextStyle& style, std::string_view text) {
  if (const font_data::PixelFont* pixel = PixelFontOf(style)) {
    int width = 0;
    for (const char ch : text) width += PixelAdvance(*pixel, ch);
    return width;
  }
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

int TextWidthWithin(const TextStyle& style, std::string_view text, int max_width_px) {
  if (const font_data::PixelFont* pixel = PixelFontOf(style)) {
    return WalkPixelText(*pixel, text, NarrowingFor(*pixel, text, max_width_px),
                         [](std::size_t, int) {});
  }
  return TextWidth(style, KeptWithin(style, text, max_width_px));
}

int TextHeight(const TextStyle& style) {
  if (const font_data::PixelFont* pixel = PixelFontOf(style)) return pixel->height_px;
  if (const BaseScale* base = FindBase(style.font)) {
    return ScalerOf(*base, style.size).Y(base->data->bottom - base->data->top) + 1;
  }
  if (style.font == FontId::kDefault) return kBitmapCellPx * ClampedSize(style.size);
  return 0;
}

bool IsStrokedStyle(const TextStyle& style) {
  return PixelFontOf(style) == nullptr && FindBase(style.font) != nullptr;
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
