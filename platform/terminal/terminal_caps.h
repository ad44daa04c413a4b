// SPDX-License-Identifier: GPL-2.0-or-later
// What the backend needs to know about a terminal, learnt from its terminfo entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace orvanta::terminal {

struct TerminalCaps {
  std::string hide_cursor = "\x1b[?25l";      // civis
  std::string show_cursor = "\x1b[?25h";      // cnorm: the normal cursor
  std::string underline_cursor = "\x1b[3 q";  // Ss with 3: the blinking underline cursor
  std::string default_cursor = "\x1b[2 q";    // Se: the terminal's own cursor style
  std::string keypad_on = "\x1b[?1h\x1b=";    // smkx: keys send what terminfo lists
  std::string keypad_off = "\x1b[?1l\x1b>";   // rmkx
  std::string reset_attributes = "\x1b[m";    // sgr0
  std::string clear_to_end = "\x1b[J";        // ed: clear to the end of the screen
  std::string clear_all = "\x1b[H\x1b[2J";    // clear: clear all, the cursor at the top
  std::string wrap_off = "\x1b[?7l";          // rmam (empty: the terminal has none)
  std::string wrap_on = "\x1b[?7h";           // smam
  int colours = 256;                          // colors
  bool true_colour = false;                   // the PC colours as 24-bit colours
  bool can_address_column = true;             // hpa (else columns by CR and cuf)
  std::vector<KeySequence> keys;              // terminfo's key sequences, then the fallbacks
};

// Whether a COLORTERM value (null: unset) says the terminal takes 24-bit colour.
bool TakesTrueColour(const char* colorterm);

// Capabilities of an xterm-like terminal, for tests and as the base of the learnt ones.
TerminalCaps XtermCaps();

// Reads the terminfo entry of $TERM for the terminal on fd; nothing when there is no entry
// or the terminal cannot move its cursor (then the program runs as plain lines).
std::optional<TerminalCaps> LoadTerminalCaps(int fd);

}  // namespace orvanta::terminal
