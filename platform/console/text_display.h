// SPDX-License-Identifier: GPL-2.0-or-later
// Where the text screen is shown: a terminal, a plain stream, or nothing (tests).
#pragma once

#include <string_view>

#include "platform/console/text_screen.h"

namespace orvanta::console {

enum class CursorShape { kUnderline, kHidden };

class TextDisplay {
 public:
  virtual ~TextDisplay() = default;
  // Brings the device up to date with the screen's cells, cursor and cursor shape; does not block.
  virtual void Present(const TextScreen& screen, CursorShape shape) = 0;
  // Told after every operation that changed the screen, before the Present that shows it,
  // for devices that follow each change (a plain stream tracks its lines); does not block.
  virtual void Update(const TextScreen& /*screen*/, CursorShape /*shape*/) {}
  // Receives text as it is written (line_end: a line end follows), for devices that show a
  // plain stream instead of cells; does not block.
  virtual void Stream(std::string_view /*text*/, bool /*line_end*/) {}
};

}  // namespace orvanta::console
