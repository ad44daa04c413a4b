// SPDX-License-Identifier: GPL-2.0-or-later
// Waits through the window's clock, on a window of SDL's offscreen driver: they last their
// time, show a page handed over before them once it is due, and queue keys that come.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/clock/system_clock.h"
#include "platform/sdl/sdl_window.h"

namespace orvanta::sdl {
namespace {

using modules::WindowClock;
using std::chrono::milliseconds;

// The GL library that SDL loads for the offscreen renderer keeps what it allocates behind
// its own globals and does not free it when unloaded, which LeakSanitizer then counts as
// lost. Held loaded for the whole test program, its memory stays reachable.
class GlLibraryHeld final : public testing::Environment {
 public:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  }
};
[[maybe_unused]] testing::Environment* const kGlLibraryHeld =
    testing::AddGlobalTestEnvironment(new GlLibraryHeld);

class WindowClockTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!window_.Open()) GTEST_SKIP() << "SDL's offscreen video driver did not start";
  }

  // A page unlike the one shown, handed over now.
  void HandOverAPage() {
    page_[0] = static_cast<std::uint8_t>(page_[0] + 1);
    window_.Present(page_, graphics::kDefaultPalette);
  }

  std::int64_t frames() const { return window_.frame_stats().frames; }

  SdlWindow window_{VideoTarget::kOffscreen};
  clock::SystemClock system_clock_;
  WindowClock clock_{system_clock_, window_};
  graphics::Page page_{};
};

TEST_F(WindowClockTest, SleepsLastTheirTime) {
  for (const milliseconds duration : {milliseconds(0), milliseconds(3), milliseconds(40)}) {
    const auto start = clock_.Now();
    clock_.Sleep(duration);
    const auto slept = clock_.Now() - start;
    EXPECT_GE(slept, duration);
    EXPECT_LT(slept, duration + milliseconds(30)) << "for " << duration.count() << " ms";
  }
}

TEST_F(WindowClockTest, APageHandedOverBeforeASleepIsShownDuringIt) {
  clock_.Sleep(milliseconds(40));  // whatever the opening left is shown
  const auto before = frames();
  HandOverAPage();
  clock_.Sleep(milliseconds(60));
  EXPECT_EQ(frames(), before + 1);
  // Nothing new: a long sleep shows nothing more.
  clock_.Sleep(milliseconds(60));
  EXPECT_EQ(frames(), before + 1);
}

TEST_F(WindowClockTest, KeysThatComeDuringASleepAreQueued) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_F1;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  clock_.Sleep(milliseconds(5));
  ASSERT_TRUE(window_.KeyWaiting());
  EXPECT_EQ(window_.WaitKey(), console::Key::Extended(console::keys::kF1));
  EXPECT_FALSE(window_.KeyWaiting());
}

// A wait for a key lasts its time without one and shows a page that falls due meanwhile; it
// ends as a key comes from another thread (as a user's does) or the window is closed.
TEST_F(WindowClockTest, AWaitForAKeyEndsAsTheKeyComes) {
  clock_.Sleep(milliseconds(40));
  const auto before = frames();
  HandOverAPage();
  auto start = clock_.Now();
  EXPECT_FALSE(window_.WaitForKey(clock_, milliseconds(60)));
  EXPECT_GE(clock_.Now() - start, milliseconds(60));
  EXPECT_EQ(frames(), before + 1);

  std::thread user([] {
    std::this_thread::sleep_for(milliseconds(20));
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&event);
  });
  start = clock_.Now();
  EXPECT_TRUE(window_.WaitForKey(clock_, std::chrono::seconds(20)));
  EXPECT_LT(clock_.Now() - start, std::chrono::seconds(10));
  user.join();
  EXPECT_EQ(window_.WaitKey(), console::Key::Extended(console::keys::kDown));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  start = clock_.Now();
  EXPECT_TRUE(window_.WaitForKey(clock_, std::chrono::seconds(20)));
  EXPECT_LT(clock_.Now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(window_.AtEndOfInput());
}

TEST_F(WindowClockTest, AWindowClosedByItsUserStillSleepsItsTimeAndThenReadsEsc) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  const auto start = clock_.Now();
  clock_.Sleep(milliseconds(20));
  EXPECT_GE(clock_.Now() - start, milliseconds(20));
  EXPECT_FALSE(window_.Showing());
  EXPECT_EQ(window_.WaitKey(), console::Key::Char(console::keys::kEsc));
  EXPECT_TRUE(window_.AtEndOfInput());
}

}  // namespace
}  // namespace orvanta::sdl
