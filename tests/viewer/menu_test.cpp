// SPDX-License-Identifier: GPL-2.0-or-later
// The menu screen, its keys, and the program's start and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/console/keyboard.h"
#include "tests/viewer/viewer_rig.h"

namespace orvanta::viewer::test {
namespace {

namespace keys = console::keys;
using console::CursorShape;

// Colour numbers of a cell's attribute byte, which holds the background shifted left by four and
// the foreground in the low four bits: light blue on light grey is 7 << 4 | 9, or 0x79.
constexpr int kBlack = 0, kBlue = 1, kRed = 4, kLightGrey = 7, kLightBlue = 9, kLightGreen = 10,
              kLightCyan = 11, kLightRed = 12;

// Code page 437 bytes for the light shade and the full block. Both are above 127 and may be
// negative as char, so ExpectCell casts the cell's byte to char too before it compares.
constexpr char kShade = static_cast<char>(176);
constexpr char kBlock = static_cast<char>(219);

// Checks one cell, with column and row counted from 1. The trace names the cell, since the callers
// run through lists of positions and a bare failure wouldn't tell which one was wrong.
void ExpectCell(const console::TextScreen& screen, int column, int row, char ch, int foreground,
                int background) {
  const console::Cell& cell = screen.At(column, row);
  SCOPED_TRACE("cell (" + std::to_string(column) + ", " + std::to_string(row) + ")");
  EXPECT_EQ(static_cast<char>(cell.ch), ch);
  EXPECT_EQ(cell.attr.foreground(), foreground);
  EXPECT_EQ(cell.attr.background(), background);
  EXPECT_FALSE(cell.attr.blink());
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// Runs the whole program with Esc as its only key and keeps the screen as it stood when the menu
// waited for that key. The live screen is of no use afterwards, because the program clears it at
// its end. If an assertion in SetUp fails, the test body is skipped, so menu() isn't called on an
// empty list of waits.
class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.keys.Type("\x1b");
    ASSERT_EQ(rig.Run(), 0);
    ASSERT_EQ(rig.waits().size(), 1u);
  }
  const console::TextScreen& menu() const { return rig.waits()[0].screen; }
  ViewerRig rig;
};

// The menu goes to the display as one frame (the cursor hidden before it): a frame a piece
// costs a terminal a write each.
TEST(MenuFramesTest, TheMenuIsOneFrame) {
  ViewerRig rig;
  rig.keys.Type("\x1b");
  ASSERT_EQ(rig.Run(), 0);
  // Hiding the cursor, the menu, and the end's three steps (colours, cursor, clearing).
  EXPECT_LE(rig.display.presents(), 5);
}

// The shade fills columns 2 to 79 and rows 2 to 24 around the panel, which spans columns 8 to 73
// and rows 5 to 21. The positions are the outer corners and cells that touch the panel; the second
// list walks the blank border of the screen.
TEST_F(MenuScreenTest, ShadeAroundThePanelAndBlankEdges) {
  for (const auto& [column, row] :
       {std::pair{2, 2}, {79, 2}, {2, 24}, {79, 24}, {7, 5}, {74, 21}, {40, 4}, {40, 22}}) {
    ExpectCell(menu(), column, row, kShade, kBlue, kBlack);
  }
  for (const auto& [column, row] :
       {std::pair{1, 1}, {80, 1}, {40, 1}, {1, 13}, {80, 13}, {1, 25}, {40, 25}, {80, 25}}) {
    ExpectCell(menu(), column, row, ' ', kBlue, kBlack);
  }
}

// The panel is drawn with full blocks in a grey foreground on black, while the banner, notice and
// boxes have a grey background. Both look the same grey but differ in their bytes, so the
// positions lie right beside those areas, such as column 9 next to the box that starts at 10.
TEST_F(MenuScreenTest, PanelOfFullBlocksOutsideTheBannerNoticeAndBoxes) {
  for (const auto& [column, row] : {std::pair{8, 5},
                                    {73, 5},
                                    {8, 21},
                                    {73, 21},
                                    {9, 16},
                                    {72, 19},
                                    {40, 6},
                                    {14, 7},
                                    {67, 12},
                                    {40, 13},
                                    {40, 15}}) {
    ExpectCell(menu(), column, row, kBlock, kLightGrey, kBlack);
  }
}

TEST_F(MenuScreenTest, BannerSpellsReadItInLightBlueOnGrey) {
  const std::array<std::string, 6> expected{
      " #####   ######   ####   #####       ##  ######  ## ",
      " ##  ##  ##      ##  ##  ##  ##      ##    ##    ## ",
      " #####   #####   ##  ##  ##  ##      ##    ##    ## ",
      " ####    ##      ######  ##  ##      ##    ##    ## ",
      " ## ##   ##      ##  ##  ##  ##      ##    ##       ",
      " ##  ##  ######  ##  ##  #####       ##    ##    ## ",
  };
  // Each pattern is 52 characters wide, as are columns 15 to 66. Only the '#' marks turn into
  // blocks; the blanks must be blanks on the screen, yet carry the same attribute.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Text(menu(), 7 + i, 15, 66), Replaced(expected[i], '#', kBlock)) << "row " << 7 + i;
    for (int column = 15; column <= 66; ++column) {
      EXPECT_EQ(menu().At(column, 7 + i).attr.pc, kLightGrey << 4 | kLightBlue);
    }
  }
}

TEST_F(MenuScreenTest, NoticeLineOfSixtyCharacters) {
  // Columns 11 to 70 are the 60 of the notice. The text may stand anywhere among them, but the
  // colour must cover them all.
  const std::string notice = Text(menu(), 14, 11, 70);
  EXPECT_NE(notice.find("Copyright (c) 2026 Orvanta contributors"), std::string::npos) << notice;
  for (int column = 11; column <= 70; ++column) {
    EXPECT_EQ(menu().At(column, 14).attr.pc, kLightGrey << 4 | kBlue) << column;
  }
}

// One box of the menu. Left and right are the columns of its side bars; there is no bottom, as
// each box is three rows high. Both colours are foregrounds on light grey, and the text includes
// the blanks that fill the box.
struct BoxCase {
  int left, top, right;
  int border;
  std::string text;
  int text_colour;
};

TEST_F(MenuScreenTest, EightBoxesWithTheirTextsAndColours) {
  const std::array<BoxCase, 8> boxes{{
      {10, 16, 16, kLightGreen, "  1  ", kBlue},
      {18, 16, 39, kLightBlue, "  View README.TXT   ", kLightCyan},
      {43, 16, 49, kLightGreen, "  3  ", kBlue},
      {51, 16, 71, kLightBlue, "  View VENDOR.DOC  ", kLightCyan},
      {10, 19, 16, kLightGreen, "  2  ", kBlue},
      {18, 19, 39, kLightBlue, "  View HISTORY.DOC  ", kLightCyan},
      {43, 19, 49, kLightRed, " ESC ", kRed},
      {51, 19, 71, kRed, "  Return to DOS    ", kLightRed},
  }};
  for (const BoxCase& box : boxes) {
    SCOPED_TRACE(box.text);
    // The side bars don't count: a box from 10 to 16 has 16 - 10 - 1 = 5 columns inside. The
    // assertion below catches a wrong entry in the table before it can look like a fault of the
    // menu.
    const std::size_t inside = static_cast<std::size_t>(box.right - box.left - 1);
    ASSERT_EQ(box.text.size(), inside);
    // The frame is the double line of code page 437: corners C9, BB, C8 and BC, bars CD and BA.
    EXPECT_EQ(Text(menu(), box.top, box.left, box.right),
              std::string("\xC9") + std::string(inside, '\xCD') + "\xBB");
    EXPECT_EQ(Text(menu(), box.top + 1, box.left, box.right), "\xBA" + box.text + "\xBA");
    EXPECT_EQ(Text(menu(), box.top + 2, box.left, box.right),
              std::string("\xC8") + std::string(inside, '\xCD') + "\xBC");
    for (int row = box.top; row <= box.top + 2; ++row) {
      for (int column = box.left; column <= box.right; ++column) {
        // Only the inner cells of the middle row take the text's colour; the side bars in that row
        // keep the border's.
        const bool text = row == box.top + 1 && column > box.left && column < box.right;
        EXPECT_EQ(menu().At(column, row).attr.pc,
                  kLightGrey << 4 | (text ? box.text_colour : box.border))
            << column << ", " << row;
      }
    }
  }
  // Between the boxes: blanks on the panel's grey.
  for (int row = 16; row <= 21; ++row) {
    // These are the gaps between boxes, such as 40 to 42 between right edge 39 and left edge 43.
    // The foreground isn't checked, as a blank doesn't show it.
    for (const int column : {17, 40, 41, 42, 50}) {
      EXPECT_EQ(menu().At(column, row).ch, ' ') << column << ", " << row;
      EXPECT_EQ(menu().At(column, row).attr.background(), kLightGrey);
    }
  }
}

TEST_F(MenuScreenTest, CursorHiddenWhileTheMenuWaits) {
  // Read at the wait, not after the run, because the program shows the cursor again when it ends.
  EXPECT_EQ(rig.waits()[0].cursor_shape, CursorShape::kHidden);
}

TEST(MenuEndTest, EscAsFirstKeyEndsWithTheStartColoursTheCursorShownAndTheScreenCleared) {
  ViewerRig rig;
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.console.cursor_shape(), CursorShape::kUnderline);
  EXPECT_EQ(rig.console.colours(), console::kTerminalDefault);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 of them.
      ASSERT_EQ(rig.screen().At(column, row), console::Cell{}) << column << ", " << row;
    }
  }
  EXPECT_EQ(rig.screen().cursor_row(), 1);
  EXPECT_EQ(rig.screen().cursor_column(), 1);
  EXPECT_EQ(rig.files.bytes_read, 0);
}

TEST(MenuKeysTest, OtherKeysLeaveTheMenuAsItIs) {
  ViewerRig rig;
  // The document exists so that a key wrongly taken as a choice would open it and be counted by
  // opens().
  rig.memory_files.SetFile("README.TXT", Document(FixtureLines(30)));
  // None of these codes is '1', '2', '3' or Esc. That includes the scan codes, which the menu
  // reads as characters: Down arrives as 'P'. Four typed keys, three extended ones and the Esc
  // make the eight waits.
  rig.keys.Type("x4\r ").PressExtended(keys::kF1).PressExtended(keys::kDown);
  rig.keys.PressExtended(keys::kEnd).Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  const auto& waits = rig.waits();
  ASSERT_EQ(waits.size(), 8u);  // each extended key is two codes, one wait
  for (std::size_t i = 1; i < waits.size(); ++i) {
    for (int row = 1; row <= 25; ++row) {
      ASSERT_EQ(Text(waits[i].screen, row), Text(waits[0].screen, row)) << i << ", " << row;
    }
  }
  EXPECT_EQ(rig.memory_files.opens(), 0);
}

struct ChoiceCase {
  const char* name;
  console::Key key;
  const char* file;
};

// The case's name in test listings, in place of its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class MenuChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoiceTest, KeyOpensItsDocumentAndEscReturnsToAFreshMenu) {
  const ChoiceCase& c = GetParam();
  ViewerRig rig;
  for (const char* name : {"README.TXT", "HISTORY.DOC", "VENDOR.DOC"}) {
    // Each file's first line holds its own name, so opening the wrong one shows on the page.
    rig.memory_files.SetFile(name, Document({std::string("First line of ") + name}));
  }
  // The first Esc leaves the document and the second ends the program, which gives three waits:
  // menu, page, menu.
  rig.keys.Press(c.key).Type("\x1b\x1b");
  EXPECT_EQ(rig.Run(), 0);
  const auto& waits = rig.waits();
  ASSERT_EQ(waits.size(), 3u);
  // "First line of " has 14 characters, so README.TXT with its 10 is followed by 80 - 14 - 10 = 56
  // blanks.
  EXPECT_EQ(Text(waits[1].screen, 1), std::string("First line of ") + c.file +
                                          std::string(80 - 14 - std::string(c.file).size(), ' '));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Text(waits[2].screen, row), Text(waits[0].screen, row)) << "row " << row;
  }
  // One open serves both the line index and the page, and it must be closed by the time the
  // program ends.
  EXPECT_EQ(rig.memory_files.opens(), 1);
  EXPECT_EQ(rig.memory_files.closes(), 1);
  EXPECT_EQ(rig.memory_files.open_now(), 0);
}

// The zero of an extended key is ignored and its scan code read as a character.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuChoiceTest,
    ::testing::Values(ChoiceCase{"Key1", console::Key::Char('1'), "README.TXT"},
                      ChoiceCase{"Key2", console::Key::Char('2'), "HISTORY.DOC"},
                      ChoiceCase{"Key3", console::Key::Char('3'), "VENDOR.DOC"},
                      ChoiceCase{"ExtendedScan49", console::Key::Extended('1'), "README.TXT"},
                      ChoiceCase{"ExtendedScan50", console::Key::Extended('2'), "HISTORY.DOC"},
                      ChoiceCase{"ExtendedScan51", console::Key::Extended('3'), "VENDOR.DOC"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MenuKeysTest, CtrlCInTheMenuEndsWith255) {
  ViewerRig rig;
  // The menu passes over the x, so the break comes at its second wait.
  rig.keys.Type("x").Break();
  EXPECT_EQ(rig.Run(), 255);
}

}  // namespace
}  // namespace orvanta::viewer::test
