// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace orvanta::terminal {

namespace {

// Turns the bytes of a descriptor into keys by way of a key decoder. Pump does the polling and
// reading; the public calls look at the decoder, the break request and the end flag, and pump
// again while none settles the answer. Arrival times and deadlines share one steady clock, so they
// can be compared.
KeyDecoder::Millis Now() {
  return std::chrono::duration_cast<KeyDecoder::Millis>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int input_fd, const std::vector<KeySequence>& sequences,
                                   int wake_fd, std::function<bool()> break_requested,
                                   std::function<void()> on_wake)
    : input_fd_(input_fd),
      wake_fd_(wake_fd),
      break_requested_(std::move(break_requested)),
      on_wake_(std::move(on_wake)),
      decoder_(sequences) {}

void TerminalKeyboard::Pump(int timeout_ms) {
  if (ended_) return;
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  const nfds_t count = wake_fd_ >= 0 ? 2 : 1;
  // An interrupted poll gives -1 and skips both branches, so a waiting caller gets to test for a
  // break again.
  const int ready = poll(fds, count, timeout_ms);
  if (ready > 0 && count == 2 && (fds[1].revents & POLLIN) != 0 && on_wake_) on_wake_();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
    char buffer[256];
    const ssize_t n = read(input_fd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The end is final: later pumps return at once. EINTR and EAGAIN leave the input open.
      ended_ = true;
      decoder_.Finish();
    }
  }
  decoder_.Expire(Now());
}

bool TerminalKeyboard::KeyWaiting() {
  if (!decoder_.HasKey()) Pump(0);
  return decoder_.HasKey();
}

console::Key TerminalKeyboard::WaitKey() {
  for (;;) {
    // Keys already decoded go out before a break or the end of input is reported.
    if (decoder_.HasKey()) return decoder_.PopKey();
    if (BreakRequested()) return console::Key::Char(console::keys::kCtrlC);
    if (ended_) return console::Key::Char(console::keys::kEsc);
    int timeout_ms = -1;
    if (const auto deadline = decoder_.Deadline()) {
      // The extra millisecond lets the deadline pass before poll returns: 40 ms left waits 41, an
      // overdue one waits 1.
      timeout_ms = static_cast<int>(std::max<long>(0, (*deadline - Now()).count()) + 1);
    }
    Pump(timeout_ms);
  }
}

bool TerminalKeyboard::WaitForKey(clock::Clock& /*clock*/, std::chrono::microseconds timeout) {
  // Rounded up, so 300 microseconds wait 1 ms, not 0.
  const auto deadline = Now() + std::chrono::ceil<KeyDecoder::Millis>(timeout);
  for (;;) {
    // True may come without a key: WaitKey then returns Ctrl-C or Esc at once.
    if (decoder_.HasKey() || ended_ || BreakRequested()) return true;
    const auto now = Now();
    if (now >= deadline) return false;
    auto until = deadline;
    if (const auto pending = decoder_.Deadline()) until = std::min(until, *pending);
    Pump(static_cast<int>(std::max<long>(0, (until - now).count())));
  }
}

bool TerminalKeyboard::AtEndOfInput() {
  if (!ended_ && !decoder_.HasKey()) Pump(0);
  return ended_ && !decoder_.HasKey();
}

}  // namespace orvanta::terminal
