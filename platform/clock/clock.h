// SPDX-License-Identifier: GPL-2.0-or-later
// Today's date, the PC timer tick count and waiting.
#pragma once

#include <chrono>
#include <cstdint>

namespace orvanta::clock {

struct DateOfDay {
  int year = 0;
  int month = 0;    // 1-12
  int day = 0;      // 1-31
  int weekday = 0;  // 0 = Sunday ... 6 = Saturday
};

// Timer ticks run at 1193180 / 65536 per second (about 18.2) and restart at midnight.
inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;

class Clock {
 public:
  virtual ~Clock() = default;
  // Returns today's local date with its weekday; does not block.
  virtual DateOfDay Today() = 0;
  // Returns the timer ticks since local midnight; does not block.
  virtual std::int32_t Ticks() = 0;
  // Returns monotonic time since an arbitrary start; does not block.
  virtual std::chrono::microseconds Now() = 0;
  // Waits for the given time on the monotonic clock; blocks (a virtual clock advances at once).
  virtual void Sleep(std::chrono::microseconds duration) = 0;

  void SleepMs(int delay_ms) { Sleep(std::chrono::milliseconds(delay_ms)); }
};

// Ticks since midnight for a time of day in seconds.
inline std::int32_t TicksOfSecondOfDay(double seconds_since_midnight) {
  return static_cast<std::int32_t>(seconds_since_midnight * kTicksPerSecond);
}

}  // namespace orvanta::clock
