// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/system_clock.h"

#include <ctime>
#include <thread>

namespace orvanta::clock {

namespace {
// Reads the date and timer ticks from the system's wall clock in local time, but elapsed time from
// the steady clock, which setting the wall clock does not move. One reading fills both results
// here, so the fraction in ts_out belongs to the same second as the local time.
std::tm LocalNow(std::timespec* ts_out = nullptr) {
  std::timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  if (ts_out != nullptr) *ts_out = ts;
  return local;
}
}  // namespace

DateOfDay SystemClock::Today() {
  const std::tm local = LocalNow();
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

std::int32_t SystemClock::Ticks() {
  std::timespec ts{};
  const std::tm local = LocalNow(&ts);
  // Half a second past 00:01:00 gives 60.5 seconds, which is 1101 ticks after truncation.
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                         static_cast<double>(ts.tv_nsec) / 1e9;
  return TicksOfSecondOfDay(seconds);
}

std::chrono::microseconds SystemClock::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::Sleep(std::chrono::microseconds duration) {
  if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

}  // namespace orvanta::clock
