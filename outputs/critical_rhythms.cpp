// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/critical_rhythms.h"

#include <string_view>
#include <vector>

#include "biorhythm/chart_days.h"

namespace orvanta::chart {

// Words a person's critical rhythms and the distance to a day. A rhythm is critical when its value
// is exactly 0, and both the list of names and the letters test this in the same index order, so
// the two agree. The dated form of the distance builds on the plain one.
std::string CriticalRhythmList(const CurrentPerson& p) {
  std::vector<std::string_view> names;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    if (p.values[rhythm] == 0)
      names.push_back(kRhythmShapes[static_cast<std::size_t>(rhythm)].name);
  }
  std::string list;
  for (std::size_t n = 0; n < names.size(); ++n) {
    // With three names n = 1 adds ", " and n = 2 adds " and "; with two, n = 1 is already the
    // last.
    if (n > 0) list += n + 1 == names.size() ? " and " : ", ";
    list += names[n];
  }
  return list;
}

std::string CriticalLetters(const CurrentPerson& p) {
  std::string letters;
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    if (p.values[rhythm] == 0) letters += kRhythmShapes[static_cast<std::size_t>(rhythm)].name[0];
  }
  return letters;
}

std::string AheadText(int days_ahead) {
  if (days_ahead == 0) return "today";
  if (days_ahead == 1) return "tomorrow";
  return "in " + std::to_string(days_ahead) + " days";
}

std::string AheadText(int days_ahead, const DateAndWeekday& day) {
  std::string text = AheadText(days_ahead);
  if (days_ahead > 1) {
    text += ", on " + std::string(WeekdayName(day.weekday)) + " " + IsoDateText(day.date);
  }
  return text;
}

}  // namespace orvanta::chart
