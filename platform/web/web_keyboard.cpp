// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keyboard.h"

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
