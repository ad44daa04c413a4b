// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's key events as the old key codes, mapped as the window maps the same keys
// (platform/sdl/sdl_keys.h), and the text of the page's fields as PC characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/keyboard.h"

namespace orvanta::web {

// The key a keydown event gives, from its KeyboardEvent.key (UTF-8) and its Ctrl and Alt
// state: the extended keys (F1-F10, the cursor block, and the keypad's, which the browser
// names the same with Num Lock off), Enter, Esc, Backspace, Tab and Ctrl with a letter
// (codes 1-26); a key of one character is that character (up to U+00FF as its code,
// anything else as '?'). Nothing for the other keys (modifiers alone, dead keys, Alt
// combinations), which stay the browser's.
std::optional<console::Key> KeyOfDomKey(std::string_view dom_key, bool ctrl, bool alt);

// Text typed into the page's fields (UTF-8) as the PC characters the text programs take
// from a terminal: the typeable characters of the PC set, every other one left out.
std::string PcTextOfUtf8(std::string_view utf8);
// The characters that PcTextOfUtf8 leaves out of a text, each once, in UTF-8 in the order
// typed (broken sequences, which are no characters, aside): the page tells them.
std::string LeftOutOfPcText(std::string_view utf8);

}  // namespace orvanta::web
