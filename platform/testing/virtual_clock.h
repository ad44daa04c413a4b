// SPDX-License-Identifier: GPL-2.0-or-later
// Testing clock: a fixed date and a time of day that moves only when the program
// sleeps, so delays cost nothing and timing is exact.
#pragma once

#include <chrono>

#include "platform/clock/clock.h"

namespace orvanta::testing {

class VirtualClock final : public clock::Clock {
 public:
  explicit VirtualClock(clock::DateOfDay today = {2026, 12, 31, 4},
                        double seconds_of_day = 12 * 3600.0)
      : today_(today), start_seconds_(seconds_of_day) {}

  clock::DateOfDay Today() override { return today_; }
  std::int32_t Ticks() override;
  std::chrono::microseconds Now() override { return elapsed_; }
  void Sleep(std::chrono::microseconds duration) override;

  void SetToday(clock::DateOfDay today) { today_ = today; }
  void Advance(std::chrono::microseconds duration) { elapsed_ += duration; }
  std::chrono::microseconds slept() const { return slept_; }

 private:
  clock::DateOfDay today_;
  double start_seconds_;
  std::chrono::microseconds elapsed_{0};
  std::chrono::microseconds slept_{0};
};

}  // namespace orvanta::testing
