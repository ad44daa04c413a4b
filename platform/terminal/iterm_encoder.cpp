// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/iterm_encoder.h"

#include <array>
#include <stdexcept>

#include "platform/graphics/png_output.h"
#include "platform/terminal/base64.h"
#include "platform/terminal/gif_animation.h"

namespace orvanta::terminal {

namespace {

// The cell assumed when the terminal does not tell its size.
constexpr int kAssumedCellWidthPx = 8;
constexpr int kAssumedCellHeightPx = 16;
// Flat colours compress well at the fastest level already; the small parts of a
// recolouring, sent again at every blink step, get the best.
constexpr int kCompressionLevel = 1;
constexpr int kPartCompressionLevel = 9;

}  // namespace

// Reads pixels_, which the caller must have filled with width_px x height_px colour numbers below
// colour_count, and leaves the PNG in png_.
void ItermEncoder::AppendImage(int width_px, int height_px, const graphics::Palette& palette,
                               const ImageLayout& layout, int compression_level, std::string& out,
                               int colour_count) {
  // Both sizes must be known; if either is missing, both assumed ones are used, never a mix.
  const bool cells_known = layout.cell_width_px > 0 && layout.cell_height_px > 0;
  const int cell_width = cells_known ? layout.cell_width_px : kAssumedCellWidthPx;
  const int cell_height = cells_known ? layout.cell_height_px : kAssumedCellHeightPx;
  // Rounds up to whole cells: 100 pixels over cells 8 wide take 13 columns, a canvas of 104 with 4
  // pixel columns of padding.
  const int columns = (width_px + cell_width - 1) / cell_width;
  const int rows = (height_px + cell_height - 1) / cell_height;

  graphics::IndexedPicture picture;
  picture.colours = pixels_.data();
  picture.width_px = width_px;
  picture.height_px = height_px;
  picture.canvas_width_px = columns * cell_width;
  picture.canvas_height_px = rows * cell_height;
  picture.screen_aspect = false;  // the terminal's pixels, not the old screen's
  picture.compression_level = compression_level;
  picture.colour_count = colour_count;
  std::string error;
  // A failed encoding throws before any of this image's sequence is added to out.
  if (!graphics::EncodeIndexedPng(picture, palette, png_, &error)) throw std::runtime_error(error);
  AppendFile(png_, columns, rows, out);
}

// Serves PNG and GIF files alike, as nothing in the sequence depends on the format.
void ItermEncoder::AppendFile(const std::vector<std::uint8_t>& file, int columns, int rows,
                              std::string& out) {
  Base64(file.data(), file.size(), base64_);
  // The picture covers exactly its cells: no scaling, nothing stretched.
  out += "\x1b]1337;File=inline=1;size=";
  // The size is that of the file itself, not of the longer Base64 text.
  out += std::to_string(file.size());
  out += ";width=";
  // A bare number, without a unit, counts cells.
  out += std::to_string(columns);
  out += ";height=";
  out += std::to_string(rows);
  out += ";preserveAspectRatio=0:";
  out += base64_;
  out += '\a';
}

// Collects the parts in a string of its own, so that a false return leaves out as it was, even
// when a later part fails after earlier ones were encoded.
bool ItermEncoder::EncodeBlink(const graphics::Page& page, const graphics::Palette& palette,
                               const graphics::Blink& blink, std::size_t first_step,
                               const ImageLayout& layout, std::string& out) {
  // No assumed cell size here, unlike in AppendImage: each part is placed over particular cells of
  // the picture, so a wrong guess would put it in the wrong place.
  if (layout.cell_width_px <= 0 || layout.cell_height_px <= 0) return false;
  // The mask has one bit for each palette entry: entry 4 gives 0x10.
  const std::vector<PixelRect> rects = EntryRegions(page, 1u << blink.entry, layout);
  if (rects.empty()) return false;
  std::string parts;
  for (const PixelRect& rect : rects) {
    AppendCursorAt(rect, layout, parts);
    ScaleRegion(page, layout, rect, pixels_);
    const int columns = (rect.width_px + layout.cell_width_px - 1) / layout.cell_width_px;
    const int rows = (rect.height_px + layout.cell_height_px - 1) / layout.cell_height_px;
    // The canvas fills whole cells: a part of 20 x 16 pixels over cells of 8 x 16 takes 3 columns
    // and 1 row, a canvas of 24 x 16.
    const BlinkingPart part{pixels_.data(), rect.width_px, rect.height_px,
                            columns * layout.cell_width_px, rows * layout.cell_height_px};
    // png_ serves as the file buffer here too and holds the part's GIF until AppendFile has
    // encoded it.
    if (!EncodeBlinkingPart(part, palette, blink.entry, blink.ega_values, first_step, blink.step,
                            png_)) {
      return false;
    }
    AppendFile(png_, columns, rows, parts);
  }
  out += parts;
  return true;
}

void ItermEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  // The scaled page must be in pixels_ before AppendImage, which takes its pixels from there.
  ScalePage(page, layout, pixels_);
  AppendImage(layout.width_px, layout.height_px, palette, layout, kCompressionLevel, out);
}

// Works in two passes, since an entry's new number depends on how many lower entries are used
// anywhere in the part. Pixels of entries 0, 7 and 12 become 0, 1 and 2, compact gets those three
// colours in its first places, and the count is 3. The places after them are left as they were.
int ItermEncoder::CompactColours(const graphics::Palette& palette, graphics::Palette& compact) {
  std::array<bool, graphics::kColourCount> used{};
  for (const std::uint8_t colour : pixels_) used[colour & 0x0F] = true;
  std::array<std::uint8_t, graphics::kColourCount> number{};
  int count = 0;
  for (std::size_t entry = 0; entry < used.size(); ++entry) {
    if (!used[entry]) continue;
    number[entry] = static_cast<std::uint8_t>(count);
    compact[static_cast<std::size_t>(count++)] = palette[entry];
  }
  // Rewrites the pixels in place; from here on they fit compact and no longer the page's palette.
  for (std::uint8_t& colour : pixels_) colour = number[colour & 0x0F];
  return count;
}

bool ItermEncoder::EncodeRecolour(const graphics::Page& page, const graphics::Palette&,
                                  const graphics::Palette& shown, const graphics::Palette& wanted,
                                  const ImageLayout& layout, std::string& out) {
  // The same pixels_ is passed as the buffer for a part's pixels and read by the function below,
  // which needs the current part in it at each call.
  return AppendChangedParts(page, shown, wanted, layout, pixels_, out,
                            [&](const PixelRect& rect, unsigned) {
                              // A part shows a few colours: fewer bits a pixel and a shorter
                              // palette.
                              graphics::Palette compact{};
                              // Must come before AppendImage, as it renumbers the pixels that are
                              // encoded there. The colours come from wanted, the palette that the
                              // part is to show.
                              const int count = CompactColours(wanted, compact);
                              AppendImage(rect.width_px, rect.height_px, compact, layout,
                                          kPartCompressionLevel, out, count);
                            });
}

}  // namespace orvanta::terminal
