// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/plain_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/console.h"
#include "platform/testing/scripted_keyboard.h"

namespace orvanta::terminal {
namespace {

struct PlainRig {
  std::string out;
  PlainDisplay display{[this](std::string_view bytes) { out.append(bytes); }};
  testing::ScriptedKeyboard keys;
  console::Keyboard keyboard{keys};
  console::Console console{display, keyboard};
};

TEST(PlainDisplayTest, PositionedTextsBecomeLinesInUtf8WithoutEscapes) {
  PlainRig rig;
  rig.console.TextColor(12);
  rig.console.GotoXY(1, 2);
  rig.console.Write(std::string(3, '\xDB'));
  rig.console.GotoXY(1, 4);
  rig.console.Write("Name ");
  rig.console.Write("\x01 here");  // same row: the same line
  rig.console.GotoXY(30, 4);
  rig.console.Write("!");  // still the same row
  rig.console.WriteLine();
  rig.console.WriteLine("\x1b[31m");
  rig.console.Write("end");
  rig.display.Finish();
  EXPECT_EQ(rig.out, "███\nName ☺ here!\n←[31m\nend\n");
}

TEST(PlainDisplayTest, LineInputIsOneLine) {
  PlainRig rig;
  rig.keys.Type("Bob\r");
  rig.console.Write("Name: ");
  EXPECT_EQ(rig.console.ReadLine(10), "Bob");
  rig.console.WriteLine("done");
  EXPECT_EQ(rig.out, "Name: Bob\ndone\n");
}

TEST(PlainDisplayTest, ScrolledScreenKeepsTheLineTogether) {
  PlainRig rig;
  rig.console.GotoXY(1, 25);
  rig.console.Write(std::string(79, 'a'));
  rig.console.Write("bc");  // runs past row 25 and scrolls
  rig.console.Write("d");
  rig.display.Finish();
  EXPECT_EQ(rig.out, std::string(79, 'a') + "bcd\n");
}

// Rows written whole, one after the other (a banner of 80-column rows), are lines of their
// own, on the last row too, where each one scrolls the screen.
TEST(PlainDisplayTest, FullRowsAreLinesOfTheirOwn) {
  for (const int start_row : {3, 25}) {
    SCOPED_TRACE(start_row);
    PlainRig rig;
    rig.console.GotoXY(1, start_row);
    rig.console.Write(std::string(80, 'a'));
    rig.console.Write(std::string(80, 'b'));
    rig.console.Write("c");
    rig.display.Finish();
    EXPECT_EQ(rig.out, std::string(80, 'a') + "\n" + std::string(80, 'b') + "\nc\n");
  }
}

}  // namespace
}  // namespace orvanta::terminal
