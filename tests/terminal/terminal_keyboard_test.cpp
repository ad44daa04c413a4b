// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/clock/system_clock.h"

namespace orvanta::terminal {
namespace {

namespace k = console::keys;
using console::Key;
using Clock = std::chrono::steady_clock;

// The keyboard reading the read end of a pipe that the test writes into.
struct PipeRig {
  PipeRig() {
    EXPECT_EQ(pipe(fds), 0);
    keyboard = std::make_unique<TerminalKeyboard>(fds[0], FallbackKeySequences(), wake[0],
                                                  [this] { return broke.load(); });
  }
  ~PipeRig() {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  void Send(std::string_view bytes) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseInput() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
  int wake[2] = {-1, -1};
  std::atomic<bool> broke = false;
  std::unique_ptr<TerminalKeyboard> keyboard;
};

TEST(TerminalKeyboardTest, KeyWaitingDoesNotBlock) {
  PipeRig rig;
  const auto start = Clock::now();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(rig.keyboard->KeyWaiting());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  rig.Send("\x1bOP");
  EXPECT_TRUE(rig.keyboard->KeyWaiting());
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Extended(k::kF1));
}

TEST(TerminalKeyboardTest, LoneEscArrivesWithinAHundredMilliseconds) {
  PipeRig rig;
  rig.Send("\x1b");
  EXPECT_FALSE(rig.keyboard->KeyWaiting());  // could still be the start of a sequence
  const auto start = Clock::now();
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kEsc));
  const auto waited = Clock::now() - start;
  // The decoder's own timeout is checked exactly in its test; here only the wait's end,
  // with room for a busy machine's scheduling.
  EXPECT_LT(waited, std::chrono::milliseconds(200));
  EXPECT_GE(waited, std::chrono::milliseconds(30));
}

// A wait for a key lasts its time without one, and ends as a key arrives (a sequence
// whole, a lone Esc once it cannot be a sequence's start) or the input ends; the bounds on
// the early ends leave room for a busy machine.
TEST(TerminalKeyboardTest, AWaitForAKeyEndsAsTheKeyArrives) {
  PipeRig rig;
  clock::SystemClock clock;
  auto start = Clock::now();
  EXPECT_FALSE(rig.keyboard->WaitForKey(clock, std::chrono::milliseconds(30)));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));

  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rig.Send("\x1b[B");
  });
  start = Clock::now();
  EXPECT_TRUE(rig.keyboard->WaitForKey(clock, std::chrono::seconds(20)));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  user.join();
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Extended(k::kDown));

  rig.Send("\x1b");
  EXPECT_TRUE(rig.keyboard->WaitForKey(clock, std::chrono::seconds(20)));
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kEsc));

  rig.CloseInput();
  start = Clock::now();
  EXPECT_TRUE(rig.keyboard->WaitForKey(clock, std::chrono::seconds(20)));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(rig.keyboard->AtEndOfInput());
}

TEST(TerminalKeyboardTest, EndOfInputReadsAsEsc) {
  PipeRig rig;
  rig.Send("a\n");
  rig.CloseInput();
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char('a'));
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kEnter));
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kEsc));
  EXPECT_TRUE(rig.keyboard->AtEndOfInput());
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kEsc));
}

TEST(TerminalKeyboardTest, BreakEndsABlockedWait) {
  PipeRig rig;
  ASSERT_EQ(pipe(rig.wake), 0);
  rig.keyboard = std::make_unique<TerminalKeyboard>(rig.fds[0], FallbackKeySequences(), rig.wake[0],
                                                    [&] { return rig.broke.load(); });
  std::thread breaker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    rig.broke = true;
    ASSERT_EQ(write(rig.wake[1], "x", 1), 1);
  });
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char(k::kCtrlC));
  EXPECT_TRUE(rig.keyboard->BreakRequested());
  breaker.join();
  close(rig.wake[0]);
  close(rig.wake[1]);
}

// A resize wakes the wait, is handled, and the wait goes on for the key typed after it.
TEST(TerminalKeyboardTest, WakeWithoutABreakIsHandledAndTheWaitGoesOn) {
  PipeRig rig;
  ASSERT_EQ(pipe(rig.wake), 0);
  int wakes = 0;
  rig.keyboard = std::make_unique<TerminalKeyboard>(
      rig.fds[0], FallbackKeySequences(), rig.wake[0], [&] { return rig.broke.load(); },
      [&] {
        char byte = 0;
        ASSERT_EQ(read(rig.wake[0], &byte, 1), 1);
        ++wakes;
      });
  std::thread resizer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(write(rig.wake[1], "w", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    rig.Send("q");
  });
  EXPECT_EQ(rig.keyboard->WaitKey(), Key::Char('q'));
  EXPECT_EQ(wakes, 1);
  resizer.join();
  close(rig.wake[0]);
  close(rig.wake[1]);
}

}  // namespace
}  // namespace orvanta::terminal
