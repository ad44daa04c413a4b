// SPDX-License-Identifier: GPL-2.0-or-later
// The upper-case table by country rules, and command-line text turned into PC characters.
#include "launcher/upper_case.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace orvanta::launcher {
namespace {

char32_t FullUpper(char32_t c) {
  // A rule with upper-case forms across the PC set's letters (Latin, Greek).
  switch (c) {
    case U'\u00E4':
      return U'\u00C4';
    case U'\u00E9':
      return U'\u00C9';
    case U'\u00F1':
      return U'\u00D1';
    case U'\u00E0':
      return U'\u00C0';  // no capital in the PC set
    case U'\u03C3':
      return U'\u03A3';
    case U'\u263A':
      return U'\u263B';  // a rule gone wrong on a control glyph
    default:
      return AsciiUpper(c);
  }
}

TEST(UpperCaseTable, EntriesByRule) {
  struct Case {
    const char* name;
    CaseRule rule;
    std::uint8_t ch, upper;
  };
  const Case cases[] = {
      {"entry 0", &FullUpper, 0x00, 0x00},
      {"a", &AsciiUpper, 'a', 'A'},
      {"z", &AsciiUpper, 'z', 'Z'},
      {"upper stays", &AsciiUpper, 'Q', 'Q'},
      {"digit", &AsciiUpper, '7', '7'},
      {"a umlaut without country rules", &AsciiUpper, 0x84, 0x84},
      {"a umlaut", &FullUpper, 0x84, 0x8E},
      {"e acute", &FullUpper, 0x82, 0x90},
      {"n tilde", &FullUpper, 0xA4, 0xA5},
      {"a grave: its capital is not a PC character", &FullUpper, 0x85, 0x85},
      {"sigma", &FullUpper, 0xE5, 0xE4},
      {"a control glyph stays", &FullUpper, 0x01, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeUpperCaseTable(c.rule)[c.ch], c.upper);
  }
}

TEST(UpperCaseTable, LocaleRuleOfTheCLibraryIsUsable) {
  // The C locale knows a to z at least; whatever else it maps must stay in the PC set.
  const UpperCaseTable table = MakeUpperCaseTable(
      [](char32_t c) { return static_cast<char32_t>(std::towupper(static_cast<std::wint_t>(c))); });
  EXPECT_EQ(ToUpper(table, "c:\\orvant"), "C:\\ORVANT");
  EXPECT_EQ(table[0], 0);
}

TEST(PcTextOfUtf8, CharactersOfThePcSetAndQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string pc;
  };
  const Case cases[] = {
      {"ASCII", "C:\\Orvant/x y", "C:\\Orvant/x y"},
      {"two-byte", "j\xC3\xBCrgen", "j\x81rgen"},
      {"three-byte", "\xE2\x96\x88", "\xDB"},
      {"not in the set", "\xE2\x82\xAC|\xF0\x9F\x98\x80", "?|?"},
      {"controls", "\x1b[31m\x07\x7f", "?[31m??"},
      {"broken and overlong", "\xC3(\xC0\xAF\xED\xA0\x80", "?(?????"},
      {"cut at the end", "ab\xE2\x96", "ab??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PcTextOfUtf8(c.utf8), c.pc);
  }
}

}  // namespace
}  // namespace orvanta::launcher
