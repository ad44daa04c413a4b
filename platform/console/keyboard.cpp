// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/keyboard.h"

#include "platform/core/program_exit.h"

namespace orvanta::console {

namespace {
constexpr int kBreakExitCode = 255;
}

void Keyboard::CheckBreak() {
  if (device_.BreakRequested()) EndProgram(kBreakExitCode);
}

bool Keyboard::KeyPressed() {
  CheckBreak();
  // Input that has ended reads as Esc, so a program polling for keys never waits forever.
  return pending_scan_ != 0 || device_.KeyWaiting() || device_.AtEndOfInput();
}

bool KeyboardDevice::WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) {
  if (KeyWaiting() || AtEndOfInput()) return true;
  clock.Sleep(timeout);
  return KeyWaiting() || AtEndOfInput();
}

bool Keyboard::KeyPressedWithin(clock::Clock& clock, std::chrono::microseconds timeout) {
  CheckBreak();
  if (pending_scan_ != 0) return true;
  // The device looks first: a key typed ahead ends the wait before it begins.
  const bool key = device_.WaitForKey(clock, timeout);
  CheckBreak();
  return key;
}

std::uint8_t Keyboard::ReadKey() {
  CheckBreak();
  if (pending_scan_ != 0) {
    const std::uint8_t scan = pending_scan_;
    pending_scan_ = 0;
    return scan;
  }
  const Key key = device_.WaitKey();
  CheckBreak();
  if (key.code == keys::kCtrlC) EndProgram(kBreakExitCode);
  if (key.code == 0) {
    pending_scan_ = key.scan;
    return 0;
  }
  return key.code;
}

}  // namespace orvanta::console
