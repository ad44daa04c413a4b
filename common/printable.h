// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta::common {

// A text from the command line or the environment (a folder's name, say) as it may be
// written to the terminal: control bytes (an escape sequence in it) as \xNN, never raw.
// Does not block.
inline std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown.push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 15]);
    } else {
      shown.push_back(ch);
    }
  }
  return shown;
}

}  // namespace orvanta::common
