// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/sixel_encoder.h"

#include <sixel.h>

#include <stdexcept>

namespace orvanta::terminal {

namespace {

// Sixel colours are percentages of full intensity.
int Percent(std::uint8_t value) {
  return (value * 100 + 127) / 255;
}

// One row of sixel characters: runs of four or more as a repeat introducer.
void AppendRun(char sixel, int count, std::string& out) {
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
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
    // Appended piece by piece: GCC 12 warns (-Wrestrict) of a literal joined to a number's
    // string in a Release build.
    out += '#';
    out += std::to_string(entry);
    out += ";2;";
    out += std::to_string(Percent(rgb.r));
    out += ';';
    out += std::to_string(Percent(rgb.g));
    out += ';';
    out += std::to_string(Percent(rgb.b));
  }
}

// P2 = 1: pixels whose bits are 0 keep their colour (so no size is needed either).
constexpr const char* kOverlayIntroducer = "\x1bP0;1;0q";
constexpr const char* kStringTerminator = "\x1b\\";

}  // namespace

SixelEncoder::SixelEncoder() {
  if (sixel_output_new(&output_, &SixelEncoder::Write, this, nullptr) != SIXEL_OK ||
      sixel_dither_new(&dither_, graphics::kColourCount, nullptr) != SIXEL_OK) {
    if (output_ != nullptr) sixel_output_unref(output_);
    throw std::runtime_error("libsixel could not be set up");
  }
  // Seven-bit controls (ESC P ... ESC \): every terminal and every channel takes them.
  sixel_output_set_8bit_availability(output_, 0);
  sixel_output_set_palette_type(output_, SIXEL_PALETTETYPE_RGB);
  sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
}

SixelEncoder::~SixelEncoder() {
  sixel_dither_unref(dither_);
  sixel_output_unref(output_);
}

int SixelEncoder::Write(char* data, int size, void* priv) {
  auto* self = static_cast<SixelEncoder*>(priv);
  self->target_->append(data, static_cast<std::size_t>(size));
  return size;
}

void SixelEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  unsigned char colours[graphics::kColourCount * 3];
  for (int i = 0; i < graphics::kColourCount; ++i) {
    const graphics::Rgb rgb = graphics::EgaToRgb(palette[static_cast<std::size_t>(i)] & 0x3F);
    colours[3 * i] = rgb.r;
    colours[3 * i + 1] = rgb.g;
    colours[3 * i + 2] = rgb.b;
  }
  sixel_dither_set_palette(dither_, colours);

  ScalePage(page, layout, pixels_);
  target_ = &out;
  sixel_encode(pixels_.data(), layout.width_px, layout.height_px, 1, dither_, output_);
  target_ = nullptr;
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
  AppendPixelsOf(entries, wanted, all.width_px, all.height_px, out);
  return true;
}

// libsixel sets every pixel of its images (P2 = 0, all registers defined); a recolouring
// draws only the pixels of its entries and leaves the others as the terminal shows them.
void SixelEncoder::AppendPixelsOf(unsigned entries, const graphics::Palette& palette, int width,
                                  int height, std::string& out) const {
  out += kOverlayIntroducer;
  AppendRegisters(entries, palette, out);
  std::string band;
  // A selected colour stays selected over the bands below (a definition selects none).
  int selected = -1;
  for (int top = 0; top < height; top += 6) {
    if (top > 0) out += '-';
    bool first = true;
    for (int entry = 0; entry < graphics::kColourCount; ++entry) {
      if (((entries >> entry) & 1u) == 0) continue;
      band.clear();
      int run = 0;
      char previous = 0;
      bool any = false;
      for (int x = 0; x < width; ++x) {
        int bits = 0;
        for (int row = 0; row < 6 && top + row < height; ++row) {
          const std::size_t at =
              static_cast<std::size_t>(top + row) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x);
          if (pixels_[at] == entry) bits |= 1 << row;
        }
        any = any || bits != 0;
        const char sixel = static_cast<char>('?' + bits);
        if (sixel != previous && run > 0) {
          AppendRun(previous, run, band);
          run = 0;
        }
        previous = sixel;
        ++run;
      }
      if (!any) continue;
      if (previous != '?') AppendRun(previous, run, band);  // a blank end is left out
      if (!first) out += '$';
      first = false;
      if (entry != selected) {
        out += '#';
        out += std::to_string(entry);
      }
      selected = entry;
      out += band;
    }
  }
  out += kStringTerminator;
}

}  // namespace orvanta::terminal
