// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/scripted_keyboard.h"

namespace orvanta::testing {

// Plays a queue of steps back as a keyboard: the builder methods append at the back and return the
// object for chaining, and the reading methods work from the front. Polls use pauses up step by
// step, while a blocking read jumps over them. A break step stays at the front once reached, so
// every later read gives Ctrl-C again.
ScriptedKeyboard& ScriptedKeyboard::Type(std::string_view text) {
  for (const char c : text) Press(console::Key::Char(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Press(console::Key key) {
  script_.push_back({Step::kKey, key, 0});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Break() {
  script_.push_back({Step::kBreak, {}, 0});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Idle(int polls) {
  if (polls > 0) script_.push_back({Step::kIdle, {}, polls});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::At(std::chrono::microseconds when) {
  script_.push_back({Step::kUntil, {}, 0, when});
  return *this;
}

void ScriptedKeyboard::SkipFinishedIdles() {
  while (!script_.empty()) {
    const Step& front = script_.front();
    // Without a clock an At() pause counts as over at once, since no time could ever end it.
    const bool over = front.kind == Step::kIdle ? front.idle_polls <= 0
                      : front.kind == Step::kUntil
                          ? clock_ == nullptr || clock_->Now() >= front.until
                          : false;
    if (!over) return;
    script_.pop_front();
  }
}

bool ScriptedKeyboard::WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) {
  // KeyWaiting() goes first because it also drops finished pauses: a script holding nothing else
  // is then empty and counts as ended input.
  if (KeyWaiting() || AtEndOfInput()) return true;
  if (!script_.empty() && script_.front().kind == Step::kUntil) {
    const auto left = script_.front().until - clock.Now();
    // With 30 ms left and a timeout of 50 ms the clock moves only 30 ms, and the answer is true
    // only if a key step comes next.
    if (left <= timeout) {
      clock.Sleep(left);
      SkipFinishedIdles();
      return !script_.empty() && script_.front().kind == Step::kKey;
    }
  }
  clock.Sleep(timeout);
  return false;
}

bool ScriptedKeyboard::KeyWaiting() {
  ++polls_;
  SkipFinishedIdles();
  if (script_.empty()) return false;
  Step& front = script_.front();
  if (front.kind == Step::kIdle) {
    // Idle(2) answers false twice and reaches 0; the third poll drops the step and sees what
    // follows.
    --front.idle_polls;
    return false;
  }
  if (front.kind == Step::kUntil) return false;
  return front.kind == Step::kKey;
}

console::Key ScriptedKeyboard::WaitKey() {
  // A blocking read passes over pauses: the key comes when it comes (the clock moves on
  // to it).
  while (!script_.empty() &&
         (script_.front().kind == Step::kIdle || script_.front().kind == Step::kUntil)) {
    const Step& front = script_.front();
    if (front.kind == Step::kUntil && clock_ != nullptr && clock_->Now() < front.until) {
      clock_->Sleep(front.until - clock_->Now());
    }
    script_.pop_front();
  }
  if (script_.empty()) return console::Key::Char(console::keys::kEsc);
  const Step step = script_.front();
  if (step.kind == Step::kBreak) {
    break_seen_ = true;
    return console::Key::Char(console::keys::kCtrlC);
  }
  script_.pop_front();
  ++keys_read_;
  return step.key;
}

bool ScriptedKeyboard::BreakRequested() {
  if (!script_.empty() && script_.front().kind == Step::kBreak) break_seen_ = true;
  return break_seen_;
}

}  // namespace orvanta::testing
