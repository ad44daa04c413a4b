// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keyboard.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The program's wait, set aside (Asyncify) until the page's timer or the next key press.
// clang-format off
EM_ASYNC_JS(void, orv_nap_js, (int timeout_ms), {
  await new Promise(function(resolve) {
    var timer = 0;
    // Both the timer and a key press end the nap through here; clearing the timer and the global
    // leaves nothing behind that could end a later nap.
    function end() {
      clearTimeout(timer);
      globalThis.orvEndNap = null;
      resolve();
    }
    timer = setTimeout(end, timeout_ms);
    globalThis.orvEndNap = end;
  });
});
EM_JS(void, orv_end_nap_js, (), {
  if (globalThis.orvEndNap) globalThis.orvEndNap();
});
// clang-format on
#endif

namespace orvanta::web {

// A full buffer refuses the new key and keeps the older ones; the caller learns of it from the
// false.
bool WebKeyboard::Push(console::Key key) {
  if (buffer_.size() >= kBufferKeys) return false;
  buffer_.push_back(key);
#ifdef __EMSCRIPTEN__
  orv_end_nap_js();
#endif
  return true;
}

void WebKeyboard::RequestStop() {
  stop_requested_ = true;
#ifdef __EMSCRIPTEN__
  orv_end_nap_js();
#endif
}

void WebKeyboard::Nap(clock::Clock& clock, std::chrono::microseconds duration) {
#ifdef __EMSCRIPTEN__
  (void)clock;
  // Rounded up to whole milliseconds, so 1 microsecond left naps for 1 ms instead of 0.
  orv_nap_js(static_cast<int>((duration.count() + 999) / 1000));
#else
  // Nothing wakes this sleep early, so it is cut to kWaitStep and the caller's loop looks at the
  // buffer again.
  clock.Sleep(std::min<std::chrono::microseconds>(duration, kWaitStep));
#endif
}

void WebKeyboard::Reset() {
  buffer_.clear();
  stop_requested_ = false;
}

bool WebKeyboard::WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) {
  const auto deadline = clock.Now() + timeout;
  for (;;) {
    if (!buffer_.empty() || stop_requested_) return true;
    // Worked out afresh on each round, since a nap may end before the deadline.
    const auto left = deadline - clock.Now();
    if (left.count() <= 0) return false;
    Nap(clock, left);
  }
}

console::Key WebKeyboard::WaitKey() {
  while (buffer_.empty()) {
    // Reached only with an empty buffer, so keys pushed before the stop are still read first.
    if (stop_requested_) return console::Key::Char(console::keys::kEsc);
    Nap(clock_, kWaitStep);
  }
  const console::Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace orvanta::web
