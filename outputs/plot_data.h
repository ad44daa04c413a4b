// SPDX-License-Identifier: GPL-2.0-or-later
// What the plot of the rhythms over many days shows, as plain data: for each person the
// three rhythms' values of each day, the critical days and the heading texts, and for the
// span the days with their weekends and labels. The plot module (outputs/plot) draws it;
// nothing here needs a drawing library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "biorhythm/calendar.h"
#include "biorhythm/rhythms.h"
#include "common/person_file.h"

namespace orvanta::chart {

inline constexpr int kPlotDefaultDays = 35;  // about a month

enum class PlotFormat { kPdf, kSvg, kPng };

// The format a file name's ending asks for (.pdf, .svg or .png, in any case); nothing for
// any other name.
std::optional<PlotFormat> PlotFormatOfName(std::string_view file_name);

struct PlotColour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const PlotColour&, const PlotColour&) = default;
};

// A rhythm as the plot draws it: its name and its colour on white paper.
struct PlotRhythm {
  std::string_view name;
  PlotColour colour;
};

// The rhythms' colours are three of the chart screen's palette: its red, green and blue.
// (The chart colours the bars by their state, which a curve over many days cannot be.)
inline constexpr std::array<int, kRhythmCount> kPlotRhythmColourNumbers = {4, 2, 1};
std::array<PlotRhythm, kRhythmCount> PlotRhythms();

struct PlotDay {
  Date date;
  std::int16_t weekday = 0;  // 0 = Sunday ... 6 = Saturday
  bool weekend = false;      // Saturday or Sunday
  std::string day_text;      // the day of the month: "7"
  // On the first day shown and each first of a month: "March 2027", and the short form
  // "Mar" (with the year on the first day shown and in January: "Jan 2028").
  std::string month_text;
  std::string short_month_text;
};

// A rhythm at value 0 on a day.
struct PlotCriticalDay {
  int day_index = 0;  // into PlotData::days
  int rhythm = 0;
  friend bool operator==(const PlotCriticalDay&, const PlotCriticalDay&) = default;
};

struct PlotPerson {
  int slot = 1;
  std::string name;        // UTF-8
  std::string birth_line;  // "Born Wednesday, November 07, 1951" in UTF-8
  // The values of each rhythm, one a day: the day values of the charts, -100 to +100.
  std::array<std::vector<std::int16_t>, kRhythmCount> values;
  std::vector<PlotCriticalDay> critical_days;  // by day, then rhythm
};

struct PlotData {
  std::array<PlotRhythm, kRhythmCount> rhythms = PlotRhythms();
  std::vector<PlotDay> days;        // the first is the chart day
  std::string title;                // "Biorhythms of 35 days"
  std::string dates_line;           // "Thursday, December 31, 2026 to Wednesday, February 3, 2027"
  std::vector<PlotPerson> persons;  // the used slots in order
};

// The plot of the used persons of slots for days consecutive days from first, computed as
// the charts of those days are: a record that does not convert ends the program with the
// conversion failure. Does not block.
PlotData MakePlotData(const common::PersonSlots& slots, const DateAndWeekday& first, int days);

}  // namespace orvanta::chart
