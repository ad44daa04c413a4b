// SPDX-License-Identifier: GPL-2.0-or-later
// The real clock: local date, ticks from the local time of day, monotonic sleeps.
#pragma once

#include "platform/clock/clock.h"

namespace orvanta::clock {

class SystemClock final : public Clock {
 public:
  DateOfDay Today() override;
  std::int32_t Ticks() override;
  std::chrono::microseconds Now() override;
  void Sleep(std::chrono::microseconds duration) override;
};

}  // namespace orvanta::clock
