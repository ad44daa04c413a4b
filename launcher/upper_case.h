// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher's upper-case table over the PC character set, built once from the case
// rules of the user's country (the locale's), and the conversion of host texts (UTF-8,
// as the command line brings them) into PC characters for the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta::launcher {

// Entry c holds the upper-case form of PC character c; entry 0 is 0.
using UpperCaseTable = std::array<std::uint8_t, 256>;

// The upper-case form of a character by some country's rules (itself when it has none).
using CaseRule = char32_t (*)(char32_t);

// Only the letters a to z have upper-case forms, as where no country rules are known.
char32_t AsciiUpper(char32_t code_point);

// Each PC character whose upper-case form by rule is again a PC character maps to that
// form; all others, the control glyphs included, stay as they are.
UpperCaseTable MakeUpperCaseTable(CaseRule rule);

// Replaces each character c of pc_text by entry c.
std::string ToUpper(const UpperCaseTable& table, std::string_view pc_text);

// The PC characters of a UTF-8 text: each character that the PC set has becomes it, every
// other one (control characters, broken sequences) becomes "?", so nothing the command
// line brings reaches the terminal as a control.
std::string PcTextOfUtf8(std::string_view utf8);

}  // namespace orvanta::launcher
