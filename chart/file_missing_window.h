// SPDX-License-Identifier: GPL-2.0-or-later
// The file-missing screen in the chart's window, for a chart started where no terminal shows
// text (a desktop's menu): the text screen a terminal would show, drawn on the graphics page
// cell by cell as the old text mode showed it (80 x 25 cells of 8 x 14 pixels), with where
// to enter persons under it.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/console/keyboard.h"
#include "platform/console/text_display.h"
#include "platform/dos/files.h"
#include "platform/graphics/graphics.h"

namespace orvanta::chart {

inline constexpr int kCellWidthPx = 8;
inline constexpr int kCellHeightPx = 14;

// Where persons are entered, under the message: the row it starts on and its lines.
inline constexpr int kEnterPersonsRow = 11;
inline constexpr std::array<std::string_view, 2> kEnterPersonsHint = {
    "    To enter persons, choose \"Orvanta Persons\" in the desktop's menu,",
    "    or run orvprep in a terminal. Then start the chart again."};

// A text display that draws the console's screen on the graphics pages (drawn on the page not
// shown, then shown, so each screen appears whole), with lines of its own under the screen's
// rows from `footer_row` on, in light grey on black. Does not block.
class TextScreenOnPage final : public console::TextDisplay {
 public:
  TextScreenOnPage(graphics::Graphics& graphics, int footer_row,
                   std::span<const std::string_view> footer)
      : graphics_(graphics), footer_row_(footer_row), footer_(footer) {}

  void Present(const console::TextScreen& screen, console::CursorShape shape) override;

 private:
  graphics::Graphics& graphics_;
  int footer_row_;
  std::span<const std::string_view> footer_;
};

// Returns at once when the person file exists. Otherwise starts the graphics (the window
// opens), shows the file-missing screen and kEnterPersonsHint there, waits for a key or for
// the window to close, and ends the program with the file-missing exit code; the graphics
// are closed on the way out. Blocks until then.
void CheckPersonFileInWindow(dos::Files& files, graphics::Graphics& graphics,
                             console::Keyboard& window_keyboard);

}  // namespace orvanta::chart
