// SPDX-License-Identifier: GPL-2.0-or-later
// A clock whose today is a chosen day: the chart opened on a given date takes it as its
// today, to return to as well. Everything else is the base clock's.
#pragma once

#include "platform/clock/clock.h"

namespace orvanta::clock {

// The day with its weekday, in the Gregorian calendar extended backwards (years 0 to 9999).
DateOfDay DayOf(int year, int month, int day);

class ChosenDayClock final : public Clock {
 public:
  // base must outlive this.
  ChosenDayClock(Clock& base, const DateOfDay& today) : base_(base), today_(today) {}

  DateOfDay Today() override { return today_; }
  std::int32_t Ticks() override { return base_.Ticks(); }
  std::chrono::microseconds Now() override { return base_.Now(); }
  void Sleep(std::chrono::microseconds duration) override { base_.Sleep(duration); }

 private:
  Clock& base_;
  DateOfDay today_;
};

}  // namespace orvanta::clock
