// SPDX-License-Identifier: GPL-2.0-or-later
#include "launcher/upper_case.h"

#include <optional>

#include "platform/console/cp437.h"

namespace orvanta::launcher {

namespace {

constexpr char kUnknownCharacter = '?';

// The code point of the UTF-8 sequence at the start of text and its length in bytes, or
// nothing and 1 for a byte that starts no valid sequence.
std::optional<char32_t> TakeCodePoint(std::string_view text, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t code_point = 0;
  char32_t lowest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code_point = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code_point = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code_point = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Must come before the loop, which reads text[1] to text[extra]; a sequence cut off by the end
  // of the text is refused here.
  if (text.size() <= extra) return std::nullopt;
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits: E2 82 AC runs through 0x02 and 0x82 to 0x20AC.
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  // lowest refuses a value written in more bytes than it needs: C0 80 would give 0, below 0x80.
  if (code_point < lowest || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return std::nullopt;
  }
  length = extra + 1;
  return code_point;
}

}  // namespace

char32_t AsciiUpper(char32_t code_point) {
  return code_point >= U'a' && code_point <= U'z' ? code_point - U'a' + U'A' : code_point;
}

UpperCaseTable MakeUpperCaseTable(CaseRule rule) {
  UpperCaseTable table{};
  for (int c = 1; c < 256; ++c) {
    const auto ch = static_cast<std::uint8_t>(c);
    const std::optional<std::uint8_t> upper =
        console::CodePointToCp437(rule(console::Cp437ToCodePoint(ch)));
    // The 0x98 (y with diaeresis) stays 0x98 when rule gives U+0178, which the PC set lacks.
    table[ch] = upper.value_or(ch);
  }
  return table;
}

std::string ToUpper(const UpperCaseTable& table, std::string_view pc_text) {
  std::string upper(pc_text);
  // The cast keeps characters from 0x80 up from becoming negative indexes where char is signed.
  for (char& ch : upper) ch = static_cast<char>(table[static_cast<std::uint8_t>(ch)]);
  return upper;
}

std::string PcTextOfUtf8(std::string_view utf8) {
  std::string pc_text;
  while (!utf8.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> code_point = TakeCodePoint(utf8, length);
    const std::optional<std::uint8_t> ch =
        code_point ? console::CodePointToCp437(*code_point) : std::nullopt;
    pc_text.push_back(ch ? static_cast<char>(*ch) : kUnknownCharacter);
    // length is at least 1, so the loop ends on any input.
    utf8.remove_prefix(length);
  }
  return pc_text;
}

}  // namespace orvanta::launcher
