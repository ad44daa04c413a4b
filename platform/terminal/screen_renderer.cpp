// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <utility>

#include "platform/console/cp437.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::terminal {

using console::Attribute;
using console::Cell;

namespace {

// PC colour numbers (blue is 1, red 4) in the ANSI order (red is 1, blue 4).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  out += std::to_string(n);
  out.push_back(final);
}

}  // namespace

std::string SgrFor(Attribute attr, int terminal_colours, bool true_colour) {
  std::string sgr = "\x1b[0";
  if (attr.blink()) sgr += ";5";
  if (true_colour) {
    const auto rgb = [](int pc) {
      const graphics::Rgb c =
          graphics::EgaToRgb(graphics::kDefaultPalette[static_cast<std::size_t>(pc)]);
      return ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
    };
    if (!attr.default_foreground) sgr += ";38" + rgb(attr.foreground());
    if (!attr.default_background) sgr += ";48" + rgb(attr.background());
    return sgr + "m";
  }
  if (!attr.default_foreground && terminal_colours >= 8) {
    const int pc = attr.foreground();
    const int ansi = kAnsiOfPc[static_cast<std::size_t>(pc & 7)];
    if (pc < 8) {
      sgr += ";3" + std::to_string(ansi);
    } else if (terminal_colours >= 16) {
      sgr += ";9" + std::to_string(ansi);
    } else {
      sgr += ";1;3" + std::to_string(ansi);
    }
  }
  if (!attr.default_background && terminal_colours >= 8) {
    sgr += ";4" + std::to_string(kAnsiOfPc[static_cast<std::size_t>(attr.background())]);
  }
  sgr += "m";
  return sgr;
}

ScreenRenderer::ScreenRenderer(TerminalCaps caps, Sink sink)
    : caps_(std::move(caps)), sink_(std::move(sink)) {
  shadow_.fill(Cell{});
}

void ScreenRenderer::Start() {
  row_ = 1;
  Resume();
}

std::string ScreenRenderer::RestoreSequence() const {
  return caps_.reset_attributes + caps_.wrap_on + caps_.show_cursor + caps_.default_cursor +
         caps_.keypad_off;
}

std::string ScreenRenderer::EndingSequence() const {
  if (!started_) return RestoreSequence();
  std::string out = caps_.reset_attributes;
  if (too_small_) return out + "\r\n" + RestoreSequence();  // below the one-line message
  int lowest = 0;  // the lowest row that shows anything, 0 when none does
  for (int row = kRows; row >= 1 && lowest == 0; --row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (shadow_[(row - 1) * kColumns + (column - 1)] != Cell{}) {
        lowest = row;
        break;
      }
    }
  }
  const int target = std::max(lowest + 1, row_);
  out += "\r";
  // Down within the rows the terminal has, then line feeds for the rest (a line feed on
  // the last row scrolls, so the prompt comes below row 25 too).
  const int reachable = std::min(target, rows_reached_);
  if (reachable > row_) AppendCsi(out, reachable - row_, 'B');
  out.append(static_cast<std::size_t>(target - std::max(reachable, row_)), '\n');
  return out + RestoreSequence();
}

void ScreenRenderer::Finish() {
  if (!started_) return;
  const std::string ending = EndingSequence();
  started_ = false;
  sink_(out_ + ending);
  out_.clear();
}

void ScreenRenderer::Suspend() {
  if (!started_) return;
  started_ = false;
  sink_(out_ + RestoreSequence());
  out_.clear();
}

void ScreenRenderer::Resume() {
  if (started_) return;
  // The rows from the cursor down are the model's blank rows; make the terminal agree, in
  // the same write as the first frame.
  out_ = "\r" + caps_.reset_attributes + caps_.clear_to_end + caps_.keypad_on + caps_.wrap_off;
  started_ = true;
  attr_ = console::kTerminalDefault;
  cursor_look_ = CursorLook::kUnknown;
  rows_reached_ = row_;
  column_ = 1;
  std::fill(shadow_.begin() + (row_ - 1) * kColumns, shadow_.end(), Cell{});
}

void ScreenRenderer::Continue(int columns, int rows) {
  // 0 x 0: the terminal does not tell its size, which is taken to fit.
  if (columns != 0 || rows != 0) {
    columns_now_ = columns;
    rows_now_ = rows;
    too_small_ = columns < kColumns || rows < kRows;
  }
  started_ = false;
  row_ = 1;
  Resume();
  if (too_small_) {
    ShowTooSmall();
    return;
  }
  scroll_count_ = last_screen_.scroll_count();
  Draw(last_screen_, last_shape_);
}

void ScreenRenderer::Resize(int columns, int rows) {
  const bool first = columns_now_ == 0 && rows_now_ == 0;
  const bool changed = columns != columns_now_ || rows != rows_now_;
  columns_now_ = columns;
  rows_now_ = rows;
  if (first || !changed || !started_) return;
  if (columns < kColumns || rows < kRows) {
    ShowTooSmall();
  } else {
    RedrawFromTop();
  }
}

void ScreenRenderer::ShowTooSmall() {
  too_small_ = true;
  std::string message = "Orvanta needs a terminal of at least " + std::to_string(kColumns) + " x " +
                        std::to_string(kRows) + " (now " + std::to_string(columns_now_) + " x " +
                        std::to_string(rows_now_) + ")";
  // One line that never wraps: a terminal without a wrap switch would wrap at its edge.
  if (columns_now_ > 1) message.resize(std::min<std::size_t>(message.size(), columns_now_ - 1));
  sink_(out_ + caps_.reset_attributes + caps_.clear_all + message + caps_.show_cursor);
  out_.clear();
  attr_ = console::kTerminalDefault;
  cursor_look_ = CursorLook::kUnknown;
}

void ScreenRenderer::RedrawFromTop() {
  too_small_ = false;
  out_ += caps_.reset_attributes + caps_.clear_all;
  // The model's row 1 is now the terminal's top row; the terminal has all 25 rows.
  row_ = 1;
  column_ = 1;
  rows_reached_ = kRows;
  attr_ = console::kTerminalDefault;
  cursor_look_ = CursorLook::kUnknown;
  shadow_.fill(Cell{});
  scroll_count_ = last_screen_.scroll_count();  // the rows scrolled meanwhile are gone anyway
  Draw(last_screen_, last_shape_);
}

void ScreenRenderer::UseAttribute(Attribute attr) {
  if (attr == attr_) return;
  out_ += SgrFor(attr, caps_.colours, caps_.true_colour);
  attr_ = attr;
}

void ScreenRenderer::MoveTo(int row, int column) {
  if (row > rows_reached_) {
    // New rows come from line feeds; in the default colours, so that a terminal that
    // fills scrolled-in lines with the current background leaves them blank.
    if (row_ != rows_reached_) MoveTo(rows_reached_, 1);
    if (attr_ != console::kTerminalDefault) {
      out_ += caps_.reset_attributes;
      attr_ = console::kTerminalDefault;
    }
    if (column_ != 1) out_ += "\r";
    out_.append(static_cast<std::size_t>(row - rows_reached_), '\n');
    rows_reached_ = row;
    row_ = row;
    column_ = 1;
  }
  if (row < row_) AppendCsi(out_, row_ - row, 'A');
  if (row > row_) AppendCsi(out_, row - row_, 'B');
  row_ = row;
  if (column != column_) {
    if (column == 1) {
      out_ += "\r";
    } else if (caps_.can_address_column) {
      AppendCsi(out_, column, 'G');
    } else {
      out_ += "\r";
      AppendCsi(out_, column - 1, 'C');
    }
    column_ = column;
  }
}

void ScreenRenderer::ScrollModel(long rows) {
  const int n = static_cast<int>(std::min<long>(rows, kRows));
  MoveTo(kRows, 1);
  if (attr_ != console::kTerminalDefault) {
    out_ += caps_.reset_attributes;
    attr_ = console::kTerminalDefault;
  }
  out_.append(static_cast<std::size_t>(n), '\n');
  std::move(shadow_.begin() + n * kColumns, shadow_.end(), shadow_.begin());
  std::fill(shadow_.end() - n * kColumns, shadow_.end(), Cell{});
}

void ScreenRenderer::Present(const console::TextScreen& screen, console::CursorShape shape) {
  last_screen_ = screen;
  last_shape_ = shape;
  if (!started_ || too_small_) return;  // a terminal too small shows its message only
  Draw(screen, shape);
}

// Appends the frame's changes to out_ and sends it.
void ScreenRenderer::Draw(const console::TextScreen& screen, console::CursorShape shape) {
  if (screen.scroll_count() > scroll_count_) ScrollModel(screen.scroll_count() - scroll_count_);
  scroll_count_ = screen.scroll_count();

  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = Shadow(column, row);
      if (cell == shown) continue;
      MoveTo(row, column);
      UseAttribute(cell.attr);
      out_.append(console::Cp437ToUtf8(cell.ch));
      shown = cell;
      column_ = column < kColumns ? column + 1 : kUnknownColumn;
    }
  }

  MoveTo(screen.cursor_row(), screen.cursor_column());
  const CursorLook look =
      shape == console::CursorShape::kUnderline ? CursorLook::kUnderline : CursorLook::kHidden;
  if (look != cursor_look_) {
    out_ += look == CursorLook::kUnderline ? caps_.show_cursor + caps_.underline_cursor
                                           : caps_.hide_cursor;
    cursor_look_ = look;
  }
  if (!out_.empty()) sink_(out_);
  out_.clear();
}

}  // namespace orvanta::terminal
