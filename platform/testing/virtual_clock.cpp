// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/virtual_clock.h"

#include <cmath>

namespace orvanta::testing {

// Adds the elapsed virtual time to the starting second and wraps at midnight: a start at 86390
// plus 20 seconds gives second 10.
std::int32_t VirtualClock::Ticks() {
  const double seconds =
      std::fmod(start_seconds_ + static_cast<double>(elapsed_.count()) / 1e6, 86400.0);
  return clock::TicksOfSecondOfDay(seconds);
}

void VirtualClock::Sleep(std::chrono::microseconds duration) {
  if (duration.count() <= 0) return;
  elapsed_ += duration;
  slept_ += duration;
}

}  // namespace orvanta::testing
