// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/plain_display.h"

#include "platform/console/cp437.h"

namespace orvanta::terminal {

namespace {
constexpr int kLineFilled = 0;  // no row: the line reached the last column
}  // namespace

void PlainDisplay::Present(const console::TextScreen& screen, console::CursorShape) {
  // A scroll moves the unfinished line's row up with the screen.
  line_row_ -= static_cast<int>(screen.scroll_count() - scroll_count_);
  scroll_count_ = screen.scroll_count();
  cursor_row_ = screen.cursor_row();
  if (track_end_) {
    // A write that filled its row to the last column ends that line: whatever comes next,
    // on any row, starts a new one.
    line_row_ = screen.cursor_column() == 1 ? kLineFilled : cursor_row_;
    track_end_ = false;
  }
}

void PlainDisplay::Stream(std::string_view text, bool line_end) {
  if (text.empty() && !line_end) return;
  std::string out;
  if (line_open_ && cursor_row_ != line_row_) out.push_back('\n');
  console::AppendCp437AsUtf8(out, text);
  if (line_end) out.push_back('\n');
  line_open_ = !line_end;
  track_end_ = line_open_;
  sink_(out);
}

void PlainDisplay::Finish() {
  if (line_open_) sink_("\n");
  line_open_ = false;
}

}  // namespace orvanta::terminal
