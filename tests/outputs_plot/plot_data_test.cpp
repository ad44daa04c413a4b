// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/plot_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_days.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/report.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// An empty string is encoded like the others, so the records after it keep their places.
std::vector<std::uint8_t> PersonFile(const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& record : records) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// The days as --json --days gives them, one object a day.
std::vector<nlohmann::json> JsonDays(testing::MemoryFiles& files, const Date& first, int days) {
  testing::VirtualClock clock{{2026, 12, 31, 4}};
  ChartCommand command;
  command.action = ChartAction::kJson;
  command.date = first;
  command.days = days;
  std::ostringstream out, err;
  // The report has to succeed before its lines mean anything; its error text is shown if it does
  // not.
  EXPECT_EQ(RunReport(command, files, clock, out, err), 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream text(out.str());
  // Each line is a complete JSON object, so it is parsed by itself, and the index in the result is
  // the number of days after the first.
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Compares two ways from the same person file to the same numbers: the JSON report and
// MakePlotData. A change to one that is not made to the other shows up here with the person, day
// and rhythm.
TEST(PlotData, TheCurvesAreTheValuesOfTheJsonDays) {
  // The spans are chosen for their edges: 366 days fill the leap year 2028, 20 days from
  // 1900-02-20 cross the end of a February with 28 days, and 7 days from 9999-12-25 end on the
  // last day of the calendar. The records include an empty one, a year 0000 and a name with a byte
  // outside ASCII.
  const struct {
    std::vector<std::string> records;
    Date first;
    int days;
  } cases[] = {
      {{"11071951xUnicorns R. Fictional"}, {3, 1, 2027}, kPlotDefaultDays},
      // Four persons over a leap year, one born before 1900 and one after the span.
      {{"11071951xUnicorns R. Fictional", "12101815xAda Lovelace", "12251994xChristmas Child",
        "02292000xLeap Day"},
       {1, 1, 2028},
       366},
      {{"07049321xFuture", "", "01010000xYear Zero"}, {2, 20, 1900}, 20},
      {{"12319999xLast Day"}, {12, 25, 9999}, 7},
      {{"03011990xM\x81ller"}, {6, 15, 1990}, 1},
  };
  for (const auto& c : cases) {
    testing::MemoryFiles files;
    files.SetFile(common::kPersonFileName, PersonFile(c.records));
    const std::string context = c.records[0] + " from " + IsoDateText(c.first);
    const std::vector<nlohmann::json> json = JsonDays(files, c.first, c.days);
    const PlotData plot = MakePlotData(common::ReadPersonFile(files), StepDate(c.first, 0), c.days);
    // The sizes are asserted before the loops, which use one index for both sides.
    ASSERT_EQ(json.size(), static_cast<std::size_t>(c.days)) << context;
    ASSERT_EQ(plot.days.size(), json.size()) << context;
    ASSERT_EQ(plot.persons.size(), json[0]["persons"].size()) << context;

    for (std::size_t p = 0; p < plot.persons.size(); ++p) {
      const PlotPerson& person = plot.persons[p];
      const nlohmann::json& first = json[0]["persons"][p];
      EXPECT_EQ(person.slot, first["slot"]) << context;
      EXPECT_EQ(person.name, first["name"]) << context;
      EXPECT_EQ(person.birth_line, "Born " + first["birth_weekday"].get<std::string>() + ", " +
                                       first["birth_date_text"].get<std::string>())
          << context;
      // Rebuilt from the zeros by day and then by rhythm, because the lists are compared in order.
      // If the third day had rhythms 0 and 2 at zero, it would add {2, 0} and {2, 2}.
      std::vector<PlotCriticalDay> critical;
      for (std::size_t n = 0; n < json.size(); ++n) {
        const nlohmann::json& day = json[n]["persons"][p];
        // This order has to match the rhythm numbers 0, 1 and 2 that index person.values.
        const int values[] = {day["physical"], day["emotional"], day["intellectual"]};
        for (int r = 0; r < kRhythmCount; ++r) {
          ASSERT_EQ(person.values[static_cast<std::size_t>(r)].size(), json.size());
          EXPECT_EQ(person.values[static_cast<std::size_t>(r)][n], values[r])
              << context << " person " << p << " day " << n << " rhythm " << r;
          if (values[r] == 0) critical.push_back({static_cast<int>(n), r});
        }
      }
      EXPECT_EQ(person.critical_days, critical) << context << " person " << p;
    }
    for (std::size_t n = 0; n < json.size(); ++n) {
      const PlotDay& day = plot.days[n];
      const nlohmann::json& chart = json[n]["chart"];
      EXPECT_EQ(IsoDateText(day.date), chart["date"]) << context << " day " << n;
      EXPECT_EQ(WeekdayName(day.weekday), chart["weekday"]);
      EXPECT_EQ(day.weekend, chart["weekday"] == "Saturday" || chart["weekday"] == "Sunday");
      EXPECT_EQ(day.day_text, std::to_string(chart["day"].get<int>()));
    }
  }
}

TEST(PlotData, HeadingsAndMonthNames) {
  testing::MemoryFiles files;
  files.SetFile(common::kPersonFileName, PersonFile({"11071951xUnicorns R. Fictional"}));
  // December 20 to 31 are 12 days, so January 1 has index 12 and, 31 days later, February 1 has
  // index 43; the last index, 44, is February 2.
  const PlotData plot =
      MakePlotData(common::ReadPersonFile(files), StepDate({12, 20, 2027}, 0), 45);
  EXPECT_EQ(plot.title, "Biorhythms of 45 days");
  EXPECT_EQ(plot.dates_line, "Monday, December 20, 2027 to Wednesday, February 2, 2028");
  // The day of birth has two digits, while the dates line above writes its days without a leading
  // zero.
  EXPECT_EQ(plot.persons[0].birth_line, "Born Wednesday, November 07, 1951");
  // The first day and each first of a month are named; the short names carry the year on
  // the first day and in January.
  const struct {
    std::size_t index;
    std::string month, short_month;
  } named[] = {{0, "December 2027", "Dec 2027"},
               {12, "January 2028", "Jan 2028"},
               {43, "February 2028", "Feb"}};
  for (const auto& n : named) {
    EXPECT_EQ(plot.days[n.index].month_text, n.month);
    EXPECT_EQ(plot.days[n.index].short_month_text, n.short_month);
  }
  // Together with the three names checked above, a count of 3 shows that the other 42 days have an
  // empty month text.
  int named_days = 0;
  for (const PlotDay& day : plot.days) named_days += day.month_text.empty() ? 0 : 1;
  EXPECT_EQ(named_days, 3);

  // A single day takes the singular in the title and one date in place of a range.
  const PlotData one = MakePlotData(common::ReadPersonFile(files), StepDate({3, 1, 2027}, 0), 1);
  EXPECT_EQ(one.title, "Biorhythms of 1 day");
  EXPECT_EQ(one.dates_line, "Monday, March 1, 2027");
}

// The second record has a letter in place of the last digit of its year. The first one is good, so
// a bad record counts wherever it stands, and the end of the program arrives as an exception the
// test can catch.
TEST(PlotData, ARecordThatDoesNotConvertEndsTheProgram) {
  testing::MemoryFiles files;
  files.SetFile(common::kPersonFileName, PersonFile({"11071951xOne", "1107195yxTwo"}));
  EXPECT_THROW(MakePlotData(common::ReadPersonFile(files), StepDate({3, 1, 2027}, 0), 5),
               ProgramExit);
}

// What follows the last dot decides, in either case of letters: "a.b.svg" is SVG and
// "month.pdf.txt" is nothing known. A dot in a folder name does not count against the file's own
// ending, and ".pdf" has no name before its dot, so it has no format.
TEST(PlotData, TheFormatIsTheEndingOfTheFileName) {
  const struct {
    std::string name;
    std::optional<PlotFormat> format;
  } cases[] = {
      {"month.pdf", PlotFormat::kPdf},
      {"Month.PDF", PlotFormat::kPdf},
      {"a.b.svg", PlotFormat::kSvg},
      {"dir.png/x.Png", PlotFormat::kPng},
      {"month.jpg", std::nullopt},
      {".pdf", std::nullopt},
      {"pdf", std::nullopt},
      {"month.pdf.txt", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PlotFormatOfName(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace orvanta::chart
