// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keys.h"

#include <array>
#include <string>

#include "platform/console/cp437.h"
#include "platform/console/utf8_decoder.h"

namespace orvanta::web {

namespace {

namespace keys = console::keys;

// One named key and the code it gives. dom_key is compared whole and case-sensitively.
struct KeyMapping {
  std::string_view dom_key;
  console::Key key;
};

// The array's length is deduced from its elements. Each name has at least two characters, so a
// typed letter never matches here and falls through to the single-character path.
constexpr std::array kKeyMappings{
    KeyMapping{"Enter", console::Key::Char(keys::kEnter)},
    KeyMapping{"Escape", console::Key::Char(keys::kEsc)},
    KeyMapping{"Backspace", console::Key::Char(keys::kBackspace)},
    KeyMapping{"Tab", console::Key::Char(keys::kTab)},
    KeyMapping{"F1", console::Key::Extended(keys::kF1)},
    KeyMapping{"F2", console::Key::Extended(keys::kF2)},
    KeyMapping{"F3", console::Key::Extended(keys::kF3)},
    KeyMapping{"F4", console::Key::Extended(keys::kF4)},
    KeyMapping{"F5", console::Key::Extended(keys::kF5)},
    KeyMapping{"F6", console::Key::Extended(keys::kF6)},
    KeyMapping{"F7", console::Key::Extended(keys::kF7)},
    KeyMapping{"F8", console::Key::Extended(keys::kF8)},
    KeyMapping{"F9", console::Key::Extended(keys::kF9)},
    KeyMapping{"F10", console::Key::Extended(keys::kF10)},
    KeyMapping{"Home", console::Key::Extended(keys::kHome)},
    KeyMapping{"ArrowUp", console::Key::Extended(keys::kUp)},
    KeyMapping{"PageUp", console::Key::Extended(keys::kPgUp)},
    KeyMapping{"ArrowLeft", console::Key::Extended(keys::kLeft)},
    KeyMapping{"ArrowRight", console::Key::Extended(keys::kRight)},
    KeyMapping{"End", console::Key::Extended(keys::kEnd)},
    KeyMapping{"ArrowDown", console::Key::Extended(keys::kDown)},
    KeyMapping{"PageDown", console::Key::Extended(keys::kPgDn)},
    KeyMapping{"Insert", console::Key::Extended(keys::kIns)},
    KeyMapping{"Delete", console::Key::Extended(keys::kDel)},
};

// The code point of a text of exactly one well-formed UTF-8 character, else nothing.
std::optional<char32_t> SingleCodePoint(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  std::size_t at = 0;
  const std::optional<char32_t> code_point = console::NextCodePoint(utf8, at);
  // One character was read; bytes left over mean a key name not in the table, such as "Shift",
  // where at stops at 1 of 5.
  if (at != utf8.size()) return std::nullopt;
  return code_point;
}

}  // namespace

std::optional<console::Key> KeyOfDomKey(std::string_view dom_key, bool ctrl, bool alt) {
  // Named keys are looked up before ctrl and alt are considered, so Alt with F1 still gives F1.
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.dom_key == dom_key) return mapping.key;
  }
  const std::optional<char32_t> code_point = SingleCodePoint(dom_key);
  if (!code_point || alt) return std::nullopt;
  if (ctrl) {
    // Setting bit 0x20 folds upper case onto lower: 'C' (0x43) becomes 'c' (0x63) and gives code
    // 3. Only the letters land in a-z; '[' (0x5B) becomes 0x7B and is refused.
    const char32_t lower = *code_point | 0x20;
    if (lower < U'a' || lower > U'z') return std::nullopt;
    return console::Key::Char(static_cast<std::uint8_t>(lower - U'a' + 1));
  }
  // Control characters come only as the named keys above.
  if (*code_point < 0x20 || *code_point == 0x7F) return std::nullopt;
  // The range check comes before the cast, which would otherwise cut U+20AC down to 0xAC instead
  // of giving '?'.
  return console::Key::Char(static_cast<std::uint8_t>(*code_point <= 0xFF ? *code_point : U'?'));
}

}  // namespace orvanta::web

namespace orvanta::web {

std::string PcTextOfUtf8(std::string_view utf8) {
  std::string pc_text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> code_point = console::NextCodePoint(utf8, at);
    // Skipping a broken sequence relies on NextCodePoint having moved at past it; otherwise the
    // loop would not end.
    if (!code_point) continue;
    if (const auto pc = console::CodePointToCp437(*code_point)) {
      pc_text.push_back(static_cast<char>(*pc));
    }
  }
  return pc_text;
}

// The same walk as PcTextOfUtf8 with the test turned round, so both must use the same conversion
// to stay complementary. "€a€" gives a single "€".
std::string LeftOutOfPcText(std::string_view utf8) {
  std::string left_out, character;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> code_point = console::NextCodePoint(utf8, at);
    if (!code_point || console::CodePointToCp437(*code_point)) continue;
    // AppendUtf8 adds to the string, so the previous character has to go first.
    character.clear();
    console::AppendUtf8(character, *code_point);
    // Whole UTF-8 sequences match only whole sequences.
    if (left_out.find(character) == std::string::npos) left_out += character;
  }
  return left_out;
}

}  // namespace orvanta::web
