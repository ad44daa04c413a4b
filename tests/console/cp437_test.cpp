// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/cp437.h"

#include <gtest/gtest.h>

namespace orvanta::console {
namespace {

// Holds the code page 437 table to account in both directions: a sample of bytes against their
// UTF-8 glyphs, two properties checked over the 256 byte values, and the way back from a code
// point to a byte. The round trip is asked only of 0x20 and up without 0x7F.
struct GlyphCase {
  std::uint8_t ch;
  const char* utf8;
};

TEST(Cp437Test, SampleGlyphs) {
  const GlyphCase cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x04, "♦"},      {0x07, "•"},
      {0x0A, "◙"}, {0x0D, "♪"}, {0x1A, "→"}, {0x1B, "←"}, {0x1F, "▼"},      {'A', "A"},
      {0x7F, "⌂"}, {0x80, "Ç"}, {0x81, "ü"}, {0x9E, "₧"}, {0xB0, "░"},      {0xB1, "▒"},
      {0xB2, "▓"}, {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"}, {0xC9, "╔"},      {0xCD, "═"},
      {0xCE, "╬"}, {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xE1, "ß"},      {0xE6, "µ"},
      {0xF9, "∙"}, {0xFA, "·"}, {0xFB, "√"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.ch), c.utf8) << static_cast<int>(c.ch);
}

TEST(Cp437Test, NoGlyphIsAControlCharacterAndAllAreDistinct) {
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t cp = Cp437ToCodePoint(static_cast<std::uint8_t>(ch));
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << ch;
    // Starts at 1 because 0x00 and 0x20 both show as a space, so 0x00 is left out of the
    // comparison. 0xFF passes as a glyph of its own, the no-break space U+00A0.
    for (int other = 1; other < ch; ++other) {
      EXPECT_NE(cp, Cp437ToCodePoint(static_cast<std::uint8_t>(other))) << ch << " " << other;
    }
  }
}

TEST(Cp437Test, TypedCharactersMapBack) {
  for (int ch = 0x20; ch < 256; ++ch) {
    if (ch == 0x7F) continue;
    EXPECT_EQ(CodePointToCp437(Cp437ToCodePoint(static_cast<std::uint8_t>(ch))), ch) << ch;
  }
  EXPECT_EQ(CodePointToCp437(U'☺'), std::nullopt);  // control glyphs are not typeable
  EXPECT_EQ(CodePointToCp437(U'€'), std::nullopt);
  EXPECT_EQ(CodePointToCp437(0x1b), std::nullopt);
}

}  // namespace
}  // namespace orvanta::console
