// SPDX-License-Identifier: GPL-2.0-or-later
// The page's keys: key presses handed over by the page's event handlers, read by the
// program, which waits for them handing the page back to the browser so that the page runs
// on meanwhile. In the browser a key press (or a stop) ends such a wait at once; built for
// the tests, the waits are the clock's, in steps of kWaitStep.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

#include "platform/clock/clock.h"
#include "platform/console/keyboard.h"

namespace orvanta::web {

class WebKeyboard final : public console::KeyboardDevice {
 public:
  // Keys the buffer holds, as the old BIOS buffer did; more are dropped until it drains,
  // so a held key cannot pile up work.
  static constexpr std::size_t kBufferKeys = 15;
  static constexpr std::chrono::milliseconds kWaitStep{10};

  explicit WebKeyboard(clock::Clock& clock) : clock_(clock) {}

  // Adds a key press; false when the buffer is full and the key was dropped. Does not block.
  bool Push(console::Key key);
  // Ends the program at its next look at the keys, as Ctrl-Break ends it (exit code 255),
  // so that the page can start it afresh. Does not block.
  void RequestStop();
  // Empties the buffer and withdraws a stop, for the next run. Does not block.
  void Reset();

  bool KeyWaiting() override { return !buffer_.empty(); }
  // Waits until a key; a stop ends the wait with Esc, and the break with it.
  console::Key WaitKey() override;
  // Waits up to timeout, handing the page back to the browser meanwhile; ends as a key
  // (or a stop) comes.
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override;
  bool BreakRequested() override { return stop_requested_; }

 private:
  // Waits up to duration, or less: until a key or a stop in the browser, one kWaitStep of
  // the clock at most in the tests' build.
  void Nap(clock::Clock& clock, std::chrono::microseconds duration);

  clock::Clock& clock_;
  std::deque<console::Key> buffer_;
  bool stop_requested_ = false;
};

}  // namespace orvanta::web
