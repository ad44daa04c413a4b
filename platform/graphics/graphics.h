// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics library: one 640 x 350 mode with 16 colours and two pages, a separate
// active (drawing) page and visual (shown) page, and a 16-entry palette of EGA values.
//
// Conventions, chosen to match the old library:
// - Coordinates are pixels, x to the right, y downwards, (0, 0) top left. Everything is
//   clipped at the page edge; nothing outside it is drawn and nothing fails.
// - Colour numbers are taken modulo 16.
// - A line covers both end points. A thick line (width 3) is three parallel lines, offset
//   by one pixel on either side across its main axis: a line more horizontal than
//   vertical grows up and down, a steeper one left and right.
// - The dotted style repeats the 16-bit pattern 0xCCCC along the line, highest bit first,
//   from the line's first point: two pixels on, two off. Every line starts the pattern
//   afresh.
// - A rectangle is its four sides drawn as lines in the current style, top, right, bottom,
//   left. With width 3 the sides overlap at the inner corners and leave the single outer
//   corner pixel out; in xor mode the corner pixels, drawn twice, come back.
// - A bar fills left..right by top..bottom inclusive, in the fill colour (fill style solid)
//   or the background colour (fill style empty), and draws no outline.
// - Write mode (copy or xor) applies to lines and rectangles. Pixels, bars, flood fills,
//   clearing and text always replace what was there; text is drawn in the drawing colour
//   with solid lines of width 1, whatever the line style.
// - A flood fill paints the 4-connected area of pixels that are not the border colour
//   around the seed, whatever colours they hold now; a seed on the border colour or off
//   the page paints nothing. It works from a heap stack of spans, never by recursion.
// - The background colour is a colour number: clearing the page and the empty fill paint it.
//
// The pages exist from construction, so drawing works before initialisation (tests draw
// without any display); only presenting needs graphics mode. While in graphics mode the
// device is handed the visual page when the visual page or a palette entry changes, when
// the mode starts, and after each drawing operation on the visual page (once per operation,
// never per pixel).
//
// Start-up follows the old order: register the linked driver (and fonts), initialise with
// autodetection, set the mode. No file is ever read: initialising without a registered
// driver fails with kDriverNotFound. The stroked fonts are compiled in and can always be
// drawn; registering one checks its address.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/fonts.h"
#include "platform/graphics/glyph_rasters.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

// Result codes of the graphics operations (0 = no error).
namespace error {
inline constexpr int kOk = 0;
inline constexpr int kNotInitialised = -1;
inline constexpr int kNotDetected = -2;
inline constexpr int kDriverNotFound = -3;
inline constexpr int kInvalidDriver = -4;
inline constexpr int kNoDriverMemory = -5;
inline constexpr int kNoScanMemory = -6;
inline constexpr int kNoFloodMemory = -7;
inline constexpr int kFontNotFound = -8;
inline constexpr int kNoFontMemory = -9;
inline constexpr int kInvalidMode = -10;
inline constexpr int kGeneralError = -11;
inline constexpr int kIoError = -12;
inline constexpr int kInvalidFont = -13;
inline constexpr int kInvalidFontNumber = -14;
inline constexpr int kInvalidVersion = -18;
}  // namespace error

// Driver codes: kDetect asks initialisation to find the adapter.
inline constexpr int kDetect = 0;
inline constexpr int kEga = 3;
inline constexpr int kVga = 9;
// The one mode: 640 x 350, 16 colours, two pages (high resolution on EGA, medium on VGA).
inline constexpr int kMode640x350 = 1;

enum class FillStyle : int { kEmpty = 0, kSolid = 1 };
enum class LineStyle : int { kSolid = 0, kDotted = 1 };
enum class WriteMode : int { kCopy = 0, kXor = 1 };
inline constexpr int kNormalWidth = 1;
inline constexpr int kThickWidth = 3;

// The address registered as the linked EGA/VGA driver.
const void* LinkedDriverData();

class Graphics {
 public:
  explicit Graphics(GraphicsDevice& device);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // --- The system: registration, start, result, end.

  // Registers the linked driver: returns kVga, or kInvalidDriver (also the result) for an
  // address that is not LinkedDriverData().
  int RegisterLinkedDriver(const void* driver_data);
  // Registers a linked stroked font by the address LinkedFontData gives: returns its font
  // number, or kInvalidFont (also the result) for any other address.
  int RegisterLinkedFont(const void* font_data);
  // Starts graphics. driver kDetect: autodetect (a display that opens counts as kVga, none
  // is kNotDetected); kEga or kVga: that adapter, in mode. On success driver and mode hold
  // what runs, the result is 0, the settings are the defaults, both pages are cleared, page 0
  // is active and shown. On failure driver holds the negative error code, which is also the result.
  // The path is where driver files would be looked for; none is ever read. May block briefly.
  void Initialise(int& driver, int& mode, std::string_view driver_path);
  // Enters mode (only kMode640x350 exists) again, e.g. after RestoreTextMode: the settings
  // become the defaults and the active page is cleared. Errors: kNotInitialised, kInvalidMode.
  void SetMode(int mode);
  // Returns the code of the last failed operation (0 if none) and resets it to 0.
  int GraphicsResult();
  // Our message text for a result code.
  static std::string ErrorText(int code);
  // Leaves graphics mode for text mode (the display closes); the system stays initialised.
  void RestoreTextMode();
  // Ends the graphics system (the display closes); registrations stay.
  void Close();
  bool initialised() const { return initialised_; }
  bool in_graphics_mode() const { return in_graphics_mode_; }

  // --- Pages and palette.

  void SetActivePage(int page);  // 0 or 1; anything else is kGeneralError
  void SetVisualPage(int page);  // 0 or 1; presents when it changes
  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  // Sets palette entry 0-15 to an EGA value 0-63 (else kGeneralError); presents on a change.
  void SetPalette(int entry, int ega_value);
  const Palette& palette() const { return palette_; }
  const Page& page(int index) const { return pages_->at(static_cast<std::size_t>(index)); }
  // Counts the changes of page 0 or 1: the page is as it was while its count stays the same.
  std::uint64_t page_changes(int index) const {
    return page_changes_.at(static_cast<std::size_t>(index));
  }
  // Tells the display that blink's entry changes by itself from now on (nothing: no more);
  // the palette changes that bring its steps are still set one by one.
  void SetBlink(const std::optional<Blink>& blink);
  // Copies page onto the active page (say one kept from page()); presents if it is shown.
  void PutPage(const Page& page);

  // --- Settings.

  void SetColour(int colour);
  void SetBackground(int colour);
  void SetFillStyle(FillStyle style, int colour);
  // thickness kNormalWidth or kThickWidth; anything else is kGeneralError and changes nothing.
  void SetLineStyle(LineStyle style, int thickness);
  void SetWriteMode(WriteMode mode);
  // size 1-10 (clamped); a font number outside FontId is kInvalidFontNumber.
  void SetTextStyle(FontId font, TextDirection direction, int size);
  // Drawing colour 15, background 0, solid fill in 15, solid lines of width 1, copy mode,
  // the default font horizontal at size 1, the default palette. Pages stay as they are.
  void ResetSettings();
  int colour() const { return colour_; }
  int background() const { return background_; }
  FillStyle fill_style() const { return fill_style_; }
  int fill_colour() const { return fill_colour_; }
  LineStyle line_style() const { return line_style_; }
  int thickness() const { return thickness_; }
  WriteMode write_mode() const { return write_mode_; }
  const TextStyle& text_style() const { return text_style_; }

  // --- Drawing on the active page; none of these blocks.

  void ClearActivePage();
  void PutPixel(int x_px, int y_px, int colour);
  int GetPixel(int x_px, int y_px) const;  // 0 off the page
  void Line(int x0_px, int y0_px, int x1_px, int y1_px);
  void Rectangle(int left_px, int top_px, int right_px, int bottom_px);
  void Bar(int left_px, int top_px, int right_px, int bottom_px);
  void FloodFill(int x_px, int y_px, int border_colour);
  // Text in the current text style with its top-left corner at the point.
  void DrawText(int x_px, int y_px, std::string_view text);
  int TextWidth(std::string_view text) const;
  // Text no wider than max_width_px, narrowed or cut as fonts.h's DrawTextWithin does.
  void DrawTextWithin(int x_px, int y_px, std::string_view text, int max_width_px);
  int TextWidthWithin(std::string_view text, int max_width_px) const;
  int TextHeight(std::string_view text = {}) const;
  int MaxX() const { return kWidthPx - 1; }
  int MaxY() const { return kHeightPx - 1; }

 private:
  friend class PageCanvas;

  // The page drawn on; taking it counts as a change of that page.
  Page& active() {
    ++page_changes_[static_cast<std::size_t>(active_)];
    return (*pages_)[static_cast<std::size_t>(active_)];
  }
  void Fail(int code) { result_ = code; }
  void Present();
  void AfterDrawing();
  void DrawLine(int x0_px, int y0_px, int x1_px, int y1_px, int colour, LineStyle style,
                int thickness, WriteMode mode);

  GraphicsDevice& device_;
  std::unique_ptr<std::array<Page, kPageCount>> pages_;
  Palette palette_ = kDefaultPalette;
  int active_ = 0;
  int visual_ = 0;
  // The page last handed to the device (-1: none since it opened) and its count of changes
  // then: a palette change alone on it tells the device so.
  std::array<std::uint64_t, kPageCount> page_changes_{};
  int shown_ = -1;
  std::uint64_t shown_changes_ = 0;
  int colour_ = 15;
  int background_ = 0;
  FillStyle fill_style_ = FillStyle::kSolid;
  int fill_colour_ = 15;
  LineStyle line_style_ = LineStyle::kSolid;
  int thickness_ = kNormalWidth;
  WriteMode write_mode_ = WriteMode::kCopy;
  TextStyle text_style_;
  int result_ = error::kOk;
  bool driver_registered_ = false;
  bool initialised_ = false;
  bool in_graphics_mode_ = false;

  // The flood fill's working state, kept between fills: a stack of seeds, and per row a bit
  // for each pixel still to paint, read from the page a 64-pixel word at a time as the fill
  // first reaches it.
  // A seed is the start of a run still to paint in row y, found under the span
  // parent_left..parent_right of row y - from_dy (from_dy 0: the first seed). The run ends at
  // x_end for as long as x is still to paint, since a fill paints whole runs.
  struct Seed {
    int x, y, x_end;
    int from_dy, parent_left, parent_right;
  };
  std::vector<Seed> seeds_;
  // Horizontal stroked text is drawn from the characters' rasters, made on first use.
  GlyphRasters glyph_rasters_;
  void DrawStrokedText(int x_px, int y_px, std::string_view text, int max_width_px);
  static constexpr int kRowWords = kWidthPx / 64;
  static_assert(kWidthPx % 64 == 0);
  struct FloodRows {
    std::array<std::array<std::uint64_t, kRowWords>, kHeightPx> to_paint;
    std::array<std::uint16_t, kHeightPx> words_read;  // bit w: word w of the row is read
  };
  std::unique_ptr<FloodRows> flood_rows_;
  inline std::uint64_t& ToPaint(int y, int word, std::uint8_t border);
  int RunStart(int y, int x, std::uint8_t border);
  int RunEnd(int y, int x, std::uint8_t border);
  int NextToPaint(int y, int from, int to, std::uint8_t border);
};

}  // namespace orvanta::graphics
