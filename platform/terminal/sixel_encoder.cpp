// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <charconv>

namespace orvanta::terminal {

namespace {

// Sixel colours are percentages of full intensity.
int Percent(std::uint8_t value) {
  return (value * 100 + 127) / 255;
}

void AppendNumber(int value, std::string& out) {
  char digits[12];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// One run of a sixel character: four or more as a repeat introducer.
void AppendRun(char sixel, int count, std::string& out) {
  if (count >= 4) {
    out += '!';
    AppendNumber(count, out);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// The colour register of each of entries, as its colour in palette.
void AppendRegisters(unsigned entries, const graphics::Palette& palette, std::string& out) {
  for (int entry = 0; entry < graphics::kColourCount; ++entry) {
    if (((entries >> entry) & 1u) == 0) continue;
    const graphics::Rgb rgb = graphics::EgaToRgb(palette[static_cast<std::size_t>(entry)] & 0x3F);
    out += '#';
    AppendNumber(entry, out);
    out += ";2;";
    AppendNumber(Percent(rgb.r), out);
    out += ';';
    AppendNumber(Percent(rgb.g), out);
    out += ';';
    AppendNumber(Percent(rgb.b), out);
  }
}

// A page sets every pixel of its image, at the size its raster attributes give (pixels
// of 1:1). A recolouring, P2 = 1, sets only its entries' pixels: the others, whose bits
// are 0, keep their colour (so no size is needed either); its P1 = 9 makes its pixels
// 1:1 too (P1 = 0 would mean 2:1, which foot and Windows Terminal honour).
constexpr const char* kPageIntroducer = "\x1bPq\"1;1;";
constexpr const char* kOverlayIntroducer = "\x1bP9;1;0q";
constexpr const char* kStringTerminator = "\x1b\\";

// The entries that page uses (a few of them may not be in a picture smaller than it).
unsigned EntriesIn(const graphics::Page& page) {
  unsigned entries = 0;
  for (const std::uint8_t colour : page) entries |= 1u << (colour & 0x0F);
  return entries;
}

}  // namespace

void SixelEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  ScalePage(page, layout, pixels_);
  const unsigned entries = EntriesIn(page);
  out += kPageIntroducer;
  AppendNumber(layout.width_px, out);
  out += ';';
  AppendNumber(layout.height_px, out);
  AppendRegisters(entries, palette, out);
  AppendBands(entries, layout.width_px, layout.height_px, out);
  out += kStringTerminator;
}

bool SixelEncoder::EncodeRecolour(const graphics::Page& page, const graphics::Palette&,
                                  const graphics::Palette& shown, const graphics::Palette& wanted,
                                  const ImageLayout& layout, std::string& out) {
  // One image over all the parts: the pixels between them are left as they are, and cost
  // less than another image's introducer, colours and cursor moves.
  const unsigned entries = ChangedEntries(page, shown, wanted);
  const std::vector<PixelRect> rects = EntryRegions(page, entries, layout);
  if (rects.empty()) return entries == 0;
  const PixelRect all = Bounds(rects);
  AppendCursorAt(all, layout, out);
  ScaleRegion(page, layout, all, pixels_);
  out += kOverlayIntroducer;
  AppendRegisters(entries, wanted, out);
  AppendBands(entries, all.width_px, all.height_px, out);
  out += kStringTerminator;
  return true;
}

// Each band of six rows in one pass over its pixels: every pixel sets its row's bit in its
// colour's line of sixels. Each line is cut into segments at long blank gaps, and the
// segments are written from the left, as many of them in one pass over the band as follow
// each other without overlapping: selecting a colour keeps the column, so the blanks before
// a segment of another colour cost only a repeat.
void SixelEncoder::AppendBands(unsigned entries, int width, int height, std::string& out) {
  const auto row_length = static_cast<std::size_t>(width);
  sixels_.assign(graphics::kColourCount * row_length, 0);
  // A selected colour stays selected over the bands below. Each colour is selected before
  // it draws, not taken as selected by its definition: terminals need not read it so.
  int selected = -1;
  for (int top = 0; top < height; top += 6) {
    if (top > 0) out += '-';
    unsigned present = 0;
    const int rows = std::min(6, height - top);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* colours =
          pixels_.data() + static_cast<std::size_t>(top + row) * row_length;
      const auto bit = static_cast<std::uint8_t>(1u << row);
      for (std::size_t x = 0; x < row_length; ++x) {
        sixels_[colours[x] * row_length + x] |= bit;
        present |= 1u << colours[x];
      }
    }
    segments_.clear();
    for (int entry = 0; entry < graphics::kColourCount; ++entry) {
      if (((present >> entry) & 1u) == 0) continue;
      if (((entries >> entry) & 1u) != 0) AddSegments(entry, row_length);
    }
    std::sort(segments_.begin(), segments_.end(),
              [](const Segment& a, const Segment& b) { return a.start < b.start; });
    std::size_t left = segments_.size();
    for (bool first = true; left > 0; first = false) {
      if (!first) out += '$';
      std::size_t x = 0;
      for (Segment& segment : segments_) {
        if (segment.written || segment.start < x) continue;
        if (segment.start > x) AppendRun('?', static_cast<int>(segment.start - x), out);
        if (segment.entry != selected) {
          out += '#';
          AppendNumber(segment.entry, out);
          selected = segment.entry;
        }
        const std::uint8_t* const line =
            sixels_.data() + static_cast<std::size_t>(segment.entry) * row_length;
        for (x = segment.start; x < segment.end;) {
          const std::uint8_t bits = line[x];
          std::size_t run = 1;
          while (x + run < segment.end && line[x + run] == bits) ++run;
          AppendRun(static_cast<char>('?' + bits), static_cast<int>(run), out);
          x += run;
        }
        segment.written = true;
        --left;
      }
    }
    for (int entry = 0; entry < graphics::kColourCount; ++entry) {
      if (((present >> entry) & 1u) == 0) continue;
      std::uint8_t* const line = sixels_.data() + static_cast<std::size_t>(entry) * row_length;
      std::fill(line, line + row_length, std::uint8_t{0});
    }
  }
}

// A gap of more blank columns than this ends a segment: one this short costs no more than
// the repeat that skips it, and a segment of another colour seldom fits in it.
constexpr std::size_t kLongestGap = 8;

void SixelEncoder::AddSegments(int entry, std::size_t row_length) {
  const std::uint8_t* const line = sixels_.data() + static_cast<std::size_t>(entry) * row_length;
  std::size_t x = 0;
  while (true) {
    while (x < row_length && line[x] == 0) ++x;
    if (x == row_length) return;
    const std::size_t start = x;
    std::size_t last = x;
    for (; x < row_length; ++x) {
      if (line[x] != 0) {
        last = x;
      } else if (x - last > kLongestGap) {
        break;
      }
    }
    segments_.push_back({start, last + 1, entry, false});
    x = last + 1;
  }
}

}  // namespace orvanta::terminal
