// SPDX-License-Identifier: GPL-2.0-or-later
// How the outputs that look ahead name a person's critical rhythms and the day they fall on.
#pragma once

#include <string>

#include "biorhythm/calendar.h"
#include "biorhythm/chart_pass.h"

namespace orvanta::chart {

// "Physical", "Physical and Emotional", "Physical, Emotional and Intellectual"; empty when no
// rhythm is at 0.
std::string CriticalRhythmList(const CurrentPerson& p);
// The first letters of the critical rhythms ("PE").
std::string CriticalLetters(const CurrentPerson& p);
// "today", "tomorrow", "in 3 days"; with the day itself after tomorrow:
// "in 3 days, on Friday 2027-03-05".
std::string AheadText(int days_ahead);
std::string AheadText(int days_ahead, const DateAndWeekday& day);

}  // namespace orvanta::chart
