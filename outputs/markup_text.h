// SPDX-License-Identifier: GPL-2.0-or-later
// Text for a markup reader (Pango's, a notification service's): the characters that markup
// takes as its own written as entities. Header only, so that the modules take it too.
#pragma once

#include <string>
#include <string_view>

namespace orvanta::chart {

// &, < and > as entities; with quotes, ' and " too (for a reader that may take the text into
// an attribute; a service that shows its body half-parsed would show those entities as
// written). Does not block.
inline std::string MarkupText(std::string_view text, bool quotes) {
  std::string escaped;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '\'':
        escaped += quotes ? "&apos;" : "'";
        break;
      case '"':
        escaped += quotes ? "&quot;" : "\"";
        break;
      default:
        escaped += ch;
    }
  }
  return escaped;
}

}  // namespace orvanta::chart
