// SPDX-License-Identifier: GPL-2.0-or-later
// The chart window through SDL2: shows the visual page at 4:3 (the old monitor stretched
// its 350 lines to full height), titled "Orvanta", resizable and letterboxed, and turns
// its keys into the old codes. Closing the window ends the input for good: every later
// key read gives Esc, so the program ends the way Esc ends it.
//
// The page is scaled sharply on the processor (whole factors with nearest neighbour, then
// smoothly to the window's size), so a one-pixel line stays one crisp line. Frames are
// paced: a page handed over is shown once it has stood for one display refresh, so a page
// replaced sooner never reaches the screen, or at once when the program waits for a key
// (its screen is finished); the window never waits for the display's vertical blank. Only
// the rectangles a blink recolours are scaled and sent again. A frame that falls due is shown at
// the next event pump: a key check, a key wait, a Present, or a wait through modules::WindowClock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/system_clock.h"
#include "platform/console/keyboard.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_device.h"
#include "platform/modules/media.h"
#include "platform/modules/media_devices.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sharp_scale.h"

struct SDL_Window;
union SDL_Event;

namespace orvanta::sdl {

// What the window has shown, for tests and measurements.
struct FrameStats {
  std::int64_t frames = 0;                   // frames presented since the window opened
  std::chrono::microseconds render_time{0};  // their total time to convert, scale and present
  std::chrono::microseconds last_shown{0};   // when the last one was on the screen (steady clock)
};

// Where the window goes: a desktop's display, or SDL's offscreen driver (the same rendering
// with nothing shown, for benchmarks).
enum class VideoTarget { kDesktop, kOffscreen };

class SdlWindow final : public modules::MediaWindow {
 public:
  explicit SdlWindow(VideoTarget target = VideoTarget::kDesktop);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // A display counts when SDL's video starts (an X11 or Wayland display is reachable).
  bool DisplayAvailable() override;
  bool Open() override;
  // Takes a copy of the page; shows it once it has stood for a frame. Does not block.
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  void PresentColours(const graphics::Page& page, const graphics::Palette& palette) override;
  void Close() override;

  // Key waiting and reading pump the window's events (expose, resize, close, keys).
  bool KeyWaiting() override;
  console::Key WaitKey() override;
  // Handles the window's events (frames falling due shown meanwhile) until a key comes or
  // the window is closed, or for timeout; uses no CPU while it waits. Without an open
  // window it sleeps on clock.
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override;
  bool AtEndOfInput() override { return closed_by_user_ && keys_.empty(); }

  // Handles the window's events, waiting up to max_wait for the next one (and no longer
  // than until a deferred frame falls due, which it then shows); returns after one event
  // or when max_wait is over, to the millisecond below. Uses no CPU while it waits.
  void WaitEvents(std::chrono::microseconds max_wait) override;
  bool Showing() const override { return window_ != nullptr && !closed_by_user_; }
  bool closed_by_user() const { return closed_by_user_; }
  // Resizes the open window, as a user's drag does; does not block.
  void SetWindowSize(int width_px, int height_px);
  const FrameStats& frame_stats() const { return stats_; }
  // Whether a page handed over (or a repaint) waits to be shown; does not block.
  bool FramePending() const { return pacer_.NextDue().has_value(); }

 private:
  void Pump();
  void Handle(const SDL_Event& event);
  // Waits up to timeout_ms (-1: for ever, shortened to a deferred frame's due time) for one event.
  void WaitOneEvent(int timeout_ms);
  void ShowDueFrame();
  // Draws the shown page into the window's surface and sends it to the screen: all of it
  // when the surface does not hold it at the window's size, else only the rows showing the
  // colours changed (bit n for entry n) since it was drawn; with nothing changed, the
  // surface as it is (a repaint).
  void Compose(std::uint32_t changed_colours = 0);
  // Gives the window the package's icon; without it the window just has none.
  void SetIcon();
  void ReadRefreshRate();

  VideoTarget target_;
  bool video_started_ = false;
  bool video_usable_ = false;
  bool closed_by_user_ = false;
  SDL_Window* window_ = nullptr;
  SharpScale picture_scale_;            // what the window's surface holds the picture at
  bool picture_current_ = false;        // the surface holds the shown page at picture_scale_
  std::vector<std::uint32_t> staging_;  // the picture, for a surface of another pixel kind
  SharpScaler scaler_;
  std::unique_ptr<graphics::Page> page_;  // the last page handed over, with its palette
  graphics::Palette palette_ = graphics::kDefaultPalette;
  std::unique_ptr<graphics::Page> shown_page_;   // the page on screen (a repaint shows it)
  SharpScaler::RowColours shown_row_colours_{};  // the colours of its rows, for a blink
  bool page_changed_ = false;  // page_ differs from shown_page_ (so far as it was looked at)
  // Where the picture shows the colours of blink_colours_ (0: not worked out), as rows and
  // their columns: the same at every step of a blink while the page stands.
  std::uint32_t blink_colours_ = 0;
  std::vector<std::pair<SharpScaler::RowRun, SharpScaler::ColumnRun>> blink_parts_;
  graphics::Palette shown_palette_ = graphics::kDefaultPalette;
  FramePacer pacer_;
  FrameStats stats_;
  std::deque<console::Key> keys_;
};

// The chart's graphics on the window: the SDL device, the graphics library drawing on it,
// the window's keys as the two-code stream, and the system clock whose waits service the
// window (hand `clock` to the program and to its speaker). The window closes when this goes.
struct GraphicsWindow {
  explicit GraphicsWindow(VideoTarget target = VideoTarget::kDesktop) : window(target) {}

  SdlWindow window;
  graphics::Graphics graphics{window};
  console::Keyboard keyboard{window};
  clock::SystemClock system_clock;
  modules::WindowClock clock{system_clock, window};
};

}  // namespace orvanta::sdl
