// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/utf8_decoder.h"

namespace orvanta::console {

namespace {

struct LeadByte {
  unsigned char at_least;
  std::size_t length;
  unsigned char payload_mask;
};

// From the highest lead byte down; below 0x80 a byte is its own character.
constexpr LeadByte kLeadBytes[] = {{0xF0, 4, 0x07}, {0xE0, 3, 0x0F}, {0xC0, 2, 0x1F}};

}  // namespace

std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& at) {
  const std::size_t first = at++;
  const auto lead = static_cast<unsigned char>(utf8[first]);
  if (lead < 0x80) return lead;
  if (lead >= 0xF8) return std::nullopt;
  for (const LeadByte& form : kLeadBytes) {
    if (lead < form.at_least) continue;
    if (first + form.length > utf8.size()) return std::nullopt;
    char32_t code_point = lead & form.payload_mask;
    for (std::size_t k = 1; k < form.length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[first + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code_point = (code_point << 6) | (next & 0x3F);
    }
    if (code_point < 0x80) return std::nullopt;  // over-long
    at = first + form.length;
    return code_point;
  }
  return std::nullopt;  // a continuation byte without its lead
}

}  // namespace orvanta::console
