// SPDX-License-Identifier: GPL-2.0-or-later
// Testing keyboard: key presses come from a script; when it runs out the input has
// ended and every read gives Esc, as a closed input does.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/console/keyboard.h"

namespace orvanta::testing {

class ScriptedKeyboard final : public console::KeyboardDevice {
 public:
  ScriptedKeyboard() = default;

  // Queues the characters of text as ordinary keys ("\r" is Enter, "\x1b" Esc).
  ScriptedKeyboard& Type(std::string_view text);
  ScriptedKeyboard& Press(console::Key key);
  ScriptedKeyboard& PressExtended(std::uint8_t scan) { return Press(console::Key::Extended(scan)); }
  // Queues a Ctrl-C that is seen as a break when the script reaches it.
  ScriptedKeyboard& Break();
  // Queues a pause: KeyWaiting() answers false this many times before the next key shows.
  ScriptedKeyboard& Idle(int polls);

  bool KeyWaiting() override;
  console::Key WaitKey() override;
  bool BreakRequested() override;
  bool AtEndOfInput() override { return script_.empty(); }

  // Keys read so far, and how often the program asked whether one was waiting.
  int keys_read() const { return keys_read_; }
  int polls() const { return polls_; }
  std::size_t keys_left() const { return script_.size(); }

 private:
  struct Step {
    enum Kind { kKey, kBreak, kIdle } kind;
    console::Key key;
    int idle_polls;
  };
  void SkipFinishedIdles();

  std::deque<Step> script_;
  int keys_read_ = 0;
  int polls_ = 0;
  bool break_seen_ = false;
};

}  // namespace orvanta::testing
