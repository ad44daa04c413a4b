// SPDX-License-Identifier: GPL-2.0-or-later
// The page's key buffer: keys in order through the keyboard's two-code stream, waits that
// go through the clock until the page hands a key over, the buffer's limit, and the stop
// that ends a program as Ctrl-Break does.
#include <gtest/gtest.h>

#include <functional>

#include "platform/console/keyboard.h"
#include "platform/core/program_exit.h"
#include "platform/testing/virtual_clock.h"
#include "platform/web/web_keyboard.h"

namespace orvanta::web {
namespace {

namespace keys = console::keys;
using console::Key;

// A clock that lets the page act in the program's waits, as the browser does.
class PageClock final : public clock::Clock {
 public:
  std::function<void(int sleep_number)> in_sleep;
  int sleeps = 0;
  clock::DateOfDay Today() override { return {2027, 3, 1, 1}; }
  std::int32_t Ticks() override { return 0; }
  std::chrono::microseconds Now() override { return {}; }
  void Sleep(std::chrono::microseconds) override {
    ++sleeps;
    if (in_sleep) in_sleep(sleeps);
  }
};

TEST(WebKeyboard, KeysComeInOrderAsTheTwoCodeStream) {
  PageClock page_clock;
  WebKeyboard device{page_clock};
  console::Keyboard keyboard{device};
  EXPECT_FALSE(keyboard.KeyPressed());
  ASSERT_TRUE(device.Push(Key::Extended(keys::kDown)));
  ASSERT_TRUE(device.Push(Key::Char('x')));
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), keys::kDown);
  EXPECT_EQ(keyboard.ReadKey(), 'x');
  EXPECT_FALSE(keyboard.KeyPressed());
  EXPECT_EQ(page_clock.sleeps, 0);
}

TEST(WebKeyboard, AWaitSleepsUntilThePageHandsAKeyOver) {
  PageClock page_clock;
  WebKeyboard device{page_clock};
  page_clock.in_sleep = [&](int sleep_number) {
    if (sleep_number == 3) device.Push(Key::Extended(keys::kF1));
  };
  console::Keyboard keyboard{device};
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), keys::kF1);
  EXPECT_EQ(page_clock.sleeps, 3);
}

TEST(WebKeyboard, AFullBufferDropsKeysUntilItDrains) {
  PageClock page_clock;
  WebKeyboard device{page_clock};
  for (std::size_t i = 0; i < WebKeyboard::kBufferKeys; ++i) {
    EXPECT_TRUE(device.Push(Key::Char(static_cast<std::uint8_t>('a' + i))));
  }
  EXPECT_FALSE(device.Push(Key::Char('!')));
  EXPECT_EQ(device.WaitKey(), Key::Char('a'));
  EXPECT_TRUE(device.Push(Key::Char('#')));
  for (std::size_t i = 1; i < WebKeyboard::kBufferKeys; ++i) device.WaitKey();
  EXPECT_EQ(device.WaitKey(), Key::Char('#'));
}

TEST(WebKeyboard, AStopEndsTheProgramAtItsNextLookLikeCtrlBreak) {
  struct Case {
    const char* what;
    std::function<void(console::Keyboard&)> look;
  };
  const Case cases[] = {
      {"a poll", [](console::Keyboard& k) { k.KeyPressed(); }},
      {"a wait", [](console::Keyboard& k) { k.ReadKey(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageClock page_clock;
    WebKeyboard device{page_clock};
    console::Keyboard keyboard{device};
    device.Push(Key::Char('k'));
    device.RequestStop();
    try {
      c.look(keyboard);
      FAIL() << "the program went on";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exit_code(), 255);
    }
    // The next run starts with no stop and no keys left over.
    device.Reset();
    EXPECT_FALSE(keyboard.KeyPressed());
  }
  // A stop during a wait ends it.
  PageClock page_clock;
  WebKeyboard device{page_clock};
  page_clock.in_sleep = [&](int sleep_number) {
    if (sleep_number == 2) device.RequestStop();
  };
  console::Keyboard keyboard{device};
  EXPECT_THROW(keyboard.ReadKey(), ProgramExit);
  EXPECT_EQ(page_clock.sleeps, 2);
}

}  // namespace
}  // namespace orvanta::web
