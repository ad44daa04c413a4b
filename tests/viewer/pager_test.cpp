// SPDX-License-Identifier: GPL-2.0-or-later
// The pager: the line index, the page after every key, the status row, the limits of a
// document, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/keyboard.h"
#include "platform/dos/text_file.h"
#include "tests/viewer/viewer_rig.h"
#include "viewer/document_pager.h"

namespace orvanta::viewer::test {
namespace {

namespace keys = console::keys;

constexpr std::string_view kName = "ReadMe.Txt";
constexpr int kBlue = 1, kCyan = 3, kLightCyan = 11, kYellow = 14, kWhite = 15;

std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// The status row of a page whose first line is page_start.
std::string StatusRow(int page_start) {
  char counter[16];
  std::snprintf(counter, sizeof counter, " %5d ", page_start + 23);
  return counter + std::string(kStatusText) + "  ";
}

// Checks the page that starts at page_start of a document made of lines (as shown,
// already cut), rows past the end blank, and the status row with its colours.
void ExpectPage(const console::TextScreen& screen, const std::vector<std::string>& lines,
                int page_start) {
  SCOPED_TRACE("page start " + std::to_string(page_start));
  for (int row = 1; row <= 24; ++row) {
    const std::size_t line = static_cast<std::size_t>(page_start + row - 1);
    const std::string expected = line < lines.size() ? lines[line] : "";
    ASSERT_EQ(Text(screen, row), Padded(expected)) << "row " << row;
    for (const int column : {1, 80}) {
      EXPECT_EQ(screen.At(column, row).attr.pc, kBlue << 4 | kLightCyan);
    }
  }
  ASSERT_EQ(Text(screen, 25), StatusRow(page_start));
  EXPECT_EQ(screen.At(1, 25).attr.pc, kBlue << 4 | kLightCyan);
  for (int column = 2; column <= 7; ++column) {
    EXPECT_EQ(screen.At(column, 25).attr.pc, kCyan << 4 | kYellow) << column;
  }
  for (int column = 8; column <= 79; ++column) {
    EXPECT_EQ(screen.At(column, 25).attr.pc, kCyan << 4 | kWhite) << column;
  }
}

struct Step {
  console::Key key;
  int page_start;  // expected after the key
};

constexpr console::Key Up = console::Key::Extended(keys::kUp);
constexpr console::Key Down = console::Key::Extended(keys::kDown);
constexpr console::Key PgUp = console::Key::Extended(keys::kPgUp);
constexpr console::Key PgDn = console::Key::Extended(keys::kPgDn);
constexpr console::Key Home = console::Key::Extended(keys::kHome);
constexpr console::Key End = console::Key::Extended(keys::kEnd);
constexpr console::Key Char(char c) {
  return console::Key::Char(static_cast<std::uint8_t>(c));
}

struct PagerCase {
  const char* name;
  std::string document;            // the file's bytes
  std::vector<std::string> shown;  // its lines as shown
  std::vector<Step> steps;
};

// The case's name in test listings, in place of its bytes.
void PrintTo(const PagerCase& c, std::ostream* os) {
  *os << c.name;
}

class PagerKeysTest : public ::testing::TestWithParam<PagerCase> {};

// After every key the screen is checked: rows, status row, page start.
TEST_P(PagerKeysTest, PageAfterEachKey) {
  const PagerCase& c = GetParam();
  ViewerRig rig;
  rig.memory_files.SetFile(kName, c.document);
  for (const Step& step : c.steps) rig.keys.Press(step.key);
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), 0);
  const auto& waits = rig.waits();
  ASSERT_EQ(waits.size(), c.steps.size() + 1);
  ExpectPage(waits[0].screen, c.shown, 0);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("after key " + std::to_string(i + 1));
    ExpectPage(waits[i + 1].screen, c.shown, c.steps[i].page_start);
  }
  EXPECT_EQ(rig.memory_files.open_now(), 0);
}

std::vector<std::string> Cut(std::vector<std::string> lines) {
  for (auto& line : lines) {
    if (line.size() > 79) line.resize(79);
  }
  return lines;
}

std::vector<PagerCase> PagerCases() {
  std::vector<PagerCase> cases;
  const auto lines10 = FixtureLines(10);
  const auto lines24 = FixtureLines(24);
  const auto lines100 = FixtureLines(100);
  // Fewer lines than a page: blank rows below, page start 0 for every key.
  cases.push_back({"TenLines",
                   Document(lines10),
                   lines10,
                   {{Down, 0},
                    {PgDn, 0},
                    {End, 0},
                    {Up, 0},
                    {PgUp, 0},
                    {Home, 0},
                    {Char('P'), 0},
                    {Char('Q'), 0},
                    {Char('O'), 0}}});
  cases.push_back({"ExactlyOnePage",
                   Document(lines24),
                   lines24,
                   {{Down, 0}, {PgDn, 0}, {End, 0}, {Up, 0}, {PgUp, 0}, {Home, 0}}});
  cases.push_back(
      {"HundredLines",
       Document(lines100),
       lines100,
       {{Up, 0},    {PgUp, 0},  {Down, 1},  {Down, 2},  {Up, 1},   {PgDn, 25}, {PgDn, 49},
        {PgDn, 73}, {PgDn, 76}, {Down, 76}, {PgDn, 76}, {Up, 75},  {PgUp, 51}, {PgUp, 27},
        {PgUp, 3},  {PgUp, 0},  {End, 76},  {Home, 0},  {End, 76}, {Home, 0}}});
  // Page Up below 1 goes to 0: from 10 to 0, from 30 to 6, from 25 to 1.
  std::vector<Step> page_up;
  for (int i = 0; i < 10; ++i) page_up.push_back({Down, i + 1});
  page_up.push_back({PgUp, 0});
  for (int i = 0; i < 30; ++i) page_up.push_back({Down, i + 1});
  page_up.push_back({PgUp, 6});
  page_up.push_back({PgDn, 30});
  page_up.push_back({Up, 29});
  page_up.push_back({Up, 28});
  page_up.push_back({Up, 27});
  page_up.push_back({Up, 26});
  page_up.push_back({Up, 25});
  page_up.push_back({PgUp, 1});
  page_up.push_back({PgUp, 0});
  cases.push_back({"PageUpNearTheTop", Document(lines100), lines100, page_up});
  // The capital letters of the scan codes act as the keys.
  cases.push_back({"CapitalLetters",
                   Document(lines100),
                   lines100,
                   {{Char('P'), 1},
                    {Char('Q'), 25},
                    {Char('H'), 24},
                    {Char('I'), 0},
                    {Char('O'), 76},
                    {Char('G'), 0},
                    {Char('h'), 0},
                    {Char('x'), 0}}});
  // A long line is cut after its 79th character; the next row is the next line.
  auto long_line = FixtureLines(30);
  long_line[3] = std::string(70, 'a') + "0123456789" + std::string(20, 'z');
  cases.push_back({"HundredCharacterLine",
                   Document(long_line),
                   Cut(long_line),
                   {{Down, 1}, {Down, 2}, {Down, 3}, {Down, 4}, {End, 6}}});
  // A Ctrl-Z in the middle of line 40 ends the document there.
  auto lines = FixtureLines(100);
  std::string with_ctrl_z = Document(std::vector(lines.begin(), lines.begin() + 40));
  with_ctrl_z +=
      "half a line\x1a the rest\r\n" + Document(std::vector(lines.begin() + 41, lines.end()));
  auto shown = std::vector(lines.begin(), lines.begin() + 40);
  shown.push_back("half a line");
  cases.push_back({"CtrlZInside",
                   with_ctrl_z,
                   shown,
                   {{End, 17}, {PgDn, 17}, {Down, 17}, {Home, 0}, {PgDn, 17}}});
  // Every kind of line end; a last line without one still counts.
  cases.push_back({"MixedLineEnds",
                   "one\rtwo\r\nthree\nfour\n\rsix\r\n\r\neight\n\nten",
                   {"one", "two", "three", "four", "", "six", "", "eight", "", "ten"},
                   {{Down, 0}}});
  cases.push_back({"EmptyDocument", "", {}, {{Down, 0}, {End, 0}}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Documents, PagerKeysTest, ::testing::ValuesIn(PagerCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PagerTest, RowsKeepEveryByteAsAGlyph) {
  ViewerRig rig;
  rig.memory_files.SetFile(kName, std::string("tab\there \x01\xB0\xDB end\r\n"));
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), 0);
  EXPECT_EQ(Text(rig.waits()[0].screen, 1, 1, 16), "tab\there \x01\xB0\xDB end");
}

// A document of more lines than the index first holds is shown to its end.
TEST(PagerTest, DocumentOfManyLinesIsShownWhole) {
  constexpr int kLines = 20'000;
  std::string text;
  for (int n = 0; n < kLines; ++n) text += std::to_string(n) + "\n";
  ViewerRig rig;
  rig.memory_files.SetFile(kName, text);
  rig.keys.Press(End).Press(Up).Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), 0);
  const auto& last = rig.waits()[1].screen;
  EXPECT_EQ(Text(last, 1), Padded("19976"));
  EXPECT_EQ(Text(last, 24), Padded("19999"));
  EXPECT_EQ(Text(last, 25, 1, 7), " 19999 ");
  EXPECT_EQ(Text(rig.waits()[2].screen, 1), Padded("19975"));
}

TEST(PagerTest, IndexHoldsEveryLineStartUpToTheEndOfTheText) {
  const struct {
    std::string text;
    std::vector<std::int32_t> starts;
  } cases[] = {
      {"", {}},
      {"\x1a"
       "after",
       {}},
      {"a", {0}},
      {"a\r\nbc\rd\n", {0, 3, 6}},
      {"\n\n", {0, 1}},
      {"\r\r\n\n", {0, 1, 3}},
      {"ab\r\ncd\x1a"
       "ef\r\ngh",
       {0, 4}},
  };
  for (const auto& c : cases) {
    testing::MemoryFiles files;
    files.SetFile("A", c.text);
    auto file = files.OpenReadOnly("A");
    dos::TextReader reader(*file);
    EXPECT_EQ(IndexLines(reader), c.starts) << c.text;
  }
}

// The file is read once for the index; each page reads only around its own lines.
TEST(PagerTest, PagesAreReadFromTheFileAtTheirLines) {
  std::string text;
  for (int n = 0; text.size() < 700'000; ++n) text += FixtureLine(n) + "\r\n";
  ViewerRig rig;
  rig.memory_files.SetFile(kName, text);
  rig.keys.Press(PgDn).Press(End).Press(Home).Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), 0);
  const auto& waits = rig.waits();
  ASSERT_EQ(waits.size(), 4u);
  const auto size = static_cast<std::int64_t>(text.size());
  EXPECT_LE(waits[0].bytes_read, size + 8192);
  for (std::size_t i = 1; i < waits.size(); ++i) {
    EXPECT_LE(waits[i].bytes_read - waits[i - 1].bytes_read, 2 * 8192) << "key " << i;
  }
  const int line_count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(Text(waits[2].screen, 24), Padded(FixtureLine(line_count - 1)));
}

struct SizeCase {
  const char* name;
  std::size_t bytes;
  bool shown;
};

// The case's name in test listings, in place of its bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class PagerSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PagerSizeTest, DocumentsFromTheLimitOnAreRefusedWithoutAWait) {
  const SizeCase& c = GetParam();
  std::string text;
  while (text.size() < c.bytes) text += FixtureLine(static_cast<int>(text.size() % 997)) + "\r\n";
  text.resize(c.bytes, '.');
  ViewerRig rig;
  rig.memory_files.SetFile(kName, text);
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), 0);
  EXPECT_EQ(rig.memory_files.open_now(), 0);
  if (c.shown) {
    ASSERT_EQ(rig.waits().size(), 1u);
    EXPECT_EQ(Text(rig.waits()[0].screen, 1, 1, 8), "Line 000");
    EXPECT_EQ(rig.keys.keys_left(), 0u);
    return;
  }
  EXPECT_TRUE(rig.waits().empty());
  EXPECT_EQ(rig.keys.keys_left(), 1u);
  EXPECT_EQ(rig.files.bytes_read, 0);
  const std::vector<std::string> message{"", "ERROR...", "", "File Size Larger Than 750,000"};
  for (int row = 1; row <= 25; ++row) {
    const std::string expected = row <= 4 ? message[row - 1] : "";
    EXPECT_EQ(Text(rig.screen(), row), Padded(expected)) << "row " << row;
    EXPECT_EQ(rig.screen().At(1, row).attr.pc, kBlue << 4 | kLightCyan);
  }
}

INSTANTIATE_TEST_SUITE_P(Limit, PagerSizeTest,
                         ::testing::Values(SizeCase{"Bytes749999", 749'999, true},
                                           SizeCase{"Bytes750000", 750'000, false},
                                           SizeCase{"Bytes900000", 900'000, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// In the whole program the menu comes back at once after the message.
TEST(PagerTest, TooLargeDocumentGoesStraightBackToTheMenu) {
  ViewerRig rig;
  rig.memory_files.SetFile("VENDOR.DOC", std::string(750'000, 'x'));
  rig.keys.Type("3\x1b");
  EXPECT_EQ(rig.Run(), 0);
  ASSERT_EQ(rig.waits().size(), 2u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Text(rig.waits()[1].screen, row), Text(rig.waits()[0].screen, row)) << row;
  }
  EXPECT_EQ(rig.memory_files.closes(), 1);
}

TEST(PagerTest, MissingDocumentEndsWithRuntimeError2AndLeavesTheScreen) {
  ViewerRig rig;
  rig.memory_files.SetFile("README.TXT", "here");
  rig.keys.Type("2");
  EXPECT_EQ(rig.Run(), 2);
  ASSERT_EQ(rig.waits().size(), 1u);
  const auto& menu = rig.waits()[0].screen;
  // The report goes at the cursor, where the menu left it; the menu stays around it.
  EXPECT_EQ(Text(rig.screen(), 5), Text(menu, 5));
  std::string all;
  for (int row = 1; row <= 25; ++row) all += Text(rig.screen(), row);
  const std::size_t at = all.find("Runtime error 2");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(all.find("History.Doc", at), std::string::npos);
  EXPECT_EQ(rig.console.cursor_shape(), console::CursorShape::kHidden);
  EXPECT_EQ(rig.console.colours().pc, kBlue << 4 | kLightCyan);
}

TEST(PagerTest, ReadFailureOnALaterPageEndsWithItsRuntimeError) {
  const std::string text = Document(FixtureLines(1000));
  ViewerRig rig;
  rig.memory_files.SetFile(kName, text);
  // Room for the index and the first page, which reads one buffer from the start.
  rig.files.read_limit = static_cast<std::int64_t>(text.size()) + 8192;
  rig.keys.Press(End).Type("\x1b");
  EXPECT_EQ(rig.RunPager(kName), dos::kDiskReadError);
  EXPECT_EQ(rig.waits().size(), 1u);
  std::string all;
  for (int row = 1; row <= 25; ++row) all += Text(rig.screen(), row);
  EXPECT_NE(all.find("Runtime error 100"), std::string::npos) << all;
}

}  // namespace
}  // namespace orvanta::viewer::test
