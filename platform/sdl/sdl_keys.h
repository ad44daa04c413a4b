// SPDX-License-Identifier: GPL-2.0-or-later
// SDL key events and text input as the old key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/console/keyboard.h"

namespace orvanta::sdl {

// The key a key-down event gives, from its SDL key code and modifier state: the extended
// keys (F1-F10, the cursor block, the keypad's with Num Lock off), Enter, Esc, Backspace,
// Tab and Ctrl with a letter (codes 1-26). Nothing for keys whose character comes as text.
std::optional<console::Key> KeyOfKeyDown(std::int32_t sdl_keycode, std::uint16_t sdl_modifiers);

// The ordinary keys of a text-input event (UTF-8): each character is one key, ASCII as
// itself, other characters up to U+00FF as their code, anything else as '?'.
std::vector<console::Key> KeysOfText(std::string_view utf8);

}  // namespace orvanta::sdl
