// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/page_text.h"

#include <emscripten.h>

#include "platform/console/cp437.h"

namespace orvanta::web {

namespace {

// clang-format off
EM_JS(void, WriteTextLine, (const char* utf8), {
  Module.orvantaPage.textLine(UTF8ToString(utf8));
});
// clang-format on

}  // namespace

// Pieces gather in line_ until one ends the line, as the script takes whole lines: "AB", then "CD"
// with line_end, goes out as "ABCD".
void PageText::Stream(std::string_view text, bool line_end) {
  line_ += text;
  if (!line_end) return;
  WriteTextLine(console::Cp437AsUtf8(line_).c_str());
  line_.clear();
}

}  // namespace orvanta::web
