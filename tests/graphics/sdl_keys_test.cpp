// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the old codes.
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace orvanta::sdl {
namespace {

using console::Key;
namespace keys = console::keys;

TEST(SdlKeys, KeyEventsGiveTheExtendedAndControlKeys) {
  struct Case {
    SDL_Keycode keycode;
    std::uint16_t modifiers;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDLK_F1, KMOD_NONE, Key::Extended(59)},
      {SDLK_F10, KMOD_NONE, Key::Extended(68)},
      {SDLK_HOME, KMOD_NONE, Key::Extended(71)},
      {SDLK_UP, KMOD_NONE, Key::Extended(72)},
      {SDLK_PAGEUP, KMOD_NONE, Key::Extended(73)},
      {SDLK_LEFT, KMOD_NONE, Key::Extended(75)},
      {SDLK_RIGHT, KMOD_NONE, Key::Extended(77)},
      {SDLK_END, KMOD_NONE, Key::Extended(79)},
      {SDLK_DOWN, KMOD_NONE, Key::Extended(80)},
      {SDLK_PAGEDOWN, KMOD_NONE, Key::Extended(81)},
      {SDLK_INSERT, KMOD_NONE, Key::Extended(82)},
      {SDLK_DELETE, KMOD_NONE, Key::Extended(83)},
      {SDLK_RETURN, KMOD_NONE, Key::Char(keys::kEnter)},
      {SDLK_KP_ENTER, KMOD_NUM, Key::Char(keys::kEnter)},
      {SDLK_ESCAPE, KMOD_NONE, Key::Char(keys::kEsc)},
      {SDLK_BACKSPACE, KMOD_NONE, Key::Char(keys::kBackspace)},
      {SDLK_TAB, KMOD_NONE, Key::Char(keys::kTab)},
      {SDLK_KP_8, KMOD_NONE, Key::Extended(72)},  // Num Lock off: the keypad's cursor keys
      {SDLK_KP_3, KMOD_NONE, Key::Extended(81)},
      {SDLK_KP_8, KMOD_NUM, std::nullopt},  // Num Lock on: the digit comes as text
      {SDLK_c, KMOD_LCTRL, Key::Char(3)},   // Ctrl-C, the break key
      {SDLK_a, KMOD_RCTRL, Key::Char(1)},
      {SDLK_c, KMOD_LCTRL | KMOD_LALT, std::nullopt},
      {SDLK_a, KMOD_NONE, std::nullopt},  // comes as text
      {SDLK_F11, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyOfKeyDown(c.keycode, c.modifiers), c.key) << SDL_GetKeyName(c.keycode);
  }
}

TEST(SdlKeys, TextGivesOneOrdinaryKeyPerCharacter) {
  EXPECT_EQ(KeysOfText("a"), std::vector<Key>{Key::Char('a')});
  EXPECT_EQ(KeysOfText("Z1 "), (std::vector<Key>{Key::Char('Z'), Key::Char('1'), Key::Char(' ')}));
  EXPECT_EQ(KeysOfText("\xC3\xA9"), std::vector<Key>{Key::Char(0xE9)});     // é
  EXPECT_EQ(KeysOfText("\xE2\x82\xAC"), std::vector<Key>{Key::Char('?')});  // €
  EXPECT_EQ(KeysOfText("\xF0\x9F\x98\x80x"), (std::vector<Key>{Key::Char('?'), Key::Char('x')}));
  // Broken sequences are one '?' per byte, never a control key: "\xC3" alone would be Ctrl-C.
  EXPECT_EQ(KeysOfText("\xC3"), std::vector<Key>{Key::Char('?')});
  EXPECT_EQ(KeysOfText("\xC3x"), (std::vector<Key>{Key::Char('?'), Key::Char('x')}));
  EXPECT_EQ(KeysOfText("\xC0\x83"), (std::vector<Key>{Key::Char('?'), Key::Char('?')}));
  EXPECT_TRUE(KeysOfText("").empty());
}

}  // namespace
}  // namespace orvanta::sdl
