// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keyboard.h"

#include <algorithm>

namespace orvanta::web {

bool WebKeyboard::Push(console::Key key) {
  if (buffer_.size() >= kBufferKeys) return false;
  buffer_.push_back(key);
  return true;
}

void WebKeyboard::Reset() {
  buffer_.clear();
  stop_requested_ = false;
}

bool WebKeyboard::WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) {
  const auto deadline = clock.Now() + timeout;
  for (;;) {
    if (!buffer_.empty() || stop_requested_) return true;
    const auto left = deadline - clock.Now();
    if (left.count() <= 0) return false;
    clock.Sleep(std::min<std::chrono::microseconds>(left, kWaitStep));
  }
}

console::Key WebKeyboard::WaitKey() {
  while (buffer_.empty()) {
    if (stop_requested_) return console::Key::Char(console::keys::kEsc);
    clock_.Sleep(kWaitStep);
  }
  const console::Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace orvanta::web
