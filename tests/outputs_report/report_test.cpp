// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_days.h"
#include "biorhythm/chart_pass.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/outputs.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Encodes the records one after another and joins the bytes with nothing between them, so a
// record's place in the list is its place in the file. Tests that need a damaged file change these
// bytes afterwards.
std::vector<std::uint8_t> PersonFile(const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& record : records) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// What one run left behind. exit_code stays empty when the command line parses to an action other
// than the report or the JSON, so comparing it with a number then fails instead of passing by
// chance.
struct Outcome {
  std::optional<int> exit_code;
  std::string out;
  std::string err;
};

// Drives the report from command-line words to captured text. A test fills files_ through
// SetPersons and then calls RunWith, which parses the words and passes the command to RunReport.
// GoogleTest builds a new fixture for each test, so changes to files_ or clock_ do not reach the
// next one, but several runs inside one test share them.
class ReportTest : public ::testing::Test {
 protected:
  // Parses the command line as orvant25 does and runs the report it asks for.
  Outcome RunWith(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    // The parser writes to the same two streams as the report, so a usage error shows up in
    // run.err just as a failure of the report does.
    const ParsedCommandLine parsed = ParseChartCommandLine(args, out, err);
    if (!parsed.command) {
      // No command came out of the parser, so its own exit code is the result and the report does
      // not run.
      run.exit_code = parsed.exit_code;
    } else if (parsed.command->action == ChartAction::kReport ||
               parsed.command->action == ChartAction::kJson) {
      run.exit_code = RunReport(*parsed.command, files_, clock_, out, err);
    }
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  void SetPersons(const std::vector<std::string>& records) {
    files_.SetFile(common::kPersonFileName, PersonFile(records));
  }

  testing::MemoryFiles files_;
  // The day that runs without --date take as today: 31 December 2026. The clock takes the year
  // first, while Date in the tests below takes month, day, year.
  testing::VirtualClock clock_{{2026, 12, 31, 4}};
};

TEST_F(ReportTest, JsonOfTwoPersonsOnAGivenDate) {
  SetPersons({"11071951xUnicorns R. Fictional", "", "12251994xChristmas Child"});
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"}));
  const Outcome run = RunWith({"--json", "--date", "1995-01-05"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const nlohmann::json json = nlohmann::json::parse(run.out);

  EXPECT_EQ(json["chart"], (nlohmann::json{{"month", 1},
                                           {"day", 5},
                                           {"year", 1995},
                                           {"weekday", "Thursday"},
                                           {"date_text", "January 5, 1995"},
                                           {"date", "1995-01-05"}}));
  ASSERT_EQ(json["persons"].size(), 2u);
  const nlohmann::json& first = json["persons"][0];
  EXPECT_EQ(first["slot"], 1);
  EXPECT_EQ(first["name"], "Unicorns R. Fictional");
  EXPECT_EQ(first["birth_date_text"], "November 07, 1951");
  EXPECT_EQ(first["birth_date"], "1951-11-07");
  EXPECT_EQ(first["birth_weekday"], "Wednesday");
  // The birth day itself counts as 0: 43 years to 7 November 1994 are 43 * 365 + 11 leap days =
  // 15706, and 59 more days reach 5 January 1995.
  EXPECT_EQ(first["day_count"], 15765);
  // The expected values come from the same functions the report is built on, so these checks show
  // that the JSON passes them on unchanged. The fixed numbers for the second person below pin down
  // the reckoning itself.
  const RhythmValues values = ComputeRhythmValues(15765);
  EXPECT_EQ(first["physical"], values.physical);
  EXPECT_EQ(first["emotional"], values.emotional);
  EXPECT_EQ(first["intellectual"], values.intellectual);
  const Interpretation expected =
      SelectInterpretation(values.physical, values.emotional, values.intellectual);
  EXPECT_EQ(first["letters"], expected.letters);
  // The letters stand for the physical, emotional and intellectual state in that order, and labels
  // and marks must follow the same order, one entry a letter.
  std::vector<std::string> labels, marks;
  for (char letter : expected.letters) {
    labels.emplace_back(DayStateOf(letter).label);
    marks.emplace_back(DayStateOf(letter).mark);
  }
  EXPECT_EQ(first["labels"], labels);
  EXPECT_EQ(first["marks"], marks);
  EXPECT_EQ(first["age_days_line"], "Age in days = 15,765");
  // 15765 / 365.25 is 43.16; years of a plain 365 days would give 43.19.
  EXPECT_EQ(first["age_years_line"], "Age in years = 43.16");
  EXPECT_EQ(first["sign_line"], "Astrological sign: Scorpio");
  const auto& lines = first["interpretation"];
  // An assertion that stops the test, because the loop below uses the index of the JSON lines on
  // expected.lines as well.
  ASSERT_EQ(static_cast<int>(lines.size()), expected.line_count);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = lines[n];
    // The JSON carries the drawn part of an interpretation line, without the blanks that could
    // follow it.
    EXPECT_EQ(line, DrawnPart(expected.lines[n]));
    EXPECT_FALSE(line.ends_with(' '));
  }

  const nlohmann::json& second = json["persons"][1];
  EXPECT_EQ(second["slot"], 2);
  EXPECT_EQ(second["name"], "Christmas Child");
  // Six days to 31 December and five more. On day 11 the physical value is 0, which gives the
  // letter C, while the other two are positive and give P, hence CPP.
  EXPECT_EQ(second["day_count"], 11);
  EXPECT_EQ(second["letters"], "CPP");
  EXPECT_EQ(second["physical"], 0);
  EXPECT_EQ(second["sign_line"], "Astrological sign: Capricorn");
  EXPECT_EQ(second["interpretation"].back(),
            "Pace yourself and rest often. This is an accident-prone day.");
  EXPECT_EQ(second["birth_date"], "1994-12-25");
}

TEST_F(ReportTest, UnusedSlotsAreLeftOutInSlotOrder) {
  SetPersons({"11071951xOne", "", "", ""});
  // Five records go in and four persons come out: the report stops after the fourth slot, and
  // slots count from 1 while the JSON array counts from 0.
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xOne", "01011960xTwo", "01011970xThree", "01011980xFour",
                             "01011990xFifth is dropped"}));
  const nlohmann::json json = nlohmann::json::parse(RunWith({"--json"}).out);
  ASSERT_EQ(json["persons"].size(), 4u);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(json["persons"][slot - 1]["slot"], slot);
  EXPECT_EQ(json["persons"][3]["name"], "Four");
  EXPECT_EQ(json["chart"]["date_text"], "December 31, 2026");  // today, from the clock
}

TEST_F(ReportTest, NamesInThePcCharacterSetBecomeUtf8) {
  // In the PC character set the control codes are glyphs too: 0x01 is a face, and 0x0D and 0x0A
  // are a note and a circle. A name holding them must neither end at them nor break the line; they
  // become UTF-8 characters like the accented letters.
  SetPersons({std::string("11071951xM\x81ller \x01 \xE1"), "01011960x\x9B\x0D\x0A"});
  const Outcome run = RunWith({"--json", "--date=2000-02-29"});
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["persons"][0]["name"], "M\u00FCller \u263A \u00DF");
  EXPECT_EQ(json["persons"][1]["name"], "\u00A2\u266A\u25D9");
  EXPECT_EQ(json["chart"]["weekday"], "Tuesday");
  // The text report must convert names the same way as the JSON, so the same person is looked for
  // in both.
  const Outcome text = RunWith({"--report", "--date", "2000-02-29"});
  EXPECT_NE(text.out.find("Person 1: M\u00FCller \u263A \u00DF\n"), std::string::npos);
}

TEST_F(ReportTest, TextReport) {
  SetPersons({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"});
  const Outcome run = RunWith({"--report", "--date", "1995-01-05"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string& out = run.out;
  EXPECT_TRUE(out.starts_with("Biorhythm chart for Thursday, January 5, 1995\n")) << out;
  // Most of these strings end with a line break and several begin with one, so they match up to
  // the edge of a line and not just somewhere inside it.
  for (std::string_view expected :
       {"\nPerson 1: Unicorns R. Fictional\n", "  Born Wednesday, November 07, 1951\n",
        "  Age in days = 15,765\n", "  Age in years = 43.16\n", "  Astrological sign: Scorpio\n",
        "\nPerson 2: Christmas Child\n", "  Physical        0  * CRITICAL *\n",
        "  Your Physical rhythm is passing through zero today as it begins a\n"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin\n" << out;
  }
  EXPECT_LT(out.find("Person 1"), out.find("Person 2"));
  // A blank right before a line break anywhere in the output fails this, which covers the padded
  // value lines and the interpretation.
  EXPECT_EQ(out.find(" \n"), std::string::npos) << "no trailing blanks";
}

TEST_F(ReportTest, ChartDateBeforeTheBirthDate) {
  SetPersons({"06152030xNot Born Yet"});
  const nlohmann::json json =
      nlohmann::json::parse(RunWith({"--json", "--date", "2000-01-01"}).out)["persons"][0];
  // The count runs backwards for a birth after the chart date: 30 years with 8 leap days are 10958
  // days to 1 January 2030, and 165 more reach 15 June. The sign must also survive the grouping of
  // thousands in the text.
  EXPECT_EQ(json["day_count"], -11123);
  EXPECT_EQ(json["age_days_line"], "Age in days = -11,123");
  // A negative day count must still give values inside the range from -100 to 100.
  for (const char* rhythm : {"physical", "emotional", "intellectual"}) {
    EXPECT_LE(std::abs(json[rhythm].get<int>()), 100);
  }
}

TEST_F(ReportTest, ProgramFailuresOnTheErrorStream) {
  // arrange prepares an empty set of files; err_lines are the expected lines of the error stream,
  // without their line breaks.
  struct Case {
    std::string name;
    std::function<void(testing::MemoryFiles&)> arrange;
    int exit_code;
    std::vector<std::string> err_lines;
  };
  // The first entry is empty because this message starts with a blank line.
  const std::vector<std::string> conversion = {"", "Error...",
                                               "Unable to convert String to Number..."};
  const Case cases[] = {
      {"no person file",
       [](testing::MemoryFiles&) {},
       1,
       {"CFG File not found, please run ORVPREP.EXE before using this program..."}},
      {"a directory of that name",
       [](testing::MemoryFiles& f) { f.AddDirectory("25ORVAN.CFG"); },
       1,
       {"CFG File not found, please run ORVPREP.EXE before using this program..."}},
      {"an empty file",
       [](testing::MemoryFiles& f) { f.SetFile(common::kPersonFileName, std::string_view()); }, 1,
       conversion},
      {"a bad companion record",
       [](testing::MemoryFiles& f) {
         // The first record is good and the second has a letter in its year. One bad record fails
         // the whole run, and the good person is not printed either.
         f.SetFile(common::kPersonFileName, PersonFile({"11071951xOne", "1107195yxTwo"}));
       },
       1, conversion},
      {"a short second record",
       [](testing::MemoryFiles& f) {
         // One encoded record takes 36 bytes, so growing the file to 40 leaves 4 bytes of a second
         // record: too many for the file to end cleanly after the first, too few to read another.
         std::vector<std::uint8_t> bytes = PersonFile({"11071951xOne"});
         bytes.resize(40, 0);
         f.SetFile(common::kPersonFileName, bytes);
       },
       100,
       {RuntimeError::ReportLine(100, "25ORVAN.CFG")}},
      {"a read-only file",
       [](testing::MemoryFiles& f) {
         // The content is complete here; the read-only mark alone makes the run end with 5.
         f.SetFile(common::kPersonFileName, PersonFile({"11071951xOne"}));
         f.SetReadOnly(common::kPersonFileName);
       },
       5,
       {RuntimeError::ReportLine(5, "25ORVAN.CFG")}},
  };
  for (const Case& c : cases) {
    // One day or a span, JSON or text: the exit code and the message must be the same, so the
    // failure has to be found before a format writes its first byte.
    for (const std::vector<std::string>& format : {std::vector<std::string>{"--json"},
                                                   {"--report"},
                                                   {"--json", "--days", "9"},
                                                   {"--report", "--days", "9"}}) {
      // Starts from empty files again, so that a directory or a read-only mark from the case
      // before does not linger.
      files_ = testing::MemoryFiles();
      c.arrange(files_);
      std::vector<std::string> args = format;
      args.insert(args.end(), {"--date", "1995-01-05"});
      const Outcome run = RunWith(args);
      EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
      std::string expected_err;
      for (const std::string& line : c.err_lines) expected_err += line + "\n";
      EXPECT_EQ(run.err, expected_err) << c.name;
      // A caller that reads the output must not find half a report there when the run failed.
      EXPECT_TRUE(run.out.empty()) << c.name;
    }
  }
}

// 64 days from 30 December 2003: a year's end and the leap day of 2004.
constexpr const char* kSpanStart = "2003-12-30";
// Counted from 0, day 2 is 1 January 2004, day 61 is 29 February, day 62 is 1 March and day 63,
// the last, is 2 March. The tests below use these indexes.
constexpr int kSpanDays = 64;
const std::vector<std::string> kSpanPersons = {"11071951xUnicorns R. Fictional",
                                               "02292000xLeap Day Child"};

// Blank lines inside the text are kept as empty strings, but the line break at the very end adds
// no extra entry, so the size is the number of lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The dates of the span, as the calendar counts them.
std::vector<Date> SpanDates() {
  std::vector<Date> dates;
  // Steps n days from the fixed start instead of from the day before, so index n is day n of the
  // span.
  for (int n = 0; n < kSpanDays; ++n) dates.push_back(StepDate(Date{12, 30, 2003}, n).date);
  return dates;
}

TEST_F(ReportTest, JsonLinesAcrossAYearEndAndALeapDay) {
  SetPersons(kSpanPersons);
  const Outcome run =
      RunWith({"--json", "--date", kSpanStart, "--days", std::to_string(kSpanDays)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSpanDays));
  const std::vector<Date> dates = SpanDates();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const nlohmann::json line = nlohmann::json::parse(lines[n]);
    const Date& date = dates[n];
    EXPECT_EQ(line["chart"]["year"], date.year);
    EXPECT_EQ(line["chart"]["month"], date.month);
    EXPECT_EQ(line["chart"]["day"], date.day);
    // Each line is the object --json writes for that one day.
    const std::string day_text = IsoDateText(date);
    // Runs the same day again on its own, which ties the span output to the single-day output
    // without repeating the checks of its fields.
    const Outcome single = RunWith({"--json", "--date", day_text});
    // ordered_json keeps the keys in the order they were written and dump() puts the object on one
    // line, so this compares the text itself, key order included. A plain json object would sort
    // the keys and hide a change of order.
    EXPECT_EQ(lines[n], nlohmann::ordered_json::parse(single.out).dump()) << day_text;
  }
  EXPECT_EQ(nlohmann::json::parse(lines[2])["chart"]["date_text"], "January 1, 2004");
  EXPECT_EQ(nlohmann::json::parse(lines[61])["chart"]["date_text"], "February 29, 2004");
  EXPECT_EQ(nlohmann::json::parse(lines[62])["chart"]["weekday"], "Monday");
  // Four years of 365 days and one leap day, from 29 February 2000 to 29 February 2004.
  EXPECT_EQ(nlohmann::json::parse(lines[61])["persons"][1]["day_count"], 4 * 365 + 1);
}

TEST_F(ReportTest, TableAcrossAYearEndAndALeapDay) {
  SetPersons(kSpanPersons);
  const Outcome run = RunWith(
      {"--report", "--date=" + std::string(kSpanStart), "--days=" + std::to_string(kSpanDays)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The rows start at index 6, after the title, two persons, a blank line and two heading lines.
  // Stopping here on a short output keeps the indexes below inside the vector.
  ASSERT_GT(lines.size(), 7u + kSpanDays);
  EXPECT_EQ(lines[0], "Biorhythm charts of 64 days, 2003-12-30 to 2004-03-02");
  EXPECT_EQ(lines[1], "Person 1: Unicorns R. Fictional, born November 07, 1951");
  EXPECT_EQ(lines[2], "Person 2: Leap Day Child, born February 29, 2000");
  EXPECT_EQ(lines[4], "                 Person 1           Person 2");
  EXPECT_EQ(lines[5], "Date        Day   Phy   Emo   Int    Phy   Emo   Int");

  const std::vector<Date> dates = SpanDates();
  const Date births[] = {{11, 7, 1951}, {2, 29, 2000}};
  // Filled while the rows are built, one list a person, and compared with the tail of the output
  // at the end.
  std::vector<std::string> expected_critical[2];
  for (int n = 0; n < kSpanDays; ++n) {
    const Date& date = dates[static_cast<std::size_t>(n)];
    char expected[96];
    // Stepping by 0 days is how a Date gets its weekday. The name is copied into a std::string
    // because %s needs a terminated string, and .3 keeps its first three letters.
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d  %.3s", date.year, date.month,
                  date.day, std::string(WeekdayName(StepDate(date, 0).weekday)).c_str());
    std::string row = expected;
    for (int p = 0; p < 2; ++p) {
      const RhythmValues values = ComputeRhythmValues(DayCount(births[p], date));
      // One blank opens a person's group, then come three cells of six characters: five for the
      // number and one for the mark.
      row += " ";
      std::string critical;
      for (int r = 0; r < kRhythmCount; ++r) {
        char cell[8];
        const int v = values[r];
        // Only a positive value gets a plus sign; a negative one brings its own minus and 0 has
        // none. So 7 gives "   +7 ", 0 gives "    0*" and -100 gives " -100 ".
        std::snprintf(cell, sizeof cell, v > 0 ? "%+5d%c" : "%5d%c", v, v == 0 ? '*' : ' ');
        row += cell;
        // Several rhythms can be at 0 on one day; their names then share one line, separated by
        // commas.
        if (v == 0) critical += (critical.empty() ? "" : ", ") + std::string(kRhythmShapes[r].name);
      }
      if (!critical.empty()) {
        // Uses the date and weekday from expected, which is left alone while row grows by the
        // cells.
        expected_critical[p].push_back(std::string(expected) + "  " + critical);
      }
    }
    // Unless the last value is critical, its cell ends in a blank, and the table is written
    // without trailing blanks.
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(lines[6 + static_cast<std::size_t>(n)], row);
  }
  // Fixed dates beside the computed rows: should StepDate go wrong, the expected rows would go
  // wrong with it and still match.
  EXPECT_TRUE(lines[8].starts_with("2004-01-01  Thu")) << lines[8];
  EXPECT_TRUE(lines[6 + 61].starts_with("2004-02-29  Sun")) << lines[6 + 61];

  // Then each person's critical days, in date order.
  std::vector<std::string> expected_tail = {"", "* a critical day of the rhythm: its value is 0.",
                                            "", "Critical days", "Person 1: Unicorns R. Fictional"};
  for (const std::string& line : expected_critical[0]) expected_tail.push_back("  " + line);
  expected_tail.push_back("Person 2: Leap Day Child");
  for (const std::string& line : expected_critical[1]) expected_tail.push_back("  " + line);
  // With no critical day the output has a line "none", which the expected tail does not build, so
  // the span must hold at least one for this person.
  EXPECT_FALSE(expected_critical[0].empty());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6 + kSpanDays, lines.end()), expected_tail);
}

// A critical mark and a value of 100 that follows it, in the same person's group or in the
// next one's, stay apart: every row is the date, the weekday and three values a person,
// separated by blanks.
TEST_F(ReportTest, TableColumnsAlwaysStandApart) {
  struct Case {
    std::vector<std::string> persons;
    const char* date;
  };
  const Case cases[] = {
      {{"12101815xAda Lovelace", "12251994xChristmas Child"}, "2027-03-01"},
      {{"11071951xUnicorns R. Fictional"}, "2000-01-01"},
      {{"02292000xLeap Day Child", "07041976xSecond", "01011900xThird", "12311969xFourth"},
       "1990-06-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.persons.front() + " from " + c.date);
    SetPersons(c.persons);
    const Outcome run = RunWith({"--report", std::string("--date=") + c.date, "--days=3660"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The date and the weekday, then three values a person: 5 words for one person, 14 for four.
    const std::size_t fields = 2 + 3 * c.persons.size();
    int marks_before_a_hundred = 0;
    // The heading: its line, a line a person, a blank line and the two lines of the columns.
    const std::size_t first_row = 4 + c.persons.size();
    ASSERT_GE(lines.size(), first_row + 3660);
    for (std::size_t n = first_row; n < first_row + 3660; ++n) {
      // Reading by words splits at blanks only. A mark that touched the next value, as in
      // "0*+100", would come out as one word and leave the count one short.
      std::istringstream row(lines[n]);
      std::vector<std::string> words;
      for (std::string word; row >> word;) words.push_back(word);
      ASSERT_EQ(words.size(), fields) << lines[n];
      for (std::size_t w = 2; w < words.size(); ++w) {
        const std::string& word = words[w];
        // A zero must carry its mark, and no other value may have one.
        const bool critical = word == "0*";
        EXPECT_TRUE(critical || (word != "0" && word.find('*') == std::string::npos)) << lines[n];
        // Four characters are a sign and 100, the widest value and so the one that comes closest
        // to the mark before it.
        if (critical && w + 1 < words.size() && words[w + 1].size() == 4) ++marks_before_a_hundred;
      }
    }
    // Makes sure the tight case really occurred; without it the test could pass on rows that were
    // never at risk.
    EXPECT_GT(marks_before_a_hundred, 0) << "no mark before a value of four characters";
  }
}

TEST_F(ReportTest, APersonWithoutCriticalDaysInTheSpan) {
  SetPersons({"11071951xUnicorns R. Fictional"});
  const Outcome run = RunWith({"--report", "--date", "2000-02-26", "--days", "3"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with("Critical days\nPerson 1: Unicorns R. Fictional\n  none\n"))
      << run.out;
  // --days 1 still gives the table of a span and not the one-day report, with "day" in the
  // singular and the same date at both ends.
  EXPECT_TRUE(RunWith({"--report", "--days", "1"})
                  .out.starts_with("Biorhythm charts of 1 day, 2026-12-31 to 2026-12-31\n"));
}

// Counts what is written and keeps none of it.
class CountingBuffer final : public std::streambuf {
 public:
  // Characters received so far, through either of the two functions below.
  std::size_t bytes = 0;

 protected:
  // Returning the full count tells the stream that everything was taken; a smaller number would
  // count as a failed write and set badbit.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
  // The buffer has no put area, so a character written singly arrives here. Returning it, and not
  // end-of-file, reports success.
  int_type overflow(int_type ch) override {
    ++bytes;
    return ch;
  }
};

// The highest resident size the process has reached so far, which Linux gives in KiB. It never
// goes down, so only the growth between two calls says anything.
long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(ReportTest, TenYearsTakeTheMemoryOfOneDay) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak tells nothing here";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // GCC announces the sanitizer by a macro, Clang through __has_feature. That test has an #if of
  // its own because a preprocessor without __has_feature cannot parse the call, even behind a
  // check that it is defined.
  GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak tells nothing here";
#endif
#endif
  SetPersons({"11071951xOne", "01011960xTwo", "01011970xThree", "01011980xFour"});
  for (const ChartAction action : {ChartAction::kJson, ChartAction::kReport}) {
    ChartCommand command;
    command.action = action;
    // The one-day run goes first so that memory taken once, whatever the length of the span, is
    // already in the peak before the long run is measured.
    command.days = 1;
    CountingBuffer one_day;
    std::ostream one_day_out(&one_day);
    std::ostringstream err;
    ASSERT_EQ(RunReport(command, files_, clock_, one_day_out, err), 0);
    const long before_kib = PeakResidentKib();
    command.days = kMostDays;
    CountingBuffer ten_years;
    std::ostream ten_years_out(&ten_years);
    ASSERT_EQ(RunReport(command, files_, clock_, ten_years_out, err), 0);
    // The JSON Lines of ten years are over 10 MB; kept in memory they would show.
    EXPECT_GT(ten_years.bytes, 1000 * one_day.bytes / 2);
    // The allowance of 1 MiB leaves room for noise but is far below the size of the output, so
    // collecting the days before writing them would break it.
    EXPECT_LT(PeakResidentKib() - before_kib, 1024) << "KiB more at the peak";
  }
}

// The picture through the file writer: to a file, to "-", onto a full disk.
TEST_F(ReportTest, ThePictureReachesItsFileWholeOrNotAtAll) {
  // The eight bytes that a PNG file begins with.
  const std::string png_signature = "\x89PNG\r\n\x1a\n";
  const struct {
    const char* what;
    std::string file;
    std::size_t capacity;  // of the disk, beyond the person file and an earlier picture
    int exit_code;
    const char* err;
  } cases[] = {
      {"a file", "chart.png", 1 << 20, 0, ""},
      {"the standard output", "-", 1 << 20, 0, ""},
      {"a full disk", "chart.png", 100, 101, "orvant25: chart.png: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files_ = testing::MemoryFiles();
    SetPersons({"11071951xOne"});
    files_.SetFile("chart.png", "earlier");
    // The disk already holds 36 bytes of person file and the 7 of "earlier", so capacity is what
    // is left for the picture. With 100 bytes left it cannot fit, as a whole picture is over 1000.
    files_.SetCapacity(36 + 7 + c.capacity);
    ChartCommand command;
    command.action = ChartAction::kPng;
    command.file = c.file;
    std::ostringstream err;
    // files_ is passed for both file arguments, so the picture is written to the same disk that
    // holds the person file and counts against its capacity.
    EXPECT_EQ(RunChartPicture(command, files_, files_, clock_, err), c.exit_code);
    EXPECT_EQ(err.str(), c.err);
    const auto bytes = files_.FileBytes("chart.png").value();
    const std::string in_file(bytes.begin(), bytes.end());
    const std::string& written = c.file == "-" ? files_.standard_output() : in_file;
    if (c.exit_code == 0) {
      EXPECT_TRUE(written.starts_with(png_signature)) << written.substr(0, 8);
      EXPECT_GT(written.size(), 1000u);
    }
    // The earlier picture must survive a failed write, and writing to "-" must not touch it.
    if (c.exit_code != 0 || c.file == "-") {
      EXPECT_EQ(in_file, "earlier");
    }
    // The two names and no third: neither success nor failure may leave a temporary file, nor may
    // "-" become a file name.
    EXPECT_EQ(files_.Names(), (std::vector<std::string>{"25ORVAN.CFG", "chart.png"}));
  }
}

TEST_F(ReportTest, OutputThatCannotBeWrittenIsAFailure) {
  SetPersons({"11071951xOne"});
  std::ostringstream out, err;
  // The stream is broken before the run starts, so nothing can be written to it. The exit code is
  // 101, as for the full disk, and the message goes to err.
  out.setstate(std::ios::badbit);
  ChartCommand report;
  report.action = ChartAction::kReport;
  EXPECT_EQ(RunReport(report, files_, clock_, out, err), 101);
  EXPECT_TRUE(err.str().starts_with("orvant25: standard output: ")) << err.str();
}

// The reading as a script would rebuild it: the lines trimmed at both ends, the empty ones
// left out, joined by single spaces.
std::string JoinedLines(const nlohmann::json& lines) {
  std::string joined;
  for (const std::string line : lines) {
    const std::size_t start = line.find_first_not_of(' '), end = line.find_last_not_of(' ');
    // A line that is empty or all blanks has no first character to start from; it is skipped
    // before substr could be called with npos.
    if (start == std::string::npos) continue;
    if (!joined.empty()) joined += ' ';
    joined += line.substr(start, end - start + 1);
  }
  return joined;
}

TEST_F(ReportTest, IsoDatesAndTheWholeReading) {
  const struct {
    std::string record;
    std::string date;        // --date
    std::string birth_date;  // as the JSON gives it
  } cases[] = {
      {"11071951xUnicorns R. Fictional", "1995-01-05", "1951-11-07"},
      {"12101815xAda Lovelace", "0001-01-01", "1815-12-10"},
      {"02291896xLeap 1896", "1900-03-01", "1896-02-29"},
      {"01010000xYear Zero", "0999-06-15", "0000-01-01"},
      // With --days 3 the last day there is: 9999-12-31.
      {"07049321xFuture", "9999-12-29", "9321-07-04"},
      {"12319999xLast Day", "0042-02-03", "9999-12-31"},
      // A hand-edited month 13 counts on into the next year, as the reckoning takes it.
      {"13011951xOdd Month", "2027-03-01", "1952-01-01"},
  };
  for (const auto& c : cases) {
    SetPersons({c.record});
    // Each record runs as one day and as a span of three, since the two take their dates through
    // different output forms.
    for (const bool days : {false, true}) {
      std::vector<std::string> args = {"--json", "--date", c.date};
      if (days) args.insert(args.end(), {"--days", "3"});
      const Outcome run = RunWith(args);
      ASSERT_EQ(run.exit_code, 0) << c.record << run.err;
      // Without --days the output is one JSON document and is kept whole; with --days each line is
      // a document of its own.
      const std::vector<std::string> lines = days ? Lines(run.out) : std::vector{run.out};
      ASSERT_EQ(lines.size(), days ? 3u : 1u);
      for (std::size_t n = 0; n < lines.size(); ++n) {
        const nlohmann::json json = nlohmann::json::parse(lines[n]);
        const std::string context = c.record + " " + c.date + " +" + std::to_string(n);
        const Date date = StepDate(*ParseIsoDate(c.date), static_cast<int>(n)).date;
        EXPECT_EQ(json["chart"]["date"], IsoDateText(date)) << context;
        // The year is a plain number, so 0001 is 1 here, while the date text beside it keeps its
        // four digits.
        EXPECT_EQ(json["chart"]["year"], date.year) << context;
        const nlohmann::json& person = json["persons"][0];
        EXPECT_EQ(person["birth_date"], c.birth_date) << context;
        const std::string reading = person["reading"];
        EXPECT_EQ(reading, JoinedLines(person["interpretation"])) << context;
        EXPECT_GT(reading.size(), 100u) << context;
        EXPECT_FALSE(reading.starts_with(' ') || reading.ends_with(' ')) << context;
      }
    }
  }
  // One reading in full.
  SetPersons({"12251994xChristmas Child"});
  // The text report breaks this sentence after "begins a"; the reading must run on with a single
  // space there and at the other line ends.
  EXPECT_EQ(nlohmann::json::parse(
                RunWith({"--json", "--date", "1995-01-05"}).out)["persons"][0]["reading"],
            "Your Physical rhythm is passing through zero today as it begins a new phase. You "
            "may feel unsteady and tire quickly, but your positive emotional and intellectual "
            "condition makes up for much of it. Pace yourself and rest often. This is an "
            "accident-prone day.");
}

// Without --date the days start today, which the command line cannot know: on a clock at
// the calendar's end the output refuses days past it as the command line does.
TEST_F(ReportTest, DaysFromTodayStopAtTheLastDate) {
  SetPersons({"11071951xUnicorns R. Fictional"});
  // Two days are left, the 30th and the 31st, so --days 2 just fits and --days 3 is one too many.
  clock_.SetToday({9999, 12, 30, 4});
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string error;  // the usage error's first line
  } cases[] = {
      {{"--json"}, 0, ""},
      {{"--report", "--days", "2"}, 0, ""},
      {{"--json", "--days", "3"}, 2, "orvant25: the days cannot go past 9999-12-31"},
      {{"--report", "--days", "3660"}, 2, "orvant25: the days cannot go past 9999-12-31"},
      {{"--ics", "c.ics"}, 2, "orvant25: a calendar cannot go past 9999-12-31"},
      {{"--plot", "p.pdf"}, 2, "orvant25: a plot cannot go past 9999-12-31"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    const ParsedCommandLine parsed = ParseChartCommandLine(c.args, out, err);
    // Parsing succeeds even for the spans refused below, which shows that the refusal comes from
    // RunOutput, where the clock is known.
    ASSERT_TRUE(parsed.command.has_value()) << err.str();
    OutputPlatform platform{files_, files_, clock_, 0, nullptr, nullptr, nullptr, "", out, err};
    EXPECT_EQ(RunOutput(*parsed.command, platform), c.exit_code) << err.str();
    // With no error the search finds nothing and substr returns the whole, empty text, which
    // matches the empty error of the successful cases.
    const std::string first_line = err.str().substr(0, err.str().find('\n'));
    EXPECT_EQ(first_line, c.error);
    if (c.exit_code == 0) {
      // No date of a year 10000 may slip in, while one of the last two days must be there;
      // "9999-12-3" matches both.
      EXPECT_EQ(out.str().find("10000"), std::string::npos) << out.str();
      EXPECT_NE(out.str().find("9999-12-3"), std::string::npos) << out.str();
    }
  }
}

}  // namespace
}  // namespace orvanta::chart
