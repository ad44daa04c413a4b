// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta::console {
namespace {

// Pins down where written bytes land on a screen of 80 columns and 25 rows counted from 1, and
// when it wraps or scrolls. Each test takes a fresh screen, moves and writes, then reads the cells
// back with RowText or At. Inside a window GotoXY counts from the window's corner, while RowText
// still takes columns and rows of the whole screen.
TEST(TextScreen, WriteThatFillsTheLastColumnMovesToTheNextRow) {
  TextScreen screen;
  screen.GotoXY(1, 2);
  screen.Write(std::string(80, 'x'));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 3);
  EXPECT_EQ(screen.RowText(2), std::string(80, 'x'));
}

TEST(TextScreen, WritingPastTheBottomRowScrolls) {
  TextScreen screen;
  screen.GotoXY(1, 1);
  screen.Write("top");
  screen.GotoXY(79, 25);
  // 'a' and 'b' fill columns 79 and 80; the scroll lifts them to row 24 and 'c' lands in column 1
  // of row 25.
  screen.Write("abc");
  EXPECT_EQ(screen.scroll_count(), 1);
  EXPECT_EQ(screen.RowText(24, 79, 80), "ab");
  EXPECT_EQ(screen.RowText(25, 1, 1), "c");
  EXPECT_EQ(screen.WhereY(), 25);
  EXPECT_EQ(screen.WhereX(), 2);
  EXPECT_NE(screen.RowText(1, 1, 3), "top");
}

TEST(TextScreen, ColoursFollowTheCurrentAttribute) {
  TextScreen screen;
  // Adding 128 asks for blinking: 142 reads back as foreground 14 with blink on.
  screen.SetForeground(14 + 128);
  screen.SetBackground(4);
  screen.Write("A");
  const Cell& cell = screen.At(1, 1);
  EXPECT_EQ(cell.ch, 'A');
  EXPECT_EQ(cell.attr.foreground(), 14);
  EXPECT_EQ(cell.attr.background(), 4);
  EXPECT_TRUE(cell.attr.blink());
  EXPECT_FALSE(cell.attr.default_foreground);
  EXPECT_TRUE(screen.At(2, 1).attr.default_background);
}

TEST(TextScreen, WindowBoundsWritesClearsAndScrolling) {
  TextScreen screen;
  screen.GotoXY(1, 1);
  screen.Write(std::string(80 * 3, '#'));
  screen.SetWindow(11, 2, 20, 3);
  screen.SetBackground(1);
  screen.ClearScreen();
  EXPECT_EQ(screen.RowText(2, 10, 21), "#          #");
  screen.GotoXY(9, 2);
  screen.Write("abcd");  // wraps inside the window, then scrolls it
  EXPECT_EQ(screen.RowText(2, 11, 20), "        ab");
  EXPECT_EQ(screen.RowText(3, 11, 20), "cd        ");
  // After "cd" the cursor is in window column 3: eight z's fill the row, it scrolls up to row 2,
  // and the ninth starts the new row.
  screen.Write(std::string(9, 'z'));
  EXPECT_EQ(screen.RowText(2, 11, 20), "cdzzzzzzzz");
  EXPECT_EQ(screen.RowText(1), std::string(80, '#'));
  // Scrolls inside the window do not add to this count.
  EXPECT_EQ(screen.scroll_count(), 0);
}

TEST(TextScreen, ClearToLineEndKeepsTheCursor) {
  TextScreen screen;
  screen.Write(std::string(80, 'q'));
  screen.GotoXY(40, 1);
  screen.ClearToLineEnd();
  EXPECT_EQ(screen.RowText(1), std::string(39, 'q') + std::string(41, ' '));
  EXPECT_EQ(screen.WhereX(), 40);
}

TEST(TextScreen, ControlBytesAreGlyphs) {
  TextScreen screen;
  screen.Write(std::string("a\r\nb\x07", 5));
  EXPECT_EQ(screen.RowText(1, 1, 5), std::string("a\r\nb\x07", 5));
  EXPECT_EQ(screen.WhereX(), 6);
}

}  // namespace
}  // namespace orvanta::console
