// SPDX-License-Identifier: GPL-2.0-or-later
// The PC character set (code page 437) and Unicode: every one of the 256 codes is a
// visible glyph, the control positions 0x00-0x1F and 0x7F included, so a text never
// sends a raw control character to the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::console {

// The Unicode code point shown for a PC character (0x00 is a blank).
char32_t Cp437ToCodePoint(std::uint8_t ch);
// The UTF-8 form of a PC character's glyph; never a control character.
std::string_view Cp437ToUtf8(std::uint8_t ch);
// Appends a PC text as UTF-8.
void AppendCp437AsUtf8(std::string& out, std::string_view pc_text);
// A PC text as UTF-8.
std::string Cp437AsUtf8(std::string_view pc_text);
// The PC character typed as a code point: ASCII 0x20-0x7E as itself, the characters of
// 0x80-0xFF by their glyphs; nothing for others (the control glyphs are not typeable).
std::optional<std::uint8_t> CodePointToCp437(char32_t code_point);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace orvanta::console
