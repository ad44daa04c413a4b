// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's keys as the old key codes, as the window maps them, and the text of the
// page's fields as the PC characters the text programs take.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/web_keys.h"

namespace orvanta::web {
namespace {

namespace keys = console::keys;
using console::Key;

TEST(WebKeys, DomKeysGiveTheWindowsKeyCodes) {
  struct Case {
    const char* dom_key;
    bool ctrl, alt;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {"F1", false, false, Key::Extended(keys::kF1)},
      {"F3", false, false, Key::Extended(keys::kF3)},
      {"F10", false, false, Key::Extended(keys::kF10)},
      {"F1", true, false, Key::Extended(keys::kF1)},  // modifiers do not change named keys
      {"ArrowUp", false, false, Key::Extended(keys::kUp)},
      {"ArrowDown", false, false, Key::Extended(keys::kDown)},
      {"PageUp", false, false, Key::Extended(keys::kPgUp)},
      {"PageDown", false, false, Key::Extended(keys::kPgDn)},
      {"Home", false, false, Key::Extended(keys::kHome)},
      {"End", false, false, Key::Extended(keys::kEnd)},
      {"Insert", false, false, Key::Extended(keys::kIns)},
      {"Delete", false, false, Key::Extended(keys::kDel)},
      {"Escape", false, false, Key::Char(keys::kEsc)},
      {"Enter", false, false, Key::Char(keys::kEnter)},
      {"Backspace", false, false, Key::Char(keys::kBackspace)},
      {"Tab", false, false, Key::Char(keys::kTab)},
      {"a", false, false, Key::Char('a')},
      {" ", false, false, Key::Char(' ')},
      {"\xC3\xA9", false, false, Key::Char(0xE9)},     // e acute: its code, as in the window
      {"\xE2\x82\xAC", false, false, Key::Char('?')},  // the euro sign is past U+00FF
      {"c", true, false, Key::Char(keys::kCtrlC)},
      {"C", true, false, Key::Char(keys::kCtrlC)},
      {"z", true, false, Key::Char(26)},
      {"1", true, false, std::nullopt},
      {"a", false, true, std::nullopt},
      {"Shift", false, false, std::nullopt},
      {"Control", true, false, std::nullopt},
      {"Dead", false, false, std::nullopt},
      {"F11", false, false, std::nullopt},
      {"Unidentified", false, false, std::nullopt},
      {"", false, false, std::nullopt},
      {"\xC1\x83", false, false, std::nullopt},  // an over-long Ctrl-C must not break
      {"\xC3", false, false, std::nullopt},      // cut short
      {"\x03", false, false, std::nullopt},      // control characters come only by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.dom_key + "] ctrl " + std::to_string(c.ctrl) + " alt " +
                 std::to_string(c.alt));
    EXPECT_EQ(KeyOfDomKey(c.dom_key, c.ctrl, c.alt), c.key);
  }
}

TEST(WebKeys, FieldTextBecomesPcCharacters) {
  struct Case {
    const char* utf8;
    std::string pc;
  };
  const Case cases[] = {
      {"Ada Lovelace", "Ada Lovelace"},
      {"Zo\xC3\xAB M\xC3\xBCller", "Zo\x89 M\x81ller"},  // the PC set's e and u diaereses
      {"5\xE2\x82\xAC", "5"},                            // no euro in the PC set: left out
      {"a\tb", "ab"},                                    // no control characters
      {"a\xC3", "a"},                                    // a broken sequence: left out
      {"\xC1\x81x", "x"},                                // an over-long one too
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(PcTextOfUtf8(c.utf8), c.pc);
  }
}

TEST(WebKeys, CharactersLeftOutOfThePcSetAreToldOnce) {
  struct Case {
    const char* utf8;
    const char* left_out;
  };
  const Case cases[] = {
      {"Ada Lovelace", ""},
      {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m-\xC3\x98re", "\xC3\x98"},          // O with a stroke only
      {"\xC3\x98le \xF0\x9F\x98\x80 \xC3\x98", "\xC3\x98\xF0\x9F\x98\x80"},  // each once, as typed
      {"5\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"a\tb", "\t"},
      {"a\xC3", ""},  // a broken sequence is no character to tell
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(LeftOutOfPcText(c.utf8), c.left_out);
  }
}

}  // namespace
}  // namespace orvanta::web
