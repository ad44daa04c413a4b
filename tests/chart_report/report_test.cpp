/*
 * Runs the report mode of the chart program in memory and checks its exit code, standard output
 * and error text for good, odd and failing input. Person records are encoded into a file image,
 * placed in an in-memory file system, and read back through RunReportMode, whose JSON or text is
 * then compared with fixed values or with the results of the chart's own functions. The fixture's
 * file system and clock are built anew for each test but last through the several runs a test may
 * make, so a file set once serves later runs until it is replaced.
 */
#include "chart/report.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_pass.h"
#include "common/person_file.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Joins the encoded records in order with no separator, so a person's place in the list becomes
// the slot number in the report. A record is eight digits for month, day and year, one more
// character, then the name: "11071951x..." is November 7, 1951.
std::vector<std::uint8_t> PersonFile(const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& record : records) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// An empty exit_code means the report mode did not take the run and the chart screen should start.
// It differs from 0, which means a report was written.
struct Outcome {
  std::optional<int> exit_code;
  std::string out;
  std::string err;
};

class ReportTest : public ::testing::Test {
 protected:
  // Each call gets fresh streams, so out and err hold the text of that run alone, even when a test
  // calls this repeatedly.
  Outcome RunWith(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    run.exit_code = RunReportMode(args, files_, clock_, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  void SetPersons(const std::vector<std::string>& records) {
    files_.SetFile(common::kPersonFileName, PersonFile(records));
  }

  testing::MemoryFiles files_;
  // Supplies the chart date when no --date is given; tests that pass --date do not depend on it.
  testing::VirtualClock clock_{{2026, 12, 31, 4}};
};

// A valid person file is present, so the zero open count shows that the file was left alone, not
// that it was missing.
TEST_F(ReportTest, NoOptionsLeaveTheChartScreenToRun) {
  SetPersons({"11071951xUnicorns R. Fictional"});
  const Outcome run = RunWith({});
  EXPECT_FALSE(run.exit_code.has_value());
  EXPECT_TRUE(run.out.empty());
  EXPECT_TRUE(run.err.empty());
  EXPECT_EQ(files_.opens(), 0);
}

TEST_F(ReportTest, JsonOfTwoPersonsOnAGivenDate) {
  SetPersons({"11071951xUnicorns R. Fictional", "", "12251994xChristmas Child"});
  files_.SetFile(common::kPersonFileName,
                 PersonFile({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"}));
  const Outcome run = RunWith({"--json", "--date", "1995-01-05"});
  // Stops the test here on failure, because parsing an empty output as JSON would throw and hide
  // the error text passed along in the message.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const nlohmann::json json = nlohmann::json::parse(run.out);

  EXPECT_EQ(json["chart"], (nlohmann::json{{"month", 1},
                                           {"day", 5},
                                           {"year", 1995},
                                           {"weekday", "Thursday"},
                                           {"date_text", "January 5, 1995"}}));
  ASSERT_EQ(json["persons"].size(), 2u);
  const nlohmann::json& first = json["persons"][0];
  EXPECT_EQ(first["slot"], 1);
  EXPECT_EQ(first["name"], "Unicorns R. Fictional");
  EXPECT_EQ(first["birth_date_text"], "November 07, 1951");
  EXPECT_EQ(first["birth_weekday"], "Wednesday");
  // From November 7, 1951 to November 7, 1994 is 43 * 365 + 11 leap days = 15706 days, and 59 more
  // lead to January 5, 1995, giving 15765.
  EXPECT_EQ(first["day_count"], 15765);
  // The expected rhythms are computed from the day count rather than written out, so this part
  // checks that the report agrees with the chart's functions, not that their formulas are right.
  const RhythmValues values = ComputeRhythmValues(15765);
  EXPECT_EQ(first["physical"], values.physical);
  EXPECT_EQ(first["emotional"], values.emotional);
  EXPECT_EQ(first["intellectual"], values.intellectual);
  const Interpretation expected =
      SelectInterpretation(values.physical, values.emotional, values.intellectual);
  EXPECT_EQ(first["letters"], expected.letters);
  std::vector<std::string> labels, marks;
  for (char letter : expected.letters) {
    labels.emplace_back(DayStateOf(letter).label);
    marks.emplace_back(DayStateOf(letter).mark);
  }
  EXPECT_EQ(first["labels"], labels);
  EXPECT_EQ(first["marks"], marks);
  EXPECT_EQ(first["age_days_line"], "Age in days = 15,765");
  EXPECT_EQ(first["age_years_line"], "Age in years = 43.16");
  EXPECT_EQ(first["sign_line"], "Astrological sign: Scorpio");
  const auto& lines = first["interpretation"];
  // The count must match before the loop, which uses the report's own line count to index
  // expected.lines.
  ASSERT_EQ(static_cast<int>(lines.size()), expected.line_count);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = lines[n];
    EXPECT_EQ(line, DrawnPart(expected.lines[n]));
    EXPECT_FALSE(line.ends_with(' '));
  }

  const nlohmann::json& second = json["persons"][1];
  EXPECT_EQ(second["slot"], 2);
  EXPECT_EQ(second["name"], "Christmas Child");
  // December 25 to January 5 is 11 days, so the birth day itself counts as day 0.
  EXPECT_EQ(second["day_count"], 11);
  EXPECT_EQ(second["letters"], "CPP");
  EXPECT_EQ(second["physical"], 0);
  EXPECT_EQ(second["sign_line"], "Astrological sign: Capricorn");
  EXPECT_EQ(second["interpretation"].back(),
            "Pace yourself and rest often. This is an accident-prone day.");
}

// Five records are stored but four persons come back, numbered 1 to 4 in file order; the fifth is
// dropped without an error.
TEST_F(ReportTest, UnusedSlotsAreLeftOutInSlotOrder) {
  SetPersons({"11071951xOne", "", "", ""});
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
  // Bytes 0x0D and 0x0A inside a name must come out as symbols, not as line ends. When editing
  // these literals, note that a hex escape swallows all hex digits after it, so a following letter
  // from a to f needs a split literal.
  SetPersons({std::string("11071951xM\x81ller \x01 \xE1"), "01011960x\x9B\x0D\x0A"});
  const Outcome run = RunWith({"--json", "--date=2000-02-29"});
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["persons"][0]["name"], "M\u00FCller \u263A \u00DF");
  EXPECT_EQ(json["persons"][1]["name"], "\u00A2\u266A\u25D9");
  EXPECT_EQ(json["chart"]["weekday"], "Tuesday");
  const Outcome text = RunWith({"--report", "--date", "2000-02-29"});
  EXPECT_NE(text.out.find("Person 1: M\u00FCller \u263A \u00DF\n"), std::string::npos);
}

TEST_F(ReportTest, TextReport) {
  SetPersons({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"});
  const Outcome run = RunWith({"--report", "--date", "1995-01-05"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string& out = run.out;
  EXPECT_TRUE(out.starts_with("Biorhythm chart for Thursday, January 5, 1995\n")) << out;
  // The newlines within the expected strings pin whole lines, indentation included. The birth date
  // pads its day to two digits ("November 07") while the chart date in the heading does not
  // ("January 5").
  for (std::string_view expected :
       {"\nPerson 1: Unicorns R. Fictional\n", "  Born Wednesday, November 07, 1951\n",
        "  Age in days = 15,765\n", "  Age in years = 43.16\n", "  Astrological sign: Scorpio\n",
        "\nPerson 2: Christmas Child\n", "  Physical        0  * CRITICAL *\n",
        "  Your Physical rhythm is passing through zero today as it begins a\n"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin\n" << out;
  }
  EXPECT_LT(out.find("Person 1"), out.find("Person 2"));
  EXPECT_EQ(out.find(" \n"), std::string::npos) << "no trailing blanks";
}

TEST_F(ReportTest, ChartDateBeforeTheBirthDate) {
  SetPersons({"06152030xNot Born Yet"});
  const nlohmann::json json =
      nlohmann::json::parse(RunWith({"--json", "--date", "2000-01-01"}).out)["persons"][0];
  // June 15, 2030 lies 30 years (10958 days with 8 leap days) and 165 days after the chart date,
  // hence -11123. A negative count is reported as it is, and the rhythms must still stay within
  // -100 to 100.
  EXPECT_EQ(json["day_count"], -11123);
  EXPECT_EQ(json["age_days_line"], "Age in days = -11,123");
  for (const char* rhythm : {"physical", "emotional", "intellectual"}) {
    EXPECT_LE(std::abs(json[rhythm].get<int>()), 100);
  }
}

// Each case runs in both formats and must give the same exit code and error text, with nothing on
// standard output, so the failure has to be found before any report text is written.
TEST_F(ReportTest, ProgramFailuresOnTheErrorStream) {
  struct Case {
    std::string name;
    std::function<void(testing::MemoryFiles&)> arrange;
    int exit_code;
    std::vector<std::string> err_lines;
  };
  // The first entry is empty, so this message starts with a blank line on the error stream.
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
         // The letter in the second record's year makes the whole run fail; the valid first person
         // is not reported on its own.
         f.SetFile(common::kPersonFileName, PersonFile({"11071951xOne", "1107195yxTwo"}));
       },
       1, conversion},
      {"a short second record",
       [](testing::MemoryFiles& f) {
         std::vector<std::uint8_t> bytes = PersonFile({"11071951xOne"});
         // For the second record to be short, 40 must lie between the length of one encoded record
         // and that of two.
         bytes.resize(40, 0);
         f.SetFile(common::kPersonFileName, bytes);
       },
       100,
       {RuntimeError::ReportLine(100, "25ORVAN.CFG")}},
      {"a read-only file",
       [](testing::MemoryFiles& f) {
         f.SetFile(common::kPersonFileName, PersonFile({"11071951xOne"}));
         // The record itself is valid, so the exit code 5 comes from the read-only mark alone.
         f.SetReadOnly(common::kPersonFileName);
       },
       5,
       {RuntimeError::ReportLine(5, "25ORVAN.CFG")}},
  };
  for (const Case& c : cases) {
    for (const char* format : {"--json", "--report"}) {
      // Starts from an empty file system so that a directory or read-only mark from the previous
      // case cannot carry over.
      files_ = testing::MemoryFiles();
      c.arrange(files_);
      const Outcome run = RunWith({format, "--date", "1995-01-05"});
      EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
      std::string expected_err;
      for (const std::string& line : c.err_lines) expected_err += line + "\n";
      EXPECT_EQ(run.err, expected_err) << c.name;
      EXPECT_TRUE(run.out.empty()) << c.name;
    }
  }
}

TEST_F(ReportTest, UsageErrors) {
  SetPersons({"11071951xOne"});
  // The dates must be exactly four, two and two digits with hyphens, and exist in the calendar:
  // 1995 has no February 29. "+995-01-05" has the right length but a sign in place of a digit. A
  // date without a format is refused too, as are both formats together.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--report", "extra"},
      {"--json", "--report"},
      {"--date", "1995-01-05"},
      {"--json", "--date"},
      {"--json", "--date", "1995-1-05"},
      {"--json", "--date", "1995-13-01"},
      {"--json", "--date", "1995-00-10"},
      {"--json", "--date", "1995-02-29"},
      {"--json", "--date", "1995-04-31"},
      {"--json", "--date", "1995-01-00"},
      {"--json", "--date", "+995-01-05"},
      {"--json", "--date", "1995/01/05"},
      {"--json", "--date=19950105"},
      {"-json"},
  };
  for (const auto& args : cases) {
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.exit_code, 2) << args.back();
    EXPECT_TRUE(run.err.ends_with(std::string(kReportUsage) + "\n")) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // The counterparts that must pass: 2000 is a leap year because it divides by 400, and repeating
  // the same format is no conflict.
  EXPECT_EQ(RunWith({"--json", "--date", "2000-02-29"}).exit_code, 0);
  EXPECT_EQ(RunWith({"--json", "--json"}).exit_code, 0);
}

TEST_F(ReportTest, OutputThatCannotBeWrittenIsAFailure) {
  SetPersons({"11071951xOne"});
  std::ostringstream out, err;
  // With badbit set beforehand, all writes to this stream fail. The test calls RunReportMode
  // directly because RunWith makes its own healthy streams.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunReportMode({"--report"}, files_, clock_, out, err), 101);
  EXPECT_TRUE(err.str().starts_with("Runtime error 101")) << err.str();
}

}  // namespace
}  // namespace orvanta::chart
