// SPDX-License-Identifier: GPL-2.0-or-later
// A graphics page as a picture in one of the terminals' picture protocols. Every encoder
// keeps the page's pixels: the colour of a pixel is its palette entry's colour, never
// dithered, blended or quantised; the picture is the page's 640 x 350 pixels scaled to the
// largest size of the page's shape that the text area holds (nearest pixel: whole or
// fractional, up or down, never cut).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::terminal {

// What a terminal tells about its text area; 0 where it does not tell. The largest
// picture it takes, where it has a limit, is 0 for none.
struct TextArea {
  int width_px = 0;
  int height_px = 0;
  int rows = 0;
  int columns = 0;
  int largest_width_px = 0;
  int largest_height_px = 0;
};

// Where the picture goes: its size, how many text rows (and columns, when the cell size
// is known) it covers, and the cell size it was fitted to (0 when unknown).
struct ImageLayout {
  int width_px = graphics::kWidthPx;
  int height_px = graphics::kHeightPx;
  int rows = 0;
  int columns = 0;
  int cell_width_px = 0;
  int cell_height_px = 0;
  bool operator==(const ImageLayout&) const = default;
};

// The page at the largest size of its shape that fits the text area (and the largest
// picture the terminal takes) with one row to spare below the picture (for the cursor, so
// that showing it never scrolls the terminal). With the row height unknown the picture is
// taken to cover all rows but that one; with the text area's pixels unknown it is the
// page's own size.
ImageLayout FitImage(const TextArea& area);

// The picture's colour numbers, row by row, at the layout's size.
void ScalePage(const graphics::Page& page, const ImageLayout& layout,
               std::vector<std::uint8_t>& pixels);

// A rectangle of the picture in its pixels.
struct PixelRect {
  int x_px = 0, y_px = 0, width_px = 0, height_px = 0;
  bool operator==(const PixelRect&) const = default;
};

// The colour numbers of the picture's pixels inside rect, row by row, as ScalePage gives
// them.
void ScaleRegion(const graphics::Page& page, const ImageLayout& layout, const PixelRect& rect,
                 std::vector<std::uint8_t>& pixels);

// The palette entries (bit i for entry i) that page uses and whose colour differs between
// the two palettes.
unsigned ChangedEntries(const graphics::Page& page, const graphics::Palette& before,
                        const graphics::Palette& after);

// Rectangles of whole cells (clipped at the picture's edges) that together hold every
// picture pixel showing a page pixel of entries, few and small; none when the layout's
// cell size is unknown or no pixel has such an entry.
std::vector<PixelRect> EntryRegions(const graphics::Page& page, unsigned entries,
                                    const ImageLayout& layout);

// The bounding rectangle of rects (which must not be empty).
PixelRect Bounds(const std::vector<PixelRect>& rects);

// Appends the bytes that put the cursor at the top left cell of rect, counted from the
// picture's top left cell, which is where the cursor was saved.
void AppendCursorAt(const PixelRect& rect, const ImageLayout& layout, std::string& out);

// For each part of the picture whose colours change from shown to wanted (EntryRegions of
// the changed entries): the cursor put at its cell in out, its colour numbers in pixels,
// then draw(part, entries). False when the parts cannot be placed (the cell size unknown).
bool AppendChangedParts(const graphics::Page& page, const graphics::Palette& shown,
                        const graphics::Palette& wanted, const ImageLayout& layout,
                        std::vector<std::uint8_t>& pixels, std::string& out,
                        const std::function<void(const PixelRect&, unsigned)>& draw);

enum class PictureProtocol { kKitty, kIterm, kSixel };

std::string_view ProtocolName(PictureProtocol protocol);

class PictureEncoder {
 public:
  virtual ~PictureEncoder() = default;
  // Appends the bytes that show page through palette at the cursor, at the size layout
  // gives, to out. The cursor is left where the terminal leaves it. Does not block.
  virtual void Encode(const graphics::Page& page, const graphics::Palette& palette,
                      const ImageLayout& layout, std::string& out) = 0;
  // Appends the bytes that bring the picture on the screen, a whole picture of page
  // through base with recolourings drawn over it up to shown, to page through wanted: only
  // the cells of the entries whose colour changes, each part drawn at its cell counted
  // from the saved cursor (the picture's top left). False, with nothing appended, when the
  // protocol cannot place a part there (the cell size unknown): the whole picture must go.
  virtual bool EncodeRecolour(const graphics::Page& page, const graphics::Palette& base,
                              const graphics::Palette& shown, const graphics::Palette& wanted,
                              const ImageLayout& layout, std::string& out) = 0;
  // Appends the bytes that show, over the picture of page through palette as it stands,
  // each part in blink's entry (whole cells, drawn at their cells counted from the saved
  // cursor) as a picture that steps through blink's colours by itself from first_step on,
  // so that nothing more need be sent while the blink goes on. False, with nothing
  // appended, where the protocol has no such pictures or the parts cannot be placed.
  virtual bool EncodeBlink(const graphics::Page& /*page*/, const graphics::Palette& /*palette*/,
                           const graphics::Blink& /*blink*/, std::size_t /*first_step*/,
                           const ImageLayout& /*layout*/, std::string& /*out*/) {
    return false;
  }
  // Bytes that take the picture away again where clearing the text does not (or none).
  virtual std::string RemoveSequence() const { return {}; }
};

// The encoder of protocol.
std::unique_ptr<PictureEncoder> MakePictureEncoder(PictureProtocol protocol);

}  // namespace orvanta::terminal
