// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/file_missing_window.h"

#include <string>

#include "chart/graphics_startup.h"
#include "common/person_file.h"
#include "platform/console/console.h"

namespace orvanta::chart {

namespace {

constexpr std::uint8_t kFullBlock = 219;
// The terminal's own colours stand for light grey on black, as the old screen had them.
constexpr int kDefaultForeground = 7;
constexpr int kDefaultBackground = 0;
constexpr int kFooterColour = 7;

// One cell at column and row (1-based): its background, then its character in the default
// 8 x 8 font, centred in the 14 rows (a full block fills the cell, so bars stay unbroken).
void DrawCell(graphics::Graphics& g, int column, int row, std::uint8_t ch, int foreground,
              int background) {
  // Column 80 and row 25 give left 632 and top 336, so the bar, whose far corner is inclusive,
  // ends at 639, 349, the last pixel of the 640 x 350 page.
  const int left = (column - 1) * kCellWidthPx;
  const int top = (row - 1) * kCellHeightPx;
  g.SetFillStyle(graphics::FillStyle::kSolid, ch == kFullBlock ? foreground : background);
  g.Bar(left, top, left + kCellWidthPx - 1, top + kCellHeightPx - 1);
  // The bar alone already shows these cells in full, so no glyph is drawn over it.
  if (ch == ' ' || ch == 0 || ch == kFullBlock || foreground == background) return;
  g.SetColour(foreground);
  const char text[1] = {static_cast<char>(ch)};
  // The 8-row glyph leaves (14 - 8) / 2 = 3 rows above and below. The length 1 is passed because
  // text has no terminating null.
  g.DrawText(left, top + (kCellHeightPx - 8) / 2, std::string_view(text, 1));
}

}  // namespace

void TextScreenOnPage::Present(const console::TextScreen& screen, console::CursorShape) {
  graphics::Graphics& g = graphics_;
  // The pages are 0 and 1, so this is the hidden one: after StartGraphics shows page 0, the first
  // screen is drawn on page 1.
  const int drawing = 1 - g.visual_page();
  g.SetActivePage(drawing);
  g.SetTextStyle(graphics::FontId::kDefault, graphics::TextDirection::kHorizontal, 1);
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    // With the footer starting on row 11 and two lines long, rows 11 and 12 give 0 and 1, while
    // row 10 gives -1 and row 13 gives 2, which take the screen's own cells.
    const int footer_line = row - footer_row_;
    const bool footer = footer_line >= 0 && static_cast<std::size_t>(footer_line) < footer_.size();
    for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
      if (footer) {
        const std::string_view line = footer_[static_cast<std::size_t>(footer_line)];
        const auto at = static_cast<std::size_t>(column - 1);
        // Spaces fill a short line to the full width, so the row covers whatever the page held
        // before.
        const auto ch = static_cast<std::uint8_t>(at < line.size() ? line[at] : ' ');
        DrawCell(g, column, row, ch, kFooterColour, kDefaultBackground);
        continue;
      }
      const console::Cell& cell = screen.At(column, row);
      DrawCell(g, column, row, cell.ch,
               cell.attr.default_foreground ? kDefaultForeground : cell.attr.foreground(),
               cell.attr.default_background ? kDefaultBackground : cell.attr.background());
    }
  }
  g.SetVisualPage(drawing);
}

void CheckPersonFileInWindow(dos::Files& files, graphics::Graphics& graphics,
                             console::Keyboard& window_keyboard) {
  if (files.FileExists(common::kPersonFileName)) return;
  StartGraphics(graphics);
  // Declared before the display and the console, so it is destroyed after them, whether the check
  // returns or throws.
  struct CloseAtEnd {
    graphics::Graphics& graphics;
    ~CloseAtEnd() { graphics.Close(); }
  } close_at_end{graphics};
  TextScreenOnPage display(graphics, kEnterPersonsRow, kEnterPersonsHint);
  console::Console console(display, window_keyboard);
  common::CheckPersonFile(files, console);
}

}  // namespace orvanta::chart
