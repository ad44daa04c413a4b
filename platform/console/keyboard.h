// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard: ordinary keys are their character, extended keys read as 0 and
// then their scan code, as the old BIOS gave them.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/clock/clock.h"

namespace orvanta::console {

namespace keys {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kCtrlC = 3;
// Second codes of extended keys.
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                              kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace keys

// One key press: an ordinary character (code 1-255), or an extended key (code 0, scan set).
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  static constexpr Key Char(std::uint8_t c) { return {c, 0}; }
  static constexpr Key Extended(std::uint8_t s) { return {0, s}; }
  bool operator==(const Key&) const = default;
};

// A source of key presses: a terminal, a window or a script.
class KeyboardDevice {
 public:
  virtual ~KeyboardDevice() = default;
  // Whether a key press is waiting; does not block (may look at the device briefly).
  virtual bool KeyWaiting() = 0;
  // Returns the next key press, blocking until there is one; past the end of input, Esc.
  virtual Key WaitKey() = 0;
  // Waits until a key press is waiting (or the input ends) or timeout has passed, whichever
  // comes first, and says whether one is waiting; blocks. A device that can wait on its
  // input overrides this so that the wait ends as the key comes; this one looks, sleeps
  // the whole timeout on clock and looks again.
  virtual bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout);
  // Whether Ctrl-C (the old Ctrl-Break) was pressed; does not block.
  virtual bool BreakRequested() { return false; }
  // Whether the input has ended for good (a closed pipe or window); does not block.
  virtual bool AtEndOfInput() { return false; }
};

// Reads a device's keys as the old two-code stream.
class Keyboard {
 public:
  explicit Keyboard(KeyboardDevice& device) : device_(device) {}

  // Whether a code can be read at once, also after the input ended (Esc); does not block.
  bool KeyPressed();
  // Waits up to timeout (on clock, or the device's own wait) for a code that can be read;
  // ends as soon as one can, and says whether one can. Blocks.
  bool KeyPressedWithin(clock::Clock& clock, std::chrono::microseconds timeout);
  // Returns the next code: a character, or 0 followed on the next call by a scan code; blocks.
  std::uint8_t ReadKey();
  // Ends the program with exit code 255 when Ctrl-C was pressed; does not block.
  void CheckBreak();
  bool AtEndOfInput() { return pending_scan_ == 0 && device_.AtEndOfInput(); }
  KeyboardDevice& device() { return device_; }

 private:
  KeyboardDevice& device_;
  std::uint8_t pending_scan_ = 0;
};

}  // namespace orvanta::console
