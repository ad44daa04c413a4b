// SPDX-License-Identifier: GPL-2.0-or-later
// Keys from a terminal or any input file descriptor, decoded to the old key codes.
#pragma once

#include <functional>

#include "platform/console/keyboard.h"
#include "platform/terminal/key_decoder.h"

namespace orvanta::terminal {

class TerminalKeyboard final : public console::KeyboardDevice {
 public:
  // input_fd: where the bytes come from. wake_fd (or -1): becomes readable when a break
  // or a resize arrives, so a blocked wait ends. break_requested: whether Ctrl-C was
  // pressed. on_wake: called when wake_fd was readable (a resize is handled there), and
  // must empty it; the wait goes on afterwards.
  TerminalKeyboard(int input_fd, const std::vector<KeySequence>& sequences, int wake_fd = -1,
                   std::function<bool()> break_requested = {}, std::function<void()> on_wake = {});

  // Reads what has arrived without waiting; true when a key is decoded.
  bool KeyWaiting() override;
  // Blocks until a key; Ctrl-C (code 3) once a break is requested; Esc past the end of input.
  console::Key WaitKey() override;
  // Waits on the input for up to timeout; ends as a key (a break, the input's end) arrives.
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override;
  bool BreakRequested() override { return break_requested_ && break_requested_(); }
  bool AtEndOfInput() override;

 private:
  // Reads the bytes that are ready, waiting at most timeout_ms (-1: until some arrive).
  void Pump(int timeout_ms);

  int input_fd_;
  int wake_fd_;
  std::function<bool()> break_requested_;
  std::function<void()> on_wake_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace orvanta::terminal
