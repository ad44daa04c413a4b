// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/console/utf8_decoder.h"

namespace orvanta::sdl {

namespace {

namespace keys = console::keys;

// Splits keyboard input between two SDL events so that a key press is queued once. KeyOfKeyDown
// searches the tables below for keys that produce no text and gives nothing for the others;
// KeysOfText then supplies those from the text-input event. SdlWindow::Handle appends the results
// of both to one queue, in the order the events arrive.
struct KeyMapping {
  SDL_Keycode keycode;
  console::Key key;
};

// Searched before the modifiers are looked at, so Shift, Ctrl or Alt with one of these keys gives
// the same key as without.
constexpr KeyMapping kKeyMappings[] = {
    {SDLK_RETURN, console::Key::Char(keys::kEnter)},
    {SDLK_KP_ENTER, console::Key::Char(keys::kEnter)},
    {SDLK_ESCAPE, console::Key::Char(keys::kEsc)},
    {SDLK_BACKSPACE, console::Key::Char(keys::kBackspace)},
    {SDLK_TAB, console::Key::Char(keys::kTab)},
    {SDLK_F1, console::Key::Extended(keys::kF1)},
    {SDLK_F2, console::Key::Extended(keys::kF2)},
    {SDLK_F3, console::Key::Extended(keys::kF3)},
    {SDLK_F4, console::Key::Extended(keys::kF4)},
    {SDLK_F5, console::Key::Extended(keys::kF5)},
    {SDLK_F6, console::Key::Extended(keys::kF6)},
    {SDLK_F7, console::Key::Extended(keys::kF7)},
    {SDLK_F8, console::Key::Extended(keys::kF8)},
    {SDLK_F9, console::Key::Extended(keys::kF9)},
    {SDLK_F10, console::Key::Extended(keys::kF10)},
    {SDLK_HOME, console::Key::Extended(keys::kHome)},
    {SDLK_UP, console::Key::Extended(keys::kUp)},
    {SDLK_PAGEUP, console::Key::Extended(keys::kPgUp)},
    {SDLK_LEFT, console::Key::Extended(keys::kLeft)},
    {SDLK_RIGHT, console::Key::Extended(keys::kRight)},
    {SDLK_END, console::Key::Extended(keys::kEnd)},
    {SDLK_DOWN, console::Key::Extended(keys::kDown)},
    {SDLK_PAGEDOWN, console::Key::Extended(keys::kPgDn)},
    {SDLK_INSERT, console::Key::Extended(keys::kIns)},
    {SDLK_DELETE, console::Key::Extended(keys::kDel)},
};

// The keypad's cursor keys; with Num Lock on they type digits instead (as text).
constexpr KeyMapping kKeypadMappings[] = {
    {SDLK_KP_7, console::Key::Extended(keys::kHome)},
    {SDLK_KP_8, console::Key::Extended(keys::kUp)},
    {SDLK_KP_9, console::Key::Extended(keys::kPgUp)},
    {SDLK_KP_4, console::Key::Extended(keys::kLeft)},
    {SDLK_KP_6, console::Key::Extended(keys::kRight)},
    {SDLK_KP_1, console::Key::Extended(keys::kEnd)},
    {SDLK_KP_2, console::Key::Extended(keys::kDown)},
    {SDLK_KP_3, console::Key::Extended(keys::kPgDn)},
    {SDLK_KP_0, console::Key::Extended(keys::kIns)},
    {SDLK_KP_PERIOD, console::Key::Extended(keys::kDel)},
};

}  // namespace

std::optional<console::Key> KeyOfKeyDown(std::int32_t sdl_keycode, std::uint16_t sdl_modifiers) {
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.keycode == sdl_keycode) return mapping.key;
  }
  // With Num Lock on the keypad codes fall through to nullopt; matching them here as well would
  // give a cursor key on top of the digit's text.
  if ((sdl_modifiers & KMOD_NUM) == 0) {
    for (const KeyMapping& mapping : kKeypadMappings) {
      if (mapping.keycode == sdl_keycode) return mapping.key;
    }
  }
  // Ctrl with a letter types a control character, which comes as no text.
  if ((sdl_modifiers & KMOD_CTRL) != 0 && (sdl_modifiers & KMOD_ALT) == 0 &&
      sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    // SDL's letter codes are the lower-case ASCII values, in sequence: Ctrl-C is 99 - 97 + 1 = 3.
    // Either Ctrl key counts, and Shift makes no difference.
    return console::Key::Char(static_cast<std::uint8_t>(sdl_keycode - SDLK_a + 1));
  }
  return std::nullopt;
}

// NextCodePoint has to move i forward on every call, also when it finds no valid character, or the
// loop would not end.
std::vector<console::Key> KeysOfText(std::string_view utf8) {
  std::vector<console::Key> keys_typed;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A broken or over-long sequence is a '?' for each of its bytes, never a control key.
    const char32_t code_point = console::NextCodePoint(utf8, i).value_or(U'?');
    // A zero character gives no key at all, while the characters around it are kept.
    if (code_point == 0) continue;
    // The cast keeps only eight bits, so the range is checked first: U+00E9 becomes 233, but
    // U+20AC becomes '?' and not its low byte 0xAC.
    keys_typed.push_back(
        console::Key::Char(static_cast<std::uint8_t>(code_point <= 0xFF ? code_point : U'?')));
  }
  return keys_typed;
}

}  // namespace orvanta::sdl
