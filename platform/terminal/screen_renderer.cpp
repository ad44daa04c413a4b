#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <utility>

#include "platform/console/cp437.h"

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

std::string SgrFor(Attribute attr, int terminal_colours) {
  std::string sgr = "\x1b[0";
  if (attr.blink()) sgr += ";5";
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
  return caps_.reset_attributes + caps_.wrap_on + caps_.show_cursor + caps_.keypad_off;
}

void ScreenRenderer::Finish() {
  Suspend();
}

void ScreenRenderer::Suspend() {
  if (!started_) return;
  sink_(RestoreSequence());
  started_ = false;
}

void ScreenRenderer::Resume() {
  if (started_) return;
  // The rows from the cursor down are the model's blank rows; make the terminal agree.
  out_ = "\r" + caps_.reset_attributes + caps_.clear_to_end + caps_.keypad_on + caps_.wrap_off;
  sink_(out_);
  started_ = true;
  attr_ = console::kTerminalDefault;
  cursor_visible_ = true;
  rows_reached_ = row_;
  column_ = 1;
  std::fill(shadow_.begin() + (row_ - 1) * kColumns, shadow_.end(), Cell{});
}

void ScreenRenderer::UseAttribute(Attribute attr) {
  if (attr == attr_) return;
  out_ += SgrFor(attr, caps_.colours);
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
  if (!started_) return;
  out_.clear();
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
  const bool visible = shape == console::CursorShape::kUnderline;
  if (visible != cursor_visible_) {
    out_ += visible ? caps_.show_cursor : caps_.hide_cursor;
    cursor_visible_ = visible;
  }
  if (!out_.empty()) sink_(out_);
}

}  // namespace orvanta::terminal
