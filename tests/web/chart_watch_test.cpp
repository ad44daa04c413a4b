// SPDX-License-Identifier: GPL-2.0-or-later
// The page's chart as text, following the real chart program: the text of every chart the
// program goes on to equals what --report writes for that day and those persons, the
// title's key is no command, and the keys that change nothing tell nothing.
#include "web/chart_watch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/compatibility.h"
#include "chart/chart_program.h"
#include "outputs/report.h"
#include "platform/console/run_program.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/text_rig.h"
#include "tests/chart_program/chart_rig.h"

namespace orvanta::web {
namespace {

namespace keys = console::keys;
using chart::test::PersonFile;

// The tagged lines as the words they say, each part once, spaces between.
std::string Words(const std::string& tagged) {
  std::istringstream lines(tagged);
  std::string line, words;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.empty() || fields[0] == "C") continue;  // the comparison is not the report's
    // A person line becomes the report's wording: the fields P, 2, Ada Lovelace turn into "Person
    // 2: Ada Lovelace". The empty first field stands where the tag was, as the loop below starts
    // at field 1. The line must have at least three fields.
    if (fields[0] == "P") fields = {"", "Person " + fields[1] + ":", fields[2]};
    for (std::size_t i = 1; i < fields.size(); ++i) words += fields[i] + ' ';
  }
  return words;
}

// Turns every run of blanks and line ends into one space, so that only the words are compared and
// not the layout of the report or the tagged lines.
std::string Collapsed(const std::string& text) {
  std::string out;
  std::istringstream words(text);
  for (std::string word; words >> word;) out += word + ' ';
  return out;
}

// Runs the real report on a person file made from the given records and returns what it prints.
// The order of the records is the order of the slots, so a swapped chart is checked by passing the
// persons in their swapped order.
std::string Report(std::vector<std::string_view> order, chart::Date day) {
  testing::MemoryFiles files;
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : order) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  files.SetFile(common::kPersonFileName, bytes);
  testing::VirtualClock clock;
  chart::ChartCommand command;
  command.action = chart::ChartAction::kReport;
  command.date = day;
  std::ostringstream out, err;
  // On a failure the report's own error text is shown with the failed check.
  EXPECT_EQ(chart::RunReport(command, files, clock, out, err), 0) << err.str();
  return out.str();
}

// The chart program draws and reads keys through the watch, which stands in front of the recording
// device and the scripted keys. Members are built in the order written, so the watch must come
// after the devices it takes and before the graphics and keyboard made on it.
struct WatchRig {
  testing::TextRig text;
  testing::MemoryFiles files;
  testing::RecordingGraphicsDevice device;
  testing::ScriptedKeyboard keys;
  std::vector<std::string> told;
  // Each call back stores the text as it is at that moment, so told becomes the list of charts in
  // the order they were told.
  ChartWatch watch{device, keys, text.clock, [this] { told.push_back(watch.Text()); }};
  graphics::Graphics graphics{watch};
  console::Keyboard keyboard{watch};
  chart::ChartDevices devices{text.console, files, text.clock, text.speaker, graphics, keyboard};

  int Run() {
    // The watch gets the person file's folder before the program runs, since the program itself
    // only sees the watch as a graphics device and a keyboard.
    watch.StartRun(files);
    return console::RunProgram(text.console, [this] { chart::RunChartProgram(devices); });
  }
};

// Plays each case's keys and compares the whole list of told texts with the reports, so a chart
// that is missing, told twice or out of order fails the test.
TEST(ChartWatch, EveryChartTheProgramGoesOnToIsToldAsTheReportSaysIt) {
  using chart::test::kAda;
  using chart::test::kAlan;
  using chart::test::kGrace;
  struct Case {
    const char* what;
    bool title_times_out;
    std::vector<console::Key> keys;
    // The charts told, each its persons in slot order and its day.
    std::vector<std::pair<std::vector<std::string_view>, chart::Date>> charts;
  };
  // Chart dates are written month first, while the clock below is set with the year first.
  const chart::Date today{3, 1, 2027};
  const auto down = console::Key::Extended(keys::kDown);
  const auto up = console::Key::Extended(keys::kUp);
  const auto pg_up = console::Key::Extended(keys::kPgUp);
  const auto pg_dn = console::Key::Extended(keys::kPgDn);
  const auto home = console::Key::Extended(keys::kHome);
  const auto f1 = console::Key::Extended(keys::kF1);
  const auto f2 = console::Key::Extended(keys::kF2);
  const auto f3 = console::Key::Extended(keys::kF3);
  // In the first case Space only leaves the title. Two steps down reach March 3, a week back is
  // February 24, Home returns to March 1, a step up is February 28 and a week on is March 7. In
  // the second, F1 exchanges slots 1 and 2, then F2 exchanges slots 1 and 3, which puts Grace
  // first and Alan last.
  const Case cases[] = {
      {"steps and a return",
       false,
       {console::Key::Char(' '), down, down, pg_up, home, up, pg_dn},
       {{{kAda, kAlan, kGrace}, today},
        {{kAda, kAlan, kGrace}, {3, 2, 2027}},
        {{kAda, kAlan, kGrace}, {3, 3, 2027}},
        {{kAda, kAlan, kGrace}, {2, 24, 2027}},
        {{kAda, kAlan, kGrace}, today},
        {{kAda, kAlan, kGrace}, {2, 28, 2027}},
        {{kAda, kAlan, kGrace}, {3, 7, 2027}}}},
      // Home at today and a swap with the empty slot 4 change nothing: nothing is told.
      {"swaps, and keys that do nothing",
       false,
       {down, home, home, f3, f1, f2},
       // The title's key (Down) steps nothing.
       {{{kAda, kAlan, kGrace}, today},
        {{kAlan, kAda, kGrace}, today},
        {{kGrace, kAda, kAlan}, today}}},
      {"the title running out: the first key is a command",
       true,
       {down},
       {{{kAda, kAlan, kGrace}, today}, {{kAda, kAlan, kGrace}, {3, 2, 2027}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchRig rig;
    rig.text.clock.SetToday({2027, 3, 1, 1});
    rig.files.SetFile(common::kPersonFileName, PersonFile({kAda, kAlan, kGrace}));
    // The idle time comes before the keys, so the title ends by itself and Down reaches the chart
    // as a command.
    if (c.title_times_out) rig.keys.Idle(100000);
    for (const console::Key& key : c.keys) rig.keys.Press(key);
    // Ends the program; without it the script would run out of keys while the chart still waits
    // for one.
    rig.keys.Type("q");
    EXPECT_EQ(rig.Run(), 0);
    EXPECT_TRUE(rig.watch.PastTitle());
    // The start tells the first chart; each key that changes it tells the next.
    std::vector<std::string> expected;
    // The expected texts come from the report code and are not written out here, so a change in
    // the report's wording must be matched by the watch.
    for (const auto& [order, day] : c.charts) expected.push_back(Collapsed(Report(order, day)));
    std::vector<std::string> told;
    for (const std::string& text : rig.told) told.push_back(Collapsed(Words(text)));
    EXPECT_EQ(told, expected);
  }
}

TEST(ChartWatch, EachPairOfPersonsIsComparedByTheCompatibilityLibrary) {
  using chart::test::kAda;
  using chart::test::kAlan;
  // Slot 2 is empty, so three persons remain and give three pairs. The last has Ada's birth date
  // under another name, which must compare as 100 in every rhythm.
  const common::PersonSlots slots = {std::string(kAda), "", std::string(kAlan),
                                     "12101815xAda Again"};
  std::vector<std::string> compared;
  std::istringstream lines(ChartText(slots, {{3, 1, 2027}, 1}));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("C\t")) compared.push_back(line);
  }
  // Writes the three percentages and the mean in the order and with the tabs of a comparison line.
  const auto of = [](const chart::Date& a, const chart::Date& b) {
    const chart::Compatibility c = chart::CompatibilityOfBirthDates(a, b);
    return std::to_string(c.percent[0]) + '\t' + std::to_string(c.percent[1]) + '\t' +
           std::to_string(c.percent[2]) + '\t' + std::to_string(c.mean);
  };
  // These must be the birth dates held in kAda and kAlan, because the expected lines pair them
  // with those persons' names.
  const chart::Date ada{12, 10, 1815}, alan{6, 23, 1912};
  EXPECT_EQ(compared, (std::vector<std::string>{
                          "C\tAda Lovelace\tAlan Turing\t" + of(ada, alan),
                          "C\tAda Lovelace\tAda Again\t100\t100\t100\t100",
                          "C\tAlan Turing\tAda Again\t" + of(alan, ada),
                      }));
  // One person alone: nothing to compare.
  EXPECT_EQ(ChartText({std::string(kAda), "", "", ""}, {{3, 1, 2027}, 1}).find("\nC\t"),
            std::string::npos);
}

TEST(ChartWatch, PersonsTheChartCannotShowGiveNoText) {
  WatchRig rig;
  // The month begins with a letter, so the record has a name but no birth date that can be read.
  rig.files.SetFile(common::kPersonFileName, PersonFile({"x2101815xAda Lovelace"}));
  rig.keys.Type(" q");
  rig.Run();
  // Either outcome is accepted: nothing told at all, or an empty text told first.
  EXPECT_TRUE(rig.told.empty() || rig.told.front().empty());
  EXPECT_EQ(ChartText({"", "", "", ""}, {{3, 1, 2027}, 1}), "");
}

}  // namespace
}  // namespace orvanta::web
