// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/glance.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/person_file.h"
#include "outputs/command_line.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Tests the one-line status of a person and the table of how well pairs run together. Each run
// goes through the real command-line parser, so options and output are checked together, and its
// exit code and both streams come back as one result. The persons come from an in-memory file that
// a test fills first, and the current day from a fixed clock. Status is checked as plain text, as
// a tmux line and as JSON for Waybar; the pairs as a table and as JSON.
struct Outcome {
  // Stays -1 when the arguments do not parse, so a run that never happened cannot pass for exit
  // code 0.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Keeps the person file and the clock between runs, so several commands in a test see the same
// persons until they are set again.
class GlanceTest : public ::testing::Test {
 protected:
  // Parses the arguments and runs the command they name. Anything but the status action goes to
  // the pair comparison, so this helper is meant for those two commands.
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    const ParsedCommandLine parsed = ParseChartCommandLine(args, out, err);
    EXPECT_TRUE(parsed.command) << err.str();
    // The expectation above records the failure but does not stop, and an ASSERT cannot be used in
    // a function that returns a value. This return keeps the missing command from being
    // dereferenced.
    if (!parsed.command) return run;
    run.exit_code = parsed.command->action == ChartAction::kStatus
                        ? RunStatus(*parsed.command, files_, clock_, out, err)
                        : RunCompat(*parsed.command, files_, clock_, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // Replaces the whole person file. The position in the list is the slot number, counted from 1,
  // and an empty string makes an empty slot.
  void SetPersons(const std::vector<std::string>& records) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& record : records) {
      const auto encoded = common::EncodePersonRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    files_.SetFile(common::kPersonFileName, bytes);
  }

  testing::MemoryFiles files_;
  // Gives the current day for runs without --date: 2 March 2027.
  testing::VirtualClock clock_{{2027, 3, 2, 2}};
};

// Person 1's Physical is at 0 on 2027-03-01 and the Emotional on 03-03; nothing from 03-04 to
// 03-10.
TEST_F(GlanceTest, StatusOfACriticalDayTheDayBeforeAndNoneInSight) {
  SetPersons({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"});
  const struct {
    std::string date;
    std::string text;
    std::string tmux;
    std::string waybar_class;
    // The mean of the three values moved from -100..100 to 0..100. On 2027-03-02 it is (20 + 14 -
    // 50) / 3, about -5.3, and (100 - 5.3) / 2 rounds to 47.
    int percentage;
  } cases[] = {
      {"2027-03-01", "Unicorns P0 E+29 I-38 \u00b7 critical today",
       "#[fg=red,bold]Unicorns P0 E+29 I-38 \u00b7 critical today#[default]", "critical", 49},
      {"2027-03-02", "Unicorns P+20 E+14 I-50 \u00b7 critical tomorrow",
       "#[fg=yellow]Unicorns P+20 E+14 I-50 \u00b7 critical tomorrow#[default]", "warning", 47},
      {"2027-03-05", "Unicorns P+80 E-29 I-88", "Unicorns P+80 E-29 I-88", "normal", 44},
  };
  for (const auto& c : cases) {
    const Outcome text = Run({"--status", "--date", c.date});
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, c.text + "\n") << c.date;
    // A bare --status and --status=text must give the same line.
    EXPECT_EQ(Run({"--status=text", "--date", c.date}).out, text.out);
    EXPECT_EQ(Run({"--status=tmux", "--date", c.date}).out, c.tmux + "\n") << c.date;

    const Outcome waybar = Run({"--status=waybar", "--date", c.date});
    ASSERT_EQ(waybar.exit_code, 0) << waybar.err;
    ASSERT_TRUE(waybar.out.ends_with("}\n"));
    // The first line break has to be the last character, so the JSON object stands on one line.
    EXPECT_EQ(waybar.out.find('\n'), waybar.out.size() - 1) << "one line: " << waybar.out;
    const nlohmann::json json = nlohmann::json::parse(waybar.out);
    EXPECT_EQ(json["text"], c.text);
    EXPECT_EQ(json["class"], c.waybar_class) << c.date;
    EXPECT_EQ(json["percentage"], c.percentage) << c.date;
    // Every person, by the whole name, with the day's reading.
    const std::string tooltip = json["tooltip"];
    // Cutting 9 characters removes "Unicorns " and leaves the values and the critical note, which
    // the tooltip puts behind the whole name instead of the first word.
    EXPECT_TRUE(tooltip.starts_with("Unicorns R. Fictional " + c.text.substr(9))) << tooltip;
    // An empty line separates the persons in the tooltip.
    EXPECT_NE(tooltip.find("\n\nChristmas Child P"), std::string::npos) << tooltip;
  }
  // The tooltip names the rhythm of the coming critical day.
  const Outcome waybar = Run({"--status=waybar", "--date", "2027-03-02"});
  EXPECT_NE(waybar.out.find("critical tomorrow (Emotional)"), std::string::npos) << waybar.out;
}

// Waybar takes text and tooltip as Pango markup; the plain line stays as the name has it.
TEST_F(GlanceTest, StatusForWaybarEscapesMarkupInTextAndTooltip) {
  const struct {
    std::string name;
    // The first word of the name after escaping, as the text shows it; the tooltip has the whole
    // name. The last case holds "&amp;" as a name: its ampersand is escaped again, so the name is
    // shown as typed.
    std::string text_word;
    std::string tooltip_name;
  } cases[] = {
      {"Tom&Jerry <A>", "Tom&amp;Jerry", "Tom&amp;Jerry &lt;A&gt;"},
      {"<Second>", "&lt;Second&gt;", "&lt;Second&gt;"},
      {"O'Hara \"Ace\"", "O&apos;Hara", "O&apos;Hara &quot;Ace&quot;"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
  };
  for (const auto& c : cases) {
    SetPersons({"11071951x" + c.name});
    const Outcome text = Run({"--status", "--date", "2027-03-05"});
    // Without a blank in the name, find gives npos and substr takes the whole name.
    EXPECT_EQ(text.out, c.name.substr(0, c.name.find(' ')) + " P+80 E-29 I-88\n") << c.name;
    const Outcome waybar = Run({"--status=waybar", "--date", "2027-03-05"});
    ASSERT_EQ(waybar.exit_code, 0) << waybar.err;
    // Parsing undoes the JSON quoting, so the comparisons below see just the markup escapes.
    const nlohmann::json json = nlohmann::json::parse(waybar.out);
    EXPECT_EQ(json["text"], c.text_word + " P+80 E-29 I-88") << c.name;
    const std::string tooltip = json["tooltip"];
    EXPECT_TRUE(tooltip.starts_with(c.tooltip_name + " P+80 E-29 I-88\n")) << tooltip;
  }
}

// tmux reads "##" as a "#": the name's own are doubled (no style, format or command of its own),
// the colour marks around the line are not.
TEST_F(GlanceTest, StatusForTmuxDoublesTheHashesOfTheName) {
  const struct {
    std::string name;
    std::string date;
    std::string text;
    // Every # of the name is doubled, also where two stand together: "##[x]" becomes "####[x]".
    // The marks for colour and reset keep a single one.
    std::string tmux;
  } cases[] = {
      {"#[bg=red]Hash", "2027-03-05", "#[bg=red]Hash P+80 E-29 I-88",
       "##[bg=red]Hash P+80 E-29 I-88"},
      {"#[bg=red]Hash", "2027-03-01", "#[bg=red]Hash P0 E+29 I-38 \u00b7 critical today",
       "#[fg=red,bold]##[bg=red]Hash P0 E+29 I-38 \u00b7 critical today#[default]"},
      {"#(id)#{host}#H Jones", "2027-03-02",
       "#(id)#{host}#H P+20 E+14 I-50 \u00b7 critical tomorrow",
       "#[fg=yellow]##(id)##{host}##H P+20 E+14 I-50 \u00b7 critical tomorrow#[default]"},
      {"##[x]", "2027-03-05", "##[x] P+80 E-29 I-88", "####[x] P+80 E-29 I-88"},
  };
  for (const auto& c : cases) {
    SetPersons({"11071951x" + c.name});
    EXPECT_EQ(Run({"--status", "--date", c.date}).out, c.text + "\n") << c.name;
    const Outcome tmux = Run({"--status=tmux", "--date", c.date});
    // The plain line above keeps the name as it is, so the doubling belongs to the tmux form
    // alone.
    EXPECT_EQ(tmux.exit_code, 0) << tmux.err;
    EXPECT_EQ(tmux.out, c.tmux + "\n") << c.name;
  }
}

// The line starts with the first word after any blanks, or with the values when there is none.
TEST_F(GlanceTest, StatusOfNamesWithBlanksOrNoWord) {
  const struct {
    std::string name;
    std::string line;
  } cases[] = {
      {"  Leading Blanks", "Leading P+80 E-29 I-88"},
      {" Single", "Single P+80 E-29 I-88"},
      {"Trailing ", "Trailing P+80 E-29 I-88"},
      {"", "P+80 E-29 I-88"},
      {"   ", "P+80 E-29 I-88"},
  };
  // Uses a day without a critical day in sight, so the tmux line has no colour marks and equals
  // the plain one.
  for (const auto& c : cases) {
    SetPersons({"11071951x" + c.name});
    EXPECT_EQ(Run({"--status", "--date", "2027-03-05"}).out, c.line + "\n") << '"' << c.name << '"';
    EXPECT_EQ(Run({"--status=tmux", "--date", "2027-03-05"}).out, c.line + "\n")
        << '"' << c.name << '"';
    const nlohmann::json json =
        nlohmann::json::parse(Run({"--status=waybar", "--date", "2027-03-05"}).out);
    EXPECT_EQ(json["text"], c.line) << '"' << c.name << '"';
  }
  // Nor a blank before the values in the tooltip, for a person without a name.
  SetPersons({"11071951x"});
  // The person has no name at all, so the tooltip must begin with the values themselves.
  const std::string tooltip =
      nlohmann::json::parse(Run({"--status=waybar", "--date", "2027-03-05"}).out)["tooltip"];
  EXPECT_TRUE(tooltip.starts_with("P+80 E-29 I-88\n")) << tooltip;
}

// An empty slot still counts: the third record is reached as person 3, and asking for person 2
// fails with a message and no output.
TEST_F(GlanceTest, StatusOfAnotherPersonAndOfAMissingOne) {
  SetPersons({"11071951xUnicorns R. Fictional", "", "12251994xChristmas Child"});
  // Christmas Child's Emotional is at 0 on 2027-03-07: five days ahead of 03-02.
  EXPECT_EQ(Run({"--status", "--person", "3", "--date", "2027-03-02"}).out,
            "Christmas P+40 E-71 I+88 \u00b7 critical in 5 days\n");
  // The error does not depend on a date, so none is given.
  const Outcome missing = Run({"--status", "--person", "2"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "orvant25: no person 2 in the person file\n");
  // Today is the clock's: 2027-03-02.
  EXPECT_EQ(Run({"--status"}).out, "Unicorns P+20 E+14 I-50 \u00b7 critical tomorrow\n");
}

// Four persons make 4 x 3 / 2 = 6 pairs, listed with the lower slot first: 1-2, 1-3, 1-4, 2-3,
// 2-4, 3-4. The expected numbers rest on the distance between the birth dates.
TEST_F(GlanceTest, CompatTableAndJsonOfEveryPair) {
  // 14 days apart; the same birth date; 21252 days (all three cycles) apart.
  SetPersons(
      {"01011990xFirst", "01151990xFortnight Later", "01011990xTwin", "03092048xCycles Later"});
  const Outcome json_run = Run({"--compat", "--json"});
  ASSERT_EQ(json_run.exit_code, 0) << json_run.err;
  const nlohmann::json json = nlohmann::json::parse(json_run.out);
  ASSERT_EQ(json["pairs"].size(), 6u);
  struct Pair {
    // Slot numbers first, then percentages. A percentage is (1 + cos) / 2 of the angle between two
    // waves: the cosine of 219.1 degrees is -0.776, which gives 11, and that of 180 degrees gives
    // 0. For the first pair the mean of 11, 0 and 6 rounds to 6.
    int a, b, physical, emotional, intellectual, mean;
  };
  // By hand: 14 days is 14/23, 1/2 and 14/33 of the cycles: cos of 219.1, 180 and 152.7
  // degrees; 21252 - 14 = 21238 days is 14 days short of whole cycles, the same angles.
  const Pair expected[] = {
      {1, 2, 11, 0, 6, 6}, {1, 3, 100, 100, 100, 100}, {1, 4, 100, 100, 100, 100},
      {2, 3, 11, 0, 6, 6}, {2, 4, 11, 0, 6, 6},        {3, 4, 100, 100, 100, 100},
  };
  for (std::size_t n = 0; n < 6; ++n) {
    const nlohmann::json& pair = json["pairs"][n];
    const Pair& e = expected[n];
    // Checks the order of the pairs as well as their values.
    EXPECT_EQ(pair["slots"], nlohmann::json({e.a, e.b}));
    EXPECT_EQ(pair["physical"], e.physical) << n;
    EXPECT_EQ(pair["emotional"], e.emotional) << n;
    EXPECT_EQ(pair["intellectual"], e.intellectual) << n;
    EXPECT_EQ(pair["mean"], e.mean) << n;
  }
  EXPECT_EQ(json["pairs"][0]["names"], nlohmann::json({"First", "Fortnight Later"}));

  const Outcome table = Run({"--compat"});
  ASSERT_EQ(table.exit_code, 0);
  EXPECT_NE(table.out.find("1-2   First and Fortnight Later"), std::string::npos) << table.out;
  std::istringstream lines(table.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    // Rows begin with a slot number from 1 to 4, which sets them apart from the title and the
    // column heads.
    if (!line.empty() && line[0] >= '1' && line[0] <= '4') rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 6u) << table.out;
  // The blanks are part of the check: they fix the width of the number columns, with the mean set
  // off by one more.
  EXPECT_TRUE(rows[0].ends_with("  11    0    6     6")) << rows[0];
  EXPECT_TRUE(rows[1].ends_with(" 100  100  100   100")) << rows[1];
}

// Person-file names are CP437, a column for each character however many bytes it takes in
// UTF-8: the numbers stand in the header's columns.
TEST_F(GlanceTest, CompatTablePadsNamesByTheirCharacters) {
  const struct {
    std::string first, second;  // CP437
    // The names take 56 columns: "Ada and Bob" is 11 characters and 45 blanks, the other two rows
    // 15 and 41. Padding by bytes would leave the second row two columns short, as its two
    // accented letters take two bytes each in UTF-8.
    std::string row;
  } cases[] = {
      {"Ada", "Bob", "1-2   Ada and Bob" + std::string(45, ' ')},
      {"Jos\x82", "M\x81ller", "1-2   Jos\u00e9 and M\u00fcller" + std::string(41, ' ')},
      {"\x8Fsa \x99rn", "\xC9\xCD\xBB",
       "1-2   \u00c5sa \u00d6rn and \u2554\u2550\u2557" + std::string(41, ' ')},
  };
  for (const auto& c : cases) {
    // Equal birth dates make each percentage 100, so the rows differ in their names alone.
    SetPersons({"01011990x" + c.first, "01011990x" + c.second});
    const Outcome table = Run({"--compat"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    // Compares the complete output, so the title, the heads and the blanks between columns are
    // fixed too.
    EXPECT_EQ(
        table.out,
        "How far the rhythms of each pair run together, in percent\n\n"
        "Pair  Persons                                                  Phy  Emo  Int  Mean\n" +
            c.row + " 100  100  100   100\n")
        << c.row;
  }
}

// Swapped persons change the sign of the distance in days, which must not change a percentage. A
// single person leaves nothing to pair.
TEST_F(GlanceTest, CompatOfTheOrderOfSlotsAndOfOnePerson) {
  // Swapping the two persons leaves each percentage as it is.
  SetPersons({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"});
  // Parsed into a value of its own, so it survives the change of the person file that follows.
  const nlohmann::json forward = nlohmann::json::parse(Run({"--compat", "--json"}).out);
  SetPersons({"12251994xChristmas Child", "11071951xUnicorns R. Fictional"});
  const nlohmann::json backward = nlohmann::json::parse(Run({"--compat", "--json"}).out);
  for (const char* key : {"physical", "emotional", "intellectual", "mean"}) {
    EXPECT_EQ(forward["pairs"][0][key], backward["pairs"][0][key]) << key;
  }
  SetPersons({"11071951xUnicorns R. Fictional"});
  // With no pair the JSON still holds the pairs key with an empty list, so a reader finds the same
  // shape.
  EXPECT_EQ(Run({"--compat", "--json"}).out, "{\n  \"pairs\": []\n}\n");
  const Outcome alone = Run({"--compat"});
  // Having too few persons is not an error: the table run ends with 0 and says so in its normal
  // output.
  EXPECT_EQ(alone.exit_code, 0);
  EXPECT_NE(alone.out.find("fewer than two persons"), std::string::npos) << alone.out;
}

}  // namespace
}  // namespace orvanta::chart
