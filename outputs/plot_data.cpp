// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/plot_data.h"

#include <algorithm>
#include <cctype>

#include "biorhythm/chart_days.h"
#include "platform/console/cp437.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::chart {
namespace {

// Turns the charts of consecutive days into plain data for a drawing, and finds the plot format
// from a file name's ending. MakePlotData walks the days once: the first day sets up the persons,
// and that day and each later one add a value per rhythm to them. Each value list therefore runs
// parallel to the list of days, and one index serves both.
constexpr std::array<std::pair<std::string_view, PlotFormat>, 3> kPlotEndings = {{
    {".pdf", PlotFormat::kPdf},
    {".svg", PlotFormat::kSvg},
    {".png", PlotFormat::kPng},
}};

// Only the text's characters are lowered, so ending must be lower case already. The size test
// keeps the iterator arithmetic in range and, being strict, gives a bare ".pdf" no format.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  return text.size() > ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                    [](char lower, char ch) {
                      return std::tolower(static_cast<unsigned char>(ch)) == lower;
                    });
}

std::string DayLine(const ChartOfDay& chart) {
  return chart.day.weekday_name + ", " + chart.date_text;
}

}  // namespace

std::optional<PlotFormat> PlotFormatOfName(std::string_view file_name) {
  for (const auto& [ending, format] : kPlotEndings) {
    if (EndsWithNoCase(file_name, ending)) return format;
  }
  return std::nullopt;
}

std::array<PlotRhythm, kRhythmCount> PlotRhythms() {
  std::array<PlotRhythm, kRhythmCount> rhythms;
  for (std::size_t r = 0; r < rhythms.size(); ++r) {
    // The colour number picks a palette entry, which is itself an EGA colour and still has to be
    // turned into RGB.
    const graphics::Rgb rgb =
        graphics::EgaToRgb(graphics::kDefaultPalette[kPlotRhythmColourNumbers[r]]);
    rhythms[r] = {kRhythmShapes[r].name, {rgb.r, rgb.g, rgb.b}};
  }
  return rhythms;
}

PlotData MakePlotData(const common::PersonSlots& slots, const DateAndWeekday& first, int days) {
  PlotData plot;
  plot.title = "Biorhythms of " + std::to_string(days) + (days == 1 ? " day" : " days");
  plot.days.reserve(static_cast<std::size_t>(days));
  std::string first_line;
  ForEachChartDay(slots, first, days, [&](const ChartOfDay& chart) {
    // Taken before this day is appended, so the size is the day's own index.
    const int index = static_cast<int>(plot.days.size());
    const Date& date = chart.day.date;
    PlotDay day{date,
                chart.day.weekday,
                chart.day.weekday == 0 || chart.day.weekday == 6,
                std::to_string(date.day),
                "",
                ""};
    // From December 31, 2026 the short labels are "Dec 2026", then "Jan 2027" on the next day and
    // plain "Feb" on February 1; the days between keep empty labels.
    if (index == 0 || date.day == 1) {
      const std::string year = std::to_string(date.year), month = MonthName(date.month);
      day.month_text = month + " " + year;
      day.short_month_text = month.substr(0, 3);
      if (index == 0 || date.month == 1) day.short_month_text += " " + year;
    }
    plot.days.push_back(std::move(day));
    if (index == 0) {
      first_line = DayLine(chart);
      for (std::size_t i = 0; i < chart.persons.size(); ++i) {
        if (!chart.persons[i]) continue;
        const CurrentPerson& p = *chart.persons[i];
        PlotPerson person;
        // Empty slots get no entry, so the position in plot.persons can differ from the slot; the
        // number from 1 is kept here.
        person.slot = static_cast<int>(i) + 1;
        person.name = console::Cp437AsUtf8(p.person.name);
        person.birth_line = "Born " + p.texts.birth_weekday_text + ", " +
                            console::Cp437AsUtf8(p.texts.birth_date_text);
        for (auto& values : person.values) values.reserve(static_cast<std::size_t>(days));
        plot.persons.push_back(std::move(person));
      }
    }
    // Set anew each day, so the last day's text is the one that stays.
    plot.dates_line = days == 1 ? first_line : first_line + " to " + DayLine(chart);
    // Counts used slots only, matching the order in which the first day added the persons.
    std::size_t n = 0;
    for (const std::optional<CurrentPerson>& p : chart.persons) {
      if (!p) continue;
      PlotPerson& person = plot.persons[n++];
      for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
        const std::int16_t value = p->values[rhythm];
        person.values[static_cast<std::size_t>(rhythm)].push_back(value);
        if (value == 0) person.critical_days.push_back({index, rhythm});
      }
    }
  });
  return plot;
}

}  // namespace orvanta::chart
