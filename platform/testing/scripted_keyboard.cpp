// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/scripted_keyboard.h"

namespace orvanta::testing {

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

void ScriptedKeyboard::SkipFinishedIdles() {
  while (!script_.empty() && script_.front().kind == Step::kIdle &&
         script_.front().idle_polls <= 0) {
    script_.pop_front();
  }
}

bool ScriptedKeyboard::KeyWaiting() {
  ++polls_;
  SkipFinishedIdles();
  if (script_.empty()) return false;
  Step& front = script_.front();
  if (front.kind == Step::kIdle) {
    --front.idle_polls;
    return false;
  }
  return front.kind == Step::kKey;
}

console::Key ScriptedKeyboard::WaitKey() {
  // A blocking read passes over pauses: the key comes when it comes.
  while (!script_.empty() && script_.front().kind == Step::kIdle) script_.pop_front();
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
