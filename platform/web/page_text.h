// SPDX-License-Identifier: GPL-2.0-or-later
// The text the chart program writes (its last lines, a report of why it ended) as lines
// under the page's canvas; the text screen's cells are not shown.
#pragma once

#include <string>

#include "platform/console/text_display.h"

namespace orvanta::web {

class PageText final : public console::TextDisplay {
 public:
  void Present(const console::TextScreen&, console::CursorShape) override {}
  void Stream(std::string_view text, bool line_end) override;

 private:
  std::string line_;
};

}  // namespace orvanta::web
