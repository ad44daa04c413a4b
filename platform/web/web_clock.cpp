// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_clock.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <ctime>

namespace orvanta::web {

namespace {
// Splits the browser's wall-clock time into local calendar fields and a fraction of a second, from
// which the date and the ticks are made. Elapsed time comes from a separate counter, and a wait
// runs the registered work before it yields to the browser.
std::tm LocalNow(double* second_fraction = nullptr) {
  const double now_ms = emscripten_date_now();
  const auto seconds = static_cast<std::time_t>(std::floor(now_ms / 1000.0));
  if (second_fraction != nullptr) {
    *second_fraction = now_ms / 1000.0 - static_cast<double>(seconds);
  }
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}
}  // namespace

clock::DateOfDay WebClock::Today() {
  if (today_) return *today_;
  const std::tm local = LocalNow();
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

std::int32_t WebClock::Ticks() {
  double fraction = 0;
  const std::tm local = LocalNow(&fraction);
  return clock::TicksOfSecondOfDay(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                   fraction);
}

std::chrono::microseconds WebClock::Now() {
  return std::chrono::microseconds(static_cast<std::int64_t>(emscripten_get_now() * 1000.0));
}

void WebClock::Sleep(std::chrono::microseconds duration) {
  if (duration.count() <= 0) return;
  // Must come before the sleep, because the browser can show the result only while the program is
  // set aside.
  if (before_yield_) before_yield_();
  // The browser's timers count whole milliseconds; a shorter wait still yields once.
  const auto delay_ms = static_cast<unsigned>((duration.count() + 999) / 1000);
  emscripten_sleep(delay_ms);
}

}  // namespace orvanta::web
