// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/memory_files.h"

namespace orvanta::dos {
namespace {

// One line as the reader gave it, with the byte offset where it began; the defaulted comparison
// lets whole vectors be compared.
struct Line {
  std::int64_t start;
  std::string text;
  bool operator==(const Line&) const = default;
};

std::vector<Line> ReadLines(std::string_view bytes, std::size_t max_chars) {
  testing::MemoryFiles files;
  files.SetFile("DOC.TXT", bytes);
  auto file = files.OpenReadOnly("DOC.TXT");
  TextReader reader(*file);
  std::vector<Line> lines;
  // Asking for the end before each read keeps a final line end from adding an empty line:
  // "ab\r\ncd\r\n" gives two lines, not three.
  while (!reader.AtEnd()) {
    const std::int64_t start = reader.Position();
    lines.push_back({start, reader.ReadLine(max_chars)});
  }
  return lines;
}

TEST(TextReader, SplitsLinesAtCrCrLfAndLfAndStopsAtCtrlZ) {
  const struct {
    const char* what;
    // A std::string, so that the case with a zero byte can carry its explicit length.
    std::string bytes;
    std::vector<Line> lines;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF", "ab\r\ncd\r\n", {{0, "ab"}, {4, "cd"}}},
      {"CR alone", "ab\rcd", {{0, "ab"}, {3, "cd"}}},
      {"LF alone", "ab\ncd\n", {{0, "ab"}, {3, "cd"}}},
      {"empty lines", "\r\n\r\nx", {{0, ""}, {2, ""}, {4, "x"}}},
      {"LF CR is two line ends", "a\n\rb", {{0, "a"}, {2, ""}, {3, "b"}}},
      {"Ctrl-Z ends the text", "ab\r\ncd\x1a\r\nef", {{0, "ab"}, {4, "cd"}}},
      {"Ctrl-Z first",
       "\x1a"
       "ab",
       {}},
      {"long lines are cut", "abcdefgh\r\nij", {{0, "abcde"}, {10, "ij"}}},
      {"any other byte is text",
       std::string("\0\t\x1b\xff\r\n", 6),
       {{0, std::string("\0\t\x1b\xff", 4)}}},
  };
  // With a limit of 5, "abcdefgh" is cut to "abcde" and its rest is skipped: the next line starts
  // at 10, after eight letters and CR LF.
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.bytes, 5), c.lines) << c.what;
}

TEST(TextReader, SeeksBackToANotedLineAcrossBufferEnds) {
  // A CR LF pair split over the reader's buffer boundary, and lines far apart.
  std::string bytes(8191, 'a');
  // The letters fill offsets 0 to 8190, CR is at 8191 and LF at 8192, so "second" starts at 8193.
  // A pair taken for two line ends would add an empty line and break the count of four.
  bytes += "\r\nsecond\r\n";
  bytes += std::string(20000, 'b') + "\nlast";
  const std::vector<Line> lines = ReadLines(bytes, 79);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], (Line{8193, "second"}));
  EXPECT_EQ(lines[3].text, "last");

  testing::MemoryFiles files;
  files.SetFile("DOC.TXT", bytes);
  auto file = files.OpenReadOnly("DOC.TXT");
  TextReader reader(*file);
  // Goes straight to the end and then back, so Seek must also work after AtEnd() has become true.
  reader.Seek(lines[3].start);
  EXPECT_EQ(reader.ReadLine(79), "last");
  EXPECT_TRUE(reader.AtEnd());
  reader.Seek(lines[1].start);
  EXPECT_EQ(reader.Position(), 8193);
  EXPECT_EQ(reader.ReadLine(79), "second");
  EXPECT_EQ(reader.ReadLine(3), "bbb");
  // Reading three of the 20000 letters still consumes the whole line and its LF.
  EXPECT_EQ(reader.Position(), lines[3].start);
}

}  // namespace
}  // namespace orvanta::dos
