// SPDX-License-Identifier: GPL-2.0-or-later
// The package's documents as the build puts them next to the programs: plain text in
// CR LF lines under 80 characters, each longer than one page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns the file's bytes unchanged: binary mode keeps CR LF pairs from becoming LF on Windows,
// which the line checks depend on. A file that can't be opened gives an empty string, not an
// error, so a missing document shows up as missing text.
std::string ReadDocument(const std::string& name) {
  std::ifstream in(std::string(ORV_DOCUMENTS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DocumentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentTest, PlainTextInCrLfLinesUnder80CharactersLongerThanAPage) {
  const std::string text = ReadDocument(GetParam());
  ASSERT_FALSE(text.empty()) << "missing next to the programs";
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n')
          << "CR without LF, line " << lines.size() + 1;
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    ASSERT_NE(ch, '\n') << "LF without CR, line " << lines.size() + 1;
    // Tabs, Ctrl-Z and bytes above 126 fail here, whether char is signed or not.
    ASSERT_TRUE(ch >= ' ' && ch <= '~') << "not plain text, line " << lines.size() + 1;
    line.push_back(ch);
  }
  EXPECT_TRUE(line.empty()) << "the last line has no line end";
  // A page of the viewer shows 24 lines, so a longer document has at least 25.
  EXPECT_GT(lines.size(), 24u);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    EXPECT_LT(lines[n].size(), 80u) << "line " << n + 1;
    EXPECT_TRUE(lines[n].empty() || lines[n].back() != ' ') << "trailing blank, line " << n + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Package, DocumentTest,
                         ::testing::Values("README.TXT", "HISTORY.DOC", "VENDOR.DOC"));

TEST(DocumentTest, ReadmeTellsOfTheFourProgramsAndThePersonFile) {
  const std::string text = ReadDocument("README.TXT");
  for (const char* name : {"orvant25", "orvprep", "orvread", "orvauto", "25ORVAN.CFG"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

TEST(DocumentTest, VendorDocNamesTheLicenceAndTheFonts) {
  const std::string text = ReadDocument("VENDOR.DOC");
  // Each phrase must stand within one line: a CR LF between its words would hide it from find.
  for (const char* words : {"GPL-2.0-or-later", "Dr. A. V. Hershey", "console-data"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
}

}  // namespace
