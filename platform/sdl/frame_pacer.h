// SPDX-License-Identifier: GPL-2.0-or-later
// When the window shows its next frame. A new page goes out once it has stood for one
// display refresh: a page replaced sooner (a notice shown while the next screen takes a
// millisecond to draw) never reaches the screen, and frames come at most once per refresh
// without waiting for the display's vertical blank. Once the program waits for a key, the
// page it left is its finished screen and goes out as soon as the refresh rate allows. A repaint of
// what is already shown (after an expose or a resize) goes out as soon as the refresh rate allows.
// Times are on one monotonic clock; nothing here blocks.
#pragma once

#include <chrono>
#include <optional>

namespace orvanta::sdl {

// The time between two refreshes of a display running at refresh_hz; 60 Hz when unknown (0).
std::chrono::microseconds FrameInterval(int refresh_hz);

class FramePacer {
 public:
  using Time = std::chrono::microseconds;
  enum class Frame { kNone, kRepaint, kNewPage };

  explicit FramePacer(Time interval) : interval_(interval) {}

  void set_interval(Time interval) { interval_ = interval; }
  // A new page was handed over; the first one since the last frame starts the wait.
  void PageChanged(Time now);
  // The program waits for a key: the page waiting is finished, due without standing longer
  // (until the next PageChanged).
  void Settled();
  // The window lost what it showed and must be painted again.
  void RepaintNeeded(Time now);
  // What is to be shown at now: the waiting page when it is due, else a due repaint.
  Frame Due(Time now) const;
  // When the next frame falls due; none when nothing waits.
  std::optional<Time> NextDue() const;
  // A frame went out at now: a new page's frame covers a repaint too.
  void Shown(Frame frame, Time now);
  // Forgets what waits (the window closed).
  void Reset();

 private:
  Time RateLimited(Time when) const;
  // When the waiting page falls due, before the rate limit.
  Time PageDue() const { return settled_ ? *page_since_ : *page_since_ + interval_; }

  Time interval_;
  std::optional<Time> page_since_;
  bool settled_ = false;
  std::optional<Time> repaint_since_;
  std::optional<Time> last_shown_;
};

}  // namespace orvanta::sdl
