// SPDX-License-Identifier: GPL-2.0-or-later
// The console as plain lines, for output that is not a terminal: written text in UTF-8
// with its line ends, no escape sequences. A write on another row than where the last
// write ended starts a new line, so positioned texts do not run together; so does any write
// after one that filled its row to the last column (rows written whole, one by one).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/console/text_display.h"

namespace orvanta::terminal {

class PlainDisplay final : public console::TextDisplay {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit PlainDisplay(Sink sink) : sink_(std::move(sink)) {}

  void Present(const console::TextScreen& screen, console::CursorShape shape) override;
  // Follows every change: a line's end is known from where each write left the cursor.
  void Update(const console::TextScreen& screen, console::CursorShape shape) override {
    Present(screen, shape);
  }
  void Stream(std::string_view text, bool line_end) override;
  // Ends an unfinished line, so the output ends with a line end; does not block.
  void Finish();

 private:
  Sink sink_;
  int cursor_row_ = 1;  // the screen's cursor row at the last Present
  long scroll_count_ = 0;
  int line_row_ = 1;        // row where the unfinished line's last write ended
  bool line_open_ = false;  // text was written since the last line end
  bool track_end_ = false;  // the next Present tells where the last write ended
};

}  // namespace orvanta::terminal
