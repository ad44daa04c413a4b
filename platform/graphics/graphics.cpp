// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvanta::graphics {

namespace {

// Through memset, which every build makes a block store (array::fill stays a byte loop in
// the page's size-optimised build).
void FillPage(Page& page, int colour) {
  std::memset(page.data(), colour, page.size());
}

constexpr std::uint16_t kDottedPattern = 0xCCCC;
constexpr int kMaxTextSize = 10;

// The linked driver is a token: its address is what registration checks.
struct DriverData {
  char signature[8];
};
constexpr DriverData kLinkedDriver = {"EGAVGA"};

constexpr FontId kStrokedFonts[] = {FontId::kTriplex, FontId::kSmall, FontId::kSansSerif,
                                    FontId::kGothic};

struct ErrorTextEntry {
  int code;
  const char* text;
};
constexpr ErrorTextEntry kErrorTexts[] = {
    {error::kOk, "No error"},
    {error::kNotInitialised, "The graphics system is not running"},
    {error::kNotDetected, "No graphics display was found"},
    {error::kDriverNotFound, "The graphics driver is not linked into the program"},
    {error::kInvalidDriver, "The graphics driver data is not valid"},
    {error::kNoDriverMemory, "Too little memory for the graphics driver"},
    {error::kNoScanMemory, "Too little memory to fill a shape"},
    {error::kNoFloodMemory, "Too little memory for a flood fill"},
    {error::kFontNotFound, "The font is not linked into the program"},
    {error::kNoFontMemory, "Too little memory for the font"},
    {error::kInvalidMode, "The driver has no such graphics mode"},
    {error::kGeneralError, "The graphics operation failed"},
    {error::kIoError, "Graphics input or output failed"},
    {error::kInvalidFont, "The font data is not valid"},
    {error::kInvalidFontNumber, "There is no font with that number"},
    {error::kInvalidVersion, "The driver or font data has the wrong version"},
};

inline bool OnPage(int x_px, int y_px) {
  return x_px >= 0 && x_px < kWidthPx && y_px >= 0 && y_px < kHeightPx;
}

inline std::size_t IndexOf(int x_px, int y_px) {
  return static_cast<std::size_t>(y_px) * kWidthPx + static_cast<std::size_t>(x_px);
}

// Kept a call to the library's memset: expanded inline, as the compiler does with a loop of
// them, it becomes a string store that is slow to start on rows a few hundred bytes long.
[[gnu::noinline]] void FillBytes(std::uint8_t* at, std::uint8_t value, std::size_t count) {
  std::memset(at, value, count);
}

inline int ColourNumber(int colour) {
  return colour & (kColourCount - 1);
}

}  // namespace

const void* LinkedDriverData() {
  return &kLinkedDriver;
}

// For each glyph row of eight pixels (bit i the pixel i), the bytes of its ink: 0xFF where
// a bit is set, in memory order.
constexpr std::array<std::uint64_t, 256> kInkBytes = [] {
  std::array<std::uint64_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned i = 0; i < 8; ++i) {
      if (((bits >> i) & 1u) == 0) continue;
      // The byte of pixel i, i bytes into the word in memory.
      const unsigned shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
      table[bits] |= std::uint64_t{0xFF} << shift;
    }
  }
  return table;
}();

// Text goes through the fonts as strokes and dots, drawn solid, width 1, in copy mode.
class PageCanvas final : public TextCanvas {
 public:
  explicit PageCanvas(Graphics& graphics) : graphics_(graphics) {}
  void Stroke(int x0_px, int y0_px, int x1_px, int y1_px) override {
    graphics_.DrawLine(x0_px, y0_px, x1_px, y1_px, graphics_.colour_, LineStyle::kSolid,
                       kNormalWidth, WriteMode::kCopy);
  }
  void Dot(int x_px, int y_px) override {
    if (OnPage(x_px, y_px)) {
      graphics_.active()[IndexOf(x_px, y_px)] = static_cast<std::uint8_t>(graphics_.colour_);
    }
  }
  void Glyph(int x_px, int y_px, const std::uint8_t* rows, int row_count) override {
    const auto colour = static_cast<std::uint8_t>(graphics_.colour_);
    std::uint8_t* page = graphics_.active().data();
    if (x_px >= 0 && x_px + 8 <= kWidthPx && y_px >= 0 && y_px + row_count <= kHeightPx) {
      // Wholly on the page: each row's eight pixels at once, the ink bytes taken from the
      // colour and the others kept.
      const std::uint64_t colour_bytes = 0x0101010101010101ull * colour;
      for (int r = 0; r < row_count; ++r) {
        if (rows[r] == 0) continue;
        std::uint8_t* at = page + IndexOf(x_px, y_px + r);
        const std::uint64_t mask = kInkBytes[rows[r]];
        std::uint64_t eight;
        std::memcpy(&eight, at, sizeof eight);
        eight = (eight & ~mask) | (colour_bytes & mask);
        std::memcpy(at, &eight, sizeof eight);
      }
      return;
    }
    for (int r = 0; r < row_count; ++r) {
      const int y = y_px + r;
      if (y < 0 || y >= kHeightPx) continue;
      std::uint8_t* row = page + IndexOf(0, y);
      for (unsigned bits = rows[r]; bits != 0; bits &= bits - 1) {
        const int x = x_px + std::countr_zero(bits);
        if (x >= 0 && x < kWidthPx) row[x] = colour;
      }
    }
  }

 private:
  Graphics& graphics_;
};

Graphics::Graphics(GraphicsDevice& device)
    : device_(device),
      pages_(std::make_unique<std::array<Page, kPageCount>>()),
      flood_rows_(std::make_unique<FloodRows>()) {
  for (Page& page : *pages_) FillPage(page, 0);
  flood_rows_->words_read.fill(0);
}

Graphics::~Graphics() {
  if (in_graphics_mode_) device_.Close();
}

// --- The system.

int Graphics::RegisterLinkedDriver(const void* driver_data) {
  if (driver_data != LinkedDriverData()) {
    Fail(error::kInvalidDriver);
    return error::kInvalidDriver;
  }
  driver_registered_ = true;
  return kVga;
}

int Graphics::RegisterLinkedFont(const void* font_data) {
  for (const FontId font : kStrokedFonts) {
    if (font_data != nullptr && font_data == LinkedFontData(font)) return static_cast<int>(font);
  }
  Fail(error::kInvalidFont);
  return error::kInvalidFont;
}

void Graphics::Initialise(int& driver, int& mode, std::string_view /*driver_path*/) {
  auto fail = [&](int code) {
    Fail(code);
    driver = code;
  };
  if (driver == kDetect) {
    if (!device_.DisplayAvailable()) return fail(error::kNotDetected);
    driver = kVga;
    mode = kMode640x350;
  } else if (driver == kEga || driver == kVga) {
    if (mode != kMode640x350) return fail(error::kInvalidMode);
    if (!device_.DisplayAvailable()) return fail(error::kNotDetected);
  } else {
    // Only the EGA/VGA driver is linked, and no driver file is ever read.
    return fail(error::kDriverNotFound);
  }
  if (!driver_registered_) return fail(error::kDriverNotFound);
  if (!in_graphics_mode_ && !device_.Open()) return fail(error::kNotDetected);
  initialised_ = true;
  in_graphics_mode_ = true;
  result_ = error::kOk;
  ResetSettings();
  for (Page& page : *pages_) FillPage(page, background_);
  for (std::uint64_t& changes : page_changes_) ++changes;
  active_ = 0;
  visual_ = 0;
  shown_ = -1;
  Present();
}

void Graphics::SetMode(int mode) {
  if (!initialised_) return Fail(error::kNotInitialised);
  if (mode != kMode640x350) return Fail(error::kInvalidMode);
  if (!in_graphics_mode_) {
    if (!device_.Open()) return Fail(error::kNotDetected);
    shown_ = -1;
    in_graphics_mode_ = true;
  }
  ResetSettings();
  FillPage(active(), background_);
  Present();
}

int Graphics::GraphicsResult() {
  const int code = result_;
  result_ = error::kOk;
  return code;
}

std::string Graphics::ErrorText(int code) {
  for (const ErrorTextEntry& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  return "Graphics error " + std::to_string(code);
}

void Graphics::RestoreTextMode() {
  if (!in_graphics_mode_) return;
  device_.Close();
  in_graphics_mode_ = false;
}

void Graphics::Close() {
  RestoreTextMode();
  initialised_ = false;
}

// --- Pages and palette.

void Graphics::Present() {
  if (!in_graphics_mode_) return;
  const auto visual = static_cast<std::size_t>(visual_);
  const bool same_page = shown_ == visual_ && page_changes_[visual] == shown_changes_;
  shown_ = visual_;
  shown_changes_ = page_changes_[visual];
  if (same_page) {
    device_.PresentColours((*pages_)[visual], palette_);
  } else {
    device_.Present((*pages_)[visual], palette_);
  }
}

void Graphics::AfterDrawing() {
  if (active_ == visual_) Present();
}

void Graphics::SetActivePage(int page) {
  if (page < 0 || page >= kPageCount) return Fail(error::kGeneralError);
  active_ = page;
}

void Graphics::SetVisualPage(int page) {
  if (page < 0 || page >= kPageCount) return Fail(error::kGeneralError);
  if (page == visual_) return;
  visual_ = page;
  Present();
}

void Graphics::SetPalette(int entry, int ega_value) {
  if (entry < 0 || entry >= kColourCount || ega_value < 0 || ega_value > 63) {
    return Fail(error::kGeneralError);
  }
  const auto value = static_cast<std::uint8_t>(ega_value);
  if (palette_[static_cast<std::size_t>(entry)] == value) return;
  palette_[static_cast<std::size_t>(entry)] = value;
  Present();
}

// --- Settings.

void Graphics::SetColour(int colour) {
  colour_ = ColourNumber(colour);
}

void Graphics::SetBackground(int colour) {
  background_ = ColourNumber(colour);
}

void Graphics::SetFillStyle(FillStyle style, int colour) {
  fill_style_ = style;
  fill_colour_ = ColourNumber(colour);
}

void Graphics::SetLineStyle(LineStyle style, int thickness) {
  if (thickness != kNormalWidth && thickness != kThickWidth) return Fail(error::kGeneralError);
  line_style_ = style;
  thickness_ = thickness;
}

void Graphics::SetWriteMode(WriteMode mode) {
  write_mode_ = mode;
}

void Graphics::SetTextStyle(FontId font, TextDirection direction, int size) {
  const int number = static_cast<int>(font);
  if (number < static_cast<int>(FontId::kDefault) || number > static_cast<int>(FontId::kGothic)) {
    return Fail(error::kInvalidFontNumber);
  }
  text_style_ = {font, direction, std::clamp(size, 1, kMaxTextSize)};
}

void Graphics::ResetSettings() {
  colour_ = 15;
  background_ = 0;
  fill_style_ = FillStyle::kSolid;
  fill_colour_ = 15;
  line_style_ = LineStyle::kSolid;
  thickness_ = kNormalWidth;
  write_mode_ = WriteMode::kCopy;
  text_style_ = {};
  if (palette_ != kDefaultPalette) {
    palette_ = kDefaultPalette;
    Present();
  }
}

// --- Drawing.

void Graphics::ClearActivePage() {
  FillPage(active(), background_);
  AfterDrawing();
}

void Graphics::SetBlink(const std::optional<Blink>& blink) {
  if (in_graphics_mode_) device_.SetBlink(blink);
}

void Graphics::PutPage(const Page& page) {
  active() = page;
  AfterDrawing();
}

void Graphics::PutPixel(int x_px, int y_px, int colour) {
  if (!OnPage(x_px, y_px)) return;
  active()[IndexOf(x_px, y_px)] = static_cast<std::uint8_t>(ColourNumber(colour));
  AfterDrawing();
}

int Graphics::GetPixel(int x_px, int y_px) const {
  if (!OnPage(x_px, y_px)) return 0;
  return (*pages_)[static_cast<std::size_t>(active_)][IndexOf(x_px, y_px)];
}

void Graphics::Line(int x0_px, int y0_px, int x1_px, int y1_px) {
  DrawLine(x0_px, y0_px, x1_px, y1_px, colour_, line_style_, thickness_, write_mode_);
  AfterDrawing();
}

// Steps along the main axis and rounds the cross coordinate to the nearest pixel (halves
// away from the start). Only the part of the main axis that lies on the page is walked, so
// a line far off the page costs nothing.
void Graphics::DrawLine(int x0_px, int y0_px, int x1_px, int y1_px, int colour, LineStyle style,
                        int thickness, WriteMode mode) {
  Page& page = active();
  const auto value = static_cast<std::uint8_t>(colour);
  const std::int64_t dx = std::int64_t{x1_px} - x0_px;
  const std::int64_t dy = std::int64_t{y1_px} - y0_px;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t main_delta = x_major ? dx : dy;
  const std::int64_t cross_delta = x_major ? dy : dx;
  const std::int64_t main_length = std::llabs(main_delta);
  const std::int64_t cross_length = std::llabs(cross_delta);
  const int main_step = main_delta < 0 ? -1 : 1;
  const int cross_step = cross_delta < 0 ? -1 : 1;
  const std::int64_t main_start = x_major ? x0_px : y0_px;
  const int cross_start = x_major ? y0_px : x0_px;
  const std::int64_t main_limit = x_major ? kWidthPx - 1 : kHeightPx - 1;

  // The common case (text strokes, frame lines): a solid thin line wholly on the page,
  // walked by pointer with the same rounding as below.
  if (thickness == kNormalWidth && style == LineStyle::kSolid && mode == WriteMode::kCopy &&
      OnPage(x0_px, y0_px) && OnPage(x1_px, y1_px)) {
    if (dy == 0) {  // along a row
      std::memset(&page[IndexOf(std::min(x0_px, x1_px), y0_px)], value,
                  static_cast<std::size_t>(main_length + 1));
      return;
    }
    std::uint8_t* pixel = &page[IndexOf(x0_px, y0_px)];
    *pixel = value;
    if (dx == 0) {  // along a column
      for (std::int64_t i = 0; i < main_length; ++i) *(pixel += main_step * kWidthPx) = value;
      return;
    }
    const std::ptrdiff_t main_stride = x_major ? main_step : main_step * kWidthPx;
    const std::ptrdiff_t cross_stride = x_major ? cross_step * kWidthPx : cross_step;
    const auto length = static_cast<int>(main_length);
    const auto twice_cross = static_cast<int>(2 * cross_length);
    const int twice_main = 2 * length;
    int error = length;
    for (int i = 1; i <= length; ++i) {
      error += twice_cross;
      pixel += main_stride;
      if (error >= twice_main) {
        error -= twice_main;
        pixel += cross_stride;
      }
      *pixel = value;
    }
    return;
  }

  // Thick solid lines along a row or a column (the panels' frames), their three-pixel band
  // wholly on the page: the band's rows or columns filled at once, as the walk below would.
  if (thickness == kThickWidth && style == LineStyle::kSolid && mode == WriteMode::kCopy &&
      (dx == 0 || dy == 0)) {
    const int left = std::min(x0_px, x1_px), right = std::max(x0_px, x1_px);
    const int top = std::min(y0_px, y1_px), bottom = std::max(y0_px, y1_px);
    // A line along a row, or a single point, is thickened across the rows; a line along a
    // column across the columns.
    const bool across_rows = dy == 0;
    const int band_left = across_rows ? left : left - 1,
              band_right = across_rows ? right : right + 1;
    const int band_top = across_rows ? top - 1 : top,
              band_bottom = across_rows ? bottom + 1 : bottom;
    if (OnPage(band_left, band_top) && OnPage(band_right, band_bottom)) {
      const auto width = static_cast<std::size_t>(band_right - band_left + 1);
      for (int y = band_top; y <= band_bottom; ++y) {
        std::memset(&page[IndexOf(band_left, y)], value, width);
      }
      return;
    }
  }

  // Steps i whose main coordinate main_start + main_step * i lies on the page.
  std::int64_t first = 0;
  std::int64_t last = main_length;
  if (main_step > 0) {
    first = std::max<std::int64_t>(first, -main_start);
    last = std::min<std::int64_t>(last, main_limit - main_start);
  } else {
    first = std::max<std::int64_t>(first, main_start - main_limit);
    last = std::min<std::int64_t>(last, main_start);
  }
  if (first > last) return;

  // Cross offset of step i: floor((2 i cross + main) / (2 main)), kept as quotient/remainder.
  const std::int64_t denominator = 2 * main_length;
  std::int64_t quotient = 0;
  std::int64_t remainder = 0;
  if (first == 0) {
    remainder = main_length;  // the usual case, spared the division
  } else {
    const std::int64_t numerator = 2 * first * cross_length + main_length;
    quotient = numerator / denominator;
    remainder = numerator % denominator;
  }
  const int half_width = thickness == kThickWidth ? 1 : 0;
  const bool dotted = style == LineStyle::kDotted;
  const bool xor_mode = mode == WriteMode::kXor;

  for (std::int64_t i = first; i <= last; ++i) {
    if (!dotted || ((kDottedPattern >> (15 - (i & 15))) & 1) != 0) {
      const auto main = static_cast<int>(main_start + main_step * i);
      const std::int64_t cross_centre = cross_start + cross_step * quotient;
      for (int offset = -half_width; offset <= half_width; ++offset) {
        const std::int64_t cross = cross_centre + offset;
        const int x = x_major ? main : static_cast<int>(cross);
        const int y = x_major ? static_cast<int>(cross) : main;
        if (cross < 0 || cross > (x_major ? kHeightPx - 1 : kWidthPx - 1)) continue;
        std::uint8_t& pixel = page[IndexOf(x, y)];
        pixel = xor_mode ? static_cast<std::uint8_t>(pixel ^ value) : value;
      }
    }
    remainder += 2 * cross_length;
    if (remainder >= denominator && denominator > 0) {
      remainder -= denominator;
      ++quotient;
    }
  }
}

void Graphics::Rectangle(int left_px, int top_px, int right_px, int bottom_px) {
  DrawLine(left_px, top_px, right_px, top_px, colour_, line_style_, thickness_, write_mode_);
  DrawLine(right_px, top_px, right_px, bottom_px, colour_, line_style_, thickness_, write_mode_);
  DrawLine(right_px, bottom_px, left_px, bottom_px, colour_, line_style_, thickness_, write_mode_);
  DrawLine(left_px, bottom_px, left_px, top_px, colour_, line_style_, thickness_, write_mode_);
  AfterDrawing();
}

void Graphics::Bar(int left_px, int top_px, int right_px, int bottom_px) {
  if (left_px > right_px) std::swap(left_px, right_px);
  if (top_px > bottom_px) std::swap(top_px, bottom_px);
  left_px = std::max(left_px, 0);
  top_px = std::max(top_px, 0);
  right_px = std::min(right_px, kWidthPx - 1);
  bottom_px = std::min(bottom_px, kHeightPx - 1);
  if (left_px <= right_px && top_px <= bottom_px) {
    const auto value =
        static_cast<std::uint8_t>(fill_style_ == FillStyle::kSolid ? fill_colour_ : background_);
    std::uint8_t* page = active().data();
    const auto width = static_cast<std::size_t>(right_px - left_px + 1);
    if (width == kWidthPx) {
      // Whole rows lie end to end.
      std::memset(page + IndexOf(0, top_px), value,
                  width * static_cast<std::size_t>(bottom_px - top_px + 1));
    } else {
      for (int y = top_px; y <= bottom_px; ++y) FillBytes(page + IndexOf(left_px, y), value, width);
    }
  }
  AfterDrawing();
}

namespace {

// Bit i set where pixel i of the 64 at `at` is not the border colour.
inline std::uint64_t NotBorderBits(const std::uint8_t* at, std::uint8_t border) {
#if defined(__SSE2__)
  // Written out: the compiler keeps a loop over the four groups, with a variable shift.
  const __m128i borders = _mm_set1_epi8(static_cast<char>(border));
  const auto same = [&](int group) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * group));
    return static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, borders))));
  };
  return ~(same(0) | same(1) << 16 | same(2) << 32 | same(3) << 48);
#else
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= std::uint64_t{at[i] != border} << i;
  return bits;
#endif
}

// Bits 0..bit and bit..63 of a word.
inline std::uint64_t BitsThrough(int bit) {
  return (std::uint64_t{2} << bit) - 1;
}
inline std::uint64_t BitsFrom(int bit) {
  return ~std::uint64_t{0} << bit;
}

}  // namespace

// The row's word of pixels still to paint, read from the page the first time it is asked for.
// Every word a fill paints in is read before the fill paints it, so a word read later holds
// no painted pixel.
[[gnu::always_inline]] inline std::uint64_t& Graphics::ToPaint(int y, int word,
                                                               std::uint8_t border) {
  FloodRows& rows = *flood_rows_;
  const auto row = static_cast<std::size_t>(y);
  std::uint64_t& bits = rows.to_paint[row][static_cast<std::size_t>(word)];
  if ((rows.words_read[row] >> word & 1u) == 0) {
    rows.words_read[row] = static_cast<std::uint16_t>(rows.words_read[row] | (1u << word));
    bits = NotBorderBits(&active()[IndexOf(word * 64, y)], border);
  }
  return bits;
}

// The first x of the run of pixels to paint that holds x (which is one of them).
[[gnu::always_inline]] inline int Graphics::RunStart(int y, int x, std::uint8_t border) {
  int word = x / 64;
  std::uint64_t stops = ~ToPaint(y, word, border) & BitsThrough(x % 64);
  while (stops == 0) {
    if (word == 0) return 0;
    --word;
    stops = ~ToPaint(y, word, border);
  }
  return word * 64 + (63 - std::countl_zero(stops)) + 1;
}

// The last x of the run of pixels to paint that holds x (which is one of them).
[[gnu::always_inline]] inline int Graphics::RunEnd(int y, int x, std::uint8_t border) {
  int word = x / 64;
  std::uint64_t stops = ~ToPaint(y, word, border) & BitsFrom(x % 64);
  while (stops == 0) {
    if (word == kRowWords - 1) return kWidthPx - 1;
    ++word;
    stops = ~ToPaint(y, word, border);
  }
  return word * 64 + std::countr_zero(stops) - 1;
}

// The first x in from..to still to paint, or -1.
[[gnu::always_inline]] inline int Graphics::NextToPaint(int y, int from, int to,
                                                        std::uint8_t border) {
  const int last_word = to / 64;
  int word = from / 64;
  std::uint64_t bits = ToPaint(y, word, border) & BitsFrom(from % 64);
  for (;;) {
    if (word == last_word) bits &= BitsThrough(to % 64);
    if (bits != 0) return word * 64 + std::countr_zero(bits);
    if (word == last_word) return -1;
    ++word;
    bits = ToPaint(y, word, border);
  }
}

// Scanline fill: each seed grows into the whole run of its row still to paint, which is
// painted and taken out of the row's bits; the rows above and below get one seed per run
// under it. The bits are words of 64 pixels, so runs are found a word at a time.
void Graphics::FloodFill(int x_px, int y_px, int border_colour) {
  const auto border = static_cast<std::uint8_t>(ColourNumber(border_colour));
  Page& page = active();
  if (!OnPage(x_px, y_px) || page[IndexOf(x_px, y_px)] == border) return;
  const auto value =
      static_cast<std::uint8_t>(fill_style_ == FillStyle::kSolid ? fill_colour_ : background_);
  int top = y_px, bottom = y_px;
  seeds_.clear();
  seeds_.push_back({x_px, y_px, RunEnd(y_px, x_px, border), 0, 0, -1});
  // Seeds for the runs of row y still to paint within from..to, found under left..right.
  auto seed_runs = [&](int y, int from, int to, const Seed& parent, int left, int right) {
    if (from > to) return;
    for (int x = from; x <= to;) {
      x = NextToPaint(y, x, to, border);
      if (x < 0) break;
      const int x_end = RunEnd(y, x, border);
      seeds_.push_back({x, y, x_end, y - parent.y, left, right});
      x = x_end + 2;  // past the run and the pixel that ends it
    }
  };
  while (!seeds_.empty()) {
    const Seed seed = seeds_.back();
    seeds_.pop_back();
    if ((ToPaint(seed.y, seed.x / 64, border) >> (seed.x % 64) & 1u) == 0) continue;
    const int left = RunStart(seed.y, seed.x, border);
    const int right = seed.x_end;
    // RunStart and RunEnd have read every word of the run, so its bits are taken directly.
    auto& row_bits = flood_rows_->to_paint[static_cast<std::size_t>(seed.y)];
    for (int word = left / 64; word <= right / 64; ++word) {
      std::uint64_t painted = ~std::uint64_t{0};
      if (word == left / 64) painted &= BitsFrom(left % 64);
      if (word == right / 64) painted &= BitsThrough(right % 64);
      row_bits[static_cast<std::size_t>(word)] &= ~painted;
    }
    std::memset(&page[IndexOf(left, seed.y)], value, static_cast<std::size_t>(right - left + 1));
    for (const int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= kHeightPx) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      if (seed.from_dy != 0 && y == seed.y - seed.from_dy) {
        // The parent's span is painted: only what lies beyond it can still be to paint.
        seed_runs(y, left, std::min(right, seed.parent_left - 1), seed, left, right);
        seed_runs(y, std::max(left, seed.parent_right + 1), right, seed, left, right);
      } else {
        seed_runs(y, left, right, seed, left, right);
      }
    }
  }
  for (int y = top; y <= bottom; ++y) flood_rows_->words_read[static_cast<std::size_t>(y)] = 0;
  AfterDrawing();
}

void Graphics::DrawText(int x_px, int y_px, std::string_view text) {
  DrawTextWithin(x_px, y_px, text, std::numeric_limits<int>::max());
}

void Graphics::DrawTextWithin(int x_px, int y_px, std::string_view text, int max_width_px) {
  if (text_style_.direction == TextDirection::kHorizontal && IsStrokedStyle(text_style_)) {
    DrawStrokedText(x_px, y_px, text, max_width_px);
  } else {
    PageCanvas canvas(*this);
    graphics::DrawTextWithin(canvas, text_style_, x_px, y_px, text, max_width_px);
  }
  AfterDrawing();
}

// The characters that fit whole in max_width_px, each from its raster at its pen position,
// clipped at the page edge: the same pixels as its strokes drawn as lines.
void Graphics::DrawStrokedText(int x_px, int y_px, std::string_view text, int max_width_px) {
  const auto colour = static_cast<std::uint8_t>(colour_);
  std::uint8_t* page = active().data();
  std::int64_t pen = 0;
  for (const char ch : text) {
    const GlyphRaster& glyph = glyph_rasters_.Of(text_style_, static_cast<unsigned char>(ch));
    if (pen + glyph.advance_px > max_width_px) break;
    const std::int64_t left = std::int64_t{x_px} + pen;
    if (left + glyph.left >= 0 && left + glyph.right < kWidthPx && y_px + glyph.top >= 0 &&
        std::int64_t{y_px} + glyph.bottom < kHeightPx) {
      // Wholly on the page: no clipping.
      std::uint8_t* origin = page + static_cast<std::ptrdiff_t>(y_px) * kWidthPx + left;
      for (const GlyphRaster::Run& run : glyph.runs) {
        std::uint8_t* at = origin + run.dy * kWidthPx + run.x_from;
        for (int n = run.x_to - run.x_from; n >= 0; --n) *at++ = colour;
      }
      pen += glyph.advance_px;
      continue;
    }
    for (const GlyphRaster::Run& run : glyph.runs) {
      const std::int64_t y = std::int64_t{y_px} + run.dy;
      if (y < 0 || y >= kHeightPx) continue;
      const std::int64_t from = std::max<std::int64_t>(left + run.x_from, 0);
      const std::int64_t to = std::min<std::int64_t>(left + run.x_to, kWidthPx - 1);
      if (from > to) continue;
      std::uint8_t* at =
          page + static_cast<std::size_t>(y) * kWidthPx + static_cast<std::size_t>(from);
      for (std::int64_t x = from; x <= to; ++x) *at++ = colour;
    }
    pen += glyph.advance_px;
  }
}

int Graphics::TextWidth(std::string_view text) const {
  return graphics::TextWidth(text_style_, text);
}

int Graphics::TextWidthWithin(std::string_view text, int max_width_px) const {
  return graphics::TextWidthWithin(text_style_, text, max_width_px);
}

int Graphics::TextHeight(std::string_view /*text*/) const {
  return graphics::TextHeight(text_style_);
}

}  // namespace orvanta::graphics
