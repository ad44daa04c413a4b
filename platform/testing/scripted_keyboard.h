// SPDX-License-Identifier: GPL-2.0-or-later
// Testing keyboard: key presses come from a script; when it runs out the input has
// ended and every read gives Esc, as a closed input does. With a clock the script can
// hold keys back until a time, and a wait for a key ends when such a key comes.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/console/keyboard.h"

namespace orvanta::testing {

class ScriptedKeyboard final : public console::KeyboardDevice {
 public:
  // clock (optional, must outlive this): the time At() steps are measured on.
  explicit ScriptedKeyboard(clock::Clock* clock = nullptr) : clock_(clock) {}
  void UseClock(clock::Clock& clock) { clock_ = &clock; }

  // Queues the characters of text as ordinary keys ("\r" is Enter, "\x1b" Esc).
  ScriptedKeyboard& Type(std::string_view text);
  ScriptedKeyboard& Press(console::Key key);
  ScriptedKeyboard& PressExtended(std::uint8_t scan) { return Press(console::Key::Extended(scan)); }
  // Queues a Ctrl-C that is seen as a break when the script reaches it.
  ScriptedKeyboard& Break();
  // Queues a pause: KeyWaiting() answers false this many times before the next key shows.
  ScriptedKeyboard& Idle(int polls);
  // Queues a pause until the clock reads when: no key shows before, and a wait for a key
  // that reaches that time ends there (needs the clock).
  ScriptedKeyboard& At(std::chrono::microseconds when);

  bool KeyWaiting() override;
  console::Key WaitKey() override;
  // One look at the script: a key there ends the wait at once; an At() pause within the
  // timeout ends it at that time; anything else (an Idle() poll among them) lets the whole
  // timeout pass.
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override;
  bool BreakRequested() override;
  bool AtEndOfInput() override { return script_.empty(); }

  // Keys read so far, and how often the program asked whether one was waiting.
  int keys_read() const { return keys_read_; }
  int polls() const { return polls_; }
  std::size_t keys_left() const { return script_.size(); }

 private:
  struct Step {
    enum Kind { kKey, kBreak, kIdle, kUntil } kind;
    console::Key key;
    int idle_polls;
    std::chrono::microseconds until{0};
  };
  void SkipFinishedIdles();

  clock::Clock* clock_ = nullptr;
  std::deque<Step> script_;
  int keys_read_ = 0;
  int polls_ = 0;
  bool break_seen_ = false;
};

}  // namespace orvanta::testing
