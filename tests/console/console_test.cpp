// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/console.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/program_exit.h"
#include "platform/testing/text_rig.h"

namespace orvanta::console {
namespace {

using testing::TextRig;

TEST(ConsoleLineInput, EditsEchoAndCutsToCapacity) {
  struct Case {
    const char* typed;
    std::size_t capacity;
    const char* expected;
    const char* echo_left;  // row 5 from column 10 after the line
  };
  const Case cases[] = {
      {"abc\r", 10, "abc", "abc  "},   {"abx\bc\r", 10, "abc", "abc  "},
      {"\b\bab\r", 10, "ab", "ab   "}, {"wrong\x1bok\r", 10, "ok", "ok   "},
      {"abcdef\r", 3, "abc", "abcde"}, {"\r", 3, "", "     "},
  };
  for (const Case& c : cases) {
    TextRig rig;
    rig.keys.Type(c.typed);
    rig.console.GotoXY(10, 5);
    EXPECT_EQ(rig.console.ReadLine(c.capacity), c.expected) << c.typed;
    EXPECT_EQ(rig.console.screen().RowText(5, 10, 14), c.echo_left) << c.typed;
    EXPECT_EQ(rig.console.WhereY(), 6) << c.typed;
  }
}

TEST(ConsoleLineInput, EchoUsesCurrentColoursAndIgnoresExtendedKeys) {
  TextRig rig;
  rig.keys.Type("a").PressExtended(keys::kLeft).Type("b\r");
  rig.console.TextColor(0);
  rig.console.TextBackground(7);
  EXPECT_EQ(rig.console.ReadLine(27), "ab");
  EXPECT_EQ(rig.console.screen().At(2, 1).attr.background(), 7);
  EXPECT_EQ(rig.console.screen().At(2, 1).ch, 'b');
}

TEST(ConsoleKeys, ExtendedKeysReadAsTwoCodes) {
  TextRig rig;
  rig.keys.PressExtended(keys::kF1).Type("x");
  EXPECT_TRUE(rig.console.KeyPressed());
  EXPECT_EQ(rig.console.ReadKey(), 0);
  EXPECT_TRUE(rig.console.KeyPressed());
  EXPECT_EQ(rig.console.ReadKey(), keys::kF1);
  EXPECT_EQ(rig.console.ReadKey(), 'x');
  // The input has ended: an Esc is always there, so polling loops end.
  EXPECT_TRUE(rig.console.KeyPressed());
  EXPECT_EQ(rig.console.ReadKey(), keys::kEsc);
}

// A wait for a key: the second code of an extended key and a key typed ahead end it before
// it begins; a device that cannot wait on its input looks, sleeps the whole time on the
// clock and looks again; a break during the wait ends the program.
TEST(ConsoleKeys, AWaitForAKeyEndsWhenOneCanBeRead) {
  // A device with no wait of its own: its key shows after `hidden_looks` looks.
  class PlainDevice final : public console::KeyboardDevice {
   public:
    bool KeyWaiting() override { return looks++ >= hidden_looks; }
    console::Key WaitKey() override { return console::Key::Char('k'); }
    int looks = 0;
    int hidden_looks = 0;
  };
  testing::VirtualClock clock;
  PlainDevice device;
  console::Keyboard keyboard(device);
  device.hidden_looks = 1;
  EXPECT_TRUE(keyboard.KeyPressedWithin(clock, std::chrono::milliseconds(150)));
  EXPECT_EQ(clock.slept(), std::chrono::milliseconds(150)) << "seen at the look after the wait";
  device.looks = 0;
  device.hidden_looks = 2;
  EXPECT_FALSE(keyboard.KeyPressedWithin(clock, std::chrono::milliseconds(150)));
  EXPECT_EQ(clock.slept(), std::chrono::milliseconds(300));

  TextRig rig;
  rig.keys.UseClock(rig.clock);
  rig.keys.PressExtended(keys::kF1).At(std::chrono::milliseconds(40)).Type("x");
  rig.keys.At(std::chrono::milliseconds(80)).Break();
  EXPECT_TRUE(rig.keyboard.KeyPressedWithin(rig.clock, std::chrono::milliseconds(150)));
  EXPECT_EQ(rig.keyboard.ReadKey(), 0);
  EXPECT_TRUE(rig.keyboard.KeyPressedWithin(rig.clock, std::chrono::milliseconds(150)))
      << "the second code waits";
  EXPECT_EQ(rig.keyboard.ReadKey(), keys::kF1);
  EXPECT_EQ(rig.clock.slept().count(), 0);
  EXPECT_TRUE(rig.keyboard.KeyPressedWithin(rig.clock, std::chrono::milliseconds(150)));
  EXPECT_EQ(rig.clock.Now(), std::chrono::milliseconds(40)) << "ended as the key came";
  EXPECT_EQ(rig.keyboard.ReadKey(), 'x');
  try {
    rig.keyboard.KeyPressedWithin(rig.clock, std::chrono::milliseconds(150));
    FAIL() << "no break";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.exit_code(), 255);
  }
}

TEST(ConsoleKeys, BreakEndsWithExitCode255) {
  TextRig rig;
  rig.keys.Type("a");
  EXPECT_EQ(rig.console.ReadKey(), 'a');
  rig.keys.Break();
  try {
    rig.console.Write("more");
    FAIL() << "no break";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.exit_code(), 255);
  }
}

TEST(ConsoleLineInput, EndOfInputEndsTheProgramInsteadOfHanging) {
  TextRig rig;
  rig.keys.Type("ab");
  try {
    rig.console.ReadLine(10);
    FAIL() << "returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.exit_code(), 255);
  }
}

TEST(ConsoleCursor, ShapeFollowsBitFive) {
  TextRig rig;
  rig.console.HideCursor();
  EXPECT_EQ(rig.display.shape(), CursorShape::kHidden);
  rig.console.UnderlineCursor();
  EXPECT_EQ(rig.display.shape(), CursorShape::kUnderline);
}

// A batch shows its operations as one frame at its end, a nested one leaves that to the
// outermost, a key read inside shows the screen first, and nothing drawn is lost.
TEST(ConsoleBatch, OneFrameForAScreenDrawnInPieces) {
  TextRig rig;
  const int before = rig.display.presents();
  {
    const Console::Batch batch(rig.console);
    rig.console.GotoXY(1, 1);
    rig.console.Write("top");
    {
      const Console::Batch inner(rig.console);
      rig.console.GotoXY(1, 2);
      rig.console.Write("middle");
    }
    EXPECT_EQ(rig.display.presents(), before) << "nothing shown inside the batch";
    rig.console.WriteLine("!");
  }
  EXPECT_EQ(rig.display.presents(), before + 1);
  EXPECT_EQ(rig.console.screen().RowText(1, 1, 3), "top");
  EXPECT_EQ(rig.console.screen().RowText(2, 1, 7), "middle!");

  rig.keys.Type("x");
  {
    const Console::Batch batch(rig.console);
    rig.console.Write("asked");
    EXPECT_EQ(rig.console.ReadKey(), 'x');
    EXPECT_EQ(rig.display.presents(), before + 2) << "the screen shows before the key wait";
  }
  EXPECT_EQ(rig.display.presents(), before + 2) << "nothing left to show at the end";
  { const Console::Batch empty(rig.console); }
  EXPECT_EQ(rig.display.presents(), before + 2);
}

}  // namespace
}  // namespace orvanta::console
