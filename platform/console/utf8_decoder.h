// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 as typed text arrives from a window or a browser: one character at a time, every
// broken sequence refused byte by byte, so that nothing malformed turns into a control key
// (an over-long "\xC0\x83" would otherwise be Ctrl-C, which breaks).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvanta::console {

// Decodes the character at utf8[at] and moves `at` past it. For a malformed, cut or
// over-long sequence, a stray continuation byte or a lead byte of 0xF8 and above: nothing,
// and `at` moves past that one byte only. `at` must stand inside utf8.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& at);

}  // namespace orvanta::console
