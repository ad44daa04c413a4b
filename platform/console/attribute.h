// SPDX-License-Identifier: GPL-2.0-or-later
// A text cell's colours: the PC attribute byte (blink, background 0-7, foreground
// 0-15), plus marks for the terminal's own default colours, which stand in for the
// colours found under the cursor when the program started.
#pragma once

#include <cstdint>

namespace orvanta::console {

struct Attribute {
  std::uint8_t pc = 0x07;           // bit 7 blink, bits 4-6 background, bits 0-3 foreground
  bool default_foreground = false;  // show the terminal's default foreground
  bool default_background = false;  // show the terminal's default background

  int foreground() const { return pc & 0x0F; }
  int background() const { return (pc >> 4) & 0x07; }
  bool blink() const { return (pc & 0x80) != 0; }

  // Foreground 0-15, plus 128 for blink; keeps the background.
  Attribute WithForeground(int colour) const {
    Attribute a = *this;
    a.pc = static_cast<std::uint8_t>((pc & 0x70) | (colour & 0x8F));
    a.default_foreground = false;
    return a;
  }
  // Background 0-7; keeps foreground and blink.
  Attribute WithBackground(int colour) const {
    Attribute a = *this;
    a.pc = static_cast<std::uint8_t>((pc & 0x8F) | ((colour & 0x07) << 4));
    a.default_background = false;
    return a;
  }

  bool operator==(const Attribute&) const = default;
};

// The start-up colours of a terminal: its defaults, modelled as light grey on black.
inline constexpr Attribute kTerminalDefault{0x07, true, true};

struct Cell {
  std::uint8_t ch = ' ';  // PC character set (code page 437)
  Attribute attr = kTerminalDefault;
  bool operator==(const Cell&) const = default;
};

}  // namespace orvanta::console
