// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/base64.h"

#include <string_view>

namespace orvanta::terminal {

namespace {

// Turns every three bytes into four digits of six bits, each looked up here by its value, and pads
// a shorter last group with '='.
constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

void Base64(const std::uint8_t* bytes, std::size_t size, std::string& out) {
  out.clear();
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                (std::uint32_t{bytes[i + 1]} << 8) | std::uint32_t{bytes[i + 2]};
    out += kBase64Digits[(group >> 18) & 63];
    out += kBase64Digits[(group >> 12) & 63];
    out += kBase64Digits[(group >> 6) & 63];
    out += kBase64Digits[group & 63];
  }
  // One byte left gives two digits and two '='; two give three digits and one '='.
  if (i < size) {
    const bool two = i + 1 < size;
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (two ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    out += kBase64Digits[(group >> 18) & 63];
    out += kBase64Digits[(group >> 12) & 63];
    out += two ? kBase64Digits[(group >> 6) & 63] : '=';
    out += '=';
  }
}

}  // namespace orvanta::terminal
