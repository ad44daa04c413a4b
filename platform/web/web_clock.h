// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's clock: the local date and time of day, and waits that hand the page back
// to the browser (the program's stack is set aside until the wait is over), so that the
// page draws, plays and takes keys while the program waits.
#pragma once

#include <functional>
#include <optional>

#include "platform/clock/clock.h"

namespace orvanta::web {

class WebClock final : public clock::Clock {
 public:
  // today: the date Today() gives instead of the browser's (the page's ?date=).
  explicit WebClock(std::optional<clock::DateOfDay> today = std::nullopt) : today_(today) {}

  void SetToday(std::optional<clock::DateOfDay> today) { today_ = today; }
  // work runs before each wait hands the page back (the canvas paints its last page then).
  void SetBeforeYield(std::function<void()> work) { before_yield_ = std::move(work); }

  clock::DateOfDay Today() override;
  std::int32_t Ticks() override;
  std::chrono::microseconds Now() override;
  void Sleep(std::chrono::microseconds duration) override;

 private:
  std::optional<clock::DateOfDay> today_;
  std::function<void()> before_yield_;
};

}  // namespace orvanta::web
