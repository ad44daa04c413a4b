// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/cp437.h"

#include <algorithm>
#include <array>

namespace orvanta::console {

namespace {

// Glyphs of the control positions 0x00-0x1F.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Glyphs of 0x80-0xFF: accented letters, box drawing, blocks, Greek and mathematics.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char32_t kHouse = 0x2302;  // the glyph of 0x7F

// ch must be 0 to 255. The 0x7F test has to come before the plain ASCII one, or that code would
// pass through as the DEL control character. From 0x80 up the table index is ch - 0x80: 0xE1 gives
// index 97, which is U+00DF.
constexpr char32_t CodePointOf(int ch) {
  if (ch < 0x20) return kLowGlyphs[static_cast<std::size_t>(ch)];
  if (ch == 0x7F) return kHouse;
  if (ch < 0x80) return static_cast<char32_t>(ch);
  return kHighGlyphs[static_cast<std::size_t>(ch - 0x80)];
}

// UTF-8 of every glyph, at most three bytes each, built once.
struct Utf8Table {
  // The length array, not a terminating zero, says how many bytes of a row count.
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};
};

// The table is built on the first call and lives until the program ends, so views into it stay
// valid. Initialising a function-local static is thread-safe.
const Utf8Table& Table() {
  static const Utf8Table table = [] {
    Utf8Table t;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int ch = 0; ch < 256; ++ch) {
      std::string s;
      AppendUtf8(s, CodePointOf(ch));
      std::copy(s.begin(), s.end(), t.bytes[static_cast<std::size_t>(ch)].begin());
      t.length[static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(s.size());
    }
    return t;
  }();
  return table;
}

}  // namespace

char32_t Cp437ToCodePoint(std::uint8_t ch) {
  return CodePointOf(ch);
}

// The view points into the static table, so it needs no copy and never dangles. It holds one to
// three bytes; 0x00 gives a single space.
std::string_view Cp437ToUtf8(std::uint8_t ch) {
  const Utf8Table& t = Table();
  return {t.bytes[ch].data(), t.length[ch]};
}

void AppendCp437AsUtf8(std::string& out, std::string_view pc_text) {
  for (const char ch : pc_text) out.append(Cp437ToUtf8(static_cast<std::uint8_t>(ch)));
}

std::string Cp437AsUtf8(std::string_view pc_text) {
  std::string text;
  AppendCp437AsUtf8(text, pc_text);
  return text;
}

// Only the high table is searched, so Enter, Esc and other codes below 0x20 yield nothing and a
// caller must handle them itself. U+00A7 also yields nothing, as its glyph stands only in the low
// table. U+00E9 is found at index 2 and returns 0x82.
std::optional<std::uint8_t> CodePointToCp437(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
  const auto it = std::find(kHighGlyphs.begin(), kHighGlyphs.end(), code_point);
  if (it == kHighGlyphs.end()) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (it - kHighGlyphs.begin()));
}

// The lead byte carries the top bits and each following byte six more. U+2591 takes the three-byte
// form: 0xE2, 0x96, 0x91.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    // No glyph of the tables here reaches this form; U+10000 would give 0xF0, 0x90, 0x80, 0x80.
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace orvanta::console
