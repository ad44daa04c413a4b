// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/console/cp437.h"
#include "tests/terminal/fake_terminal.h"

namespace orvanta::terminal {
namespace {

using console::Attribute;
using console::Cell;
using console::CursorShape;
using console::TextScreen;
using testing::FakeAttr;
using testing::FakeTerminal;

constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

FakeAttr Expected(Attribute a) {
  FakeAttr f;
  if (!a.default_foreground) f.fg = kAnsiOfPc[a.foreground() & 7] + (a.foreground() >= 8 ? 8 : 0);
  if (!a.default_background) f.bg = kAnsiOfPc[a.background()];
  f.blink = a.blink();
  return f;
}

// A renderer drawing into a fake terminal whose cursor starts on start_row.
struct Rig {
  Rig(int rows, int start_row, TerminalCaps caps = XtermCaps())
      : term(rows, 80, start_row),
        renderer(std::move(caps), [this](std::string_view bytes) { last.append(bytes); }) {}
  void Start() {
    renderer.Resize(80, term.rows());
    renderer.Start();
    term.Feed(last);
    last.clear();
  }
  void Present(CursorShape shape = CursorShape::kUnderline) {
    last.clear();
    renderer.Present(screen, shape);
    term.Feed(last);
  }
  // The window resized, then the renderer told.
  void Resize(int rows, int columns) {
    term.Resize(rows, columns);
    last.clear();
    renderer.Resize(columns, rows);
    term.Feed(last);
  }
  // Feeds the bytes a signal handler would send after the last frame.
  void EndBySignal() { term.Feed(renderer.EndingSequence()); }
  void Finish() {
    last.clear();
    renderer.Finish();
    term.Feed(last);
  }
  // Terminal row of the model's row 1, from where both cursors stand.
  int Top() const { return term.cursor_row() - screen.cursor_row() + 1; }

  FakeTerminal term;
  TextScreen screen;
  std::string last;
  ScreenRenderer renderer;
};

// Every model row that lies on the terminal matches it cell for cell, the cursor stands on
// the model's cursor, and rows below the terminal's bottom (never drawn) are still blank.
void ExpectShows(const Rig& rig, int top) {
  ASSERT_GE(top, 1) << "the screen's first row went off the terminal";
  EXPECT_EQ(rig.term.cursor_column(), rig.screen.cursor_column());
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const int term_row = top + row - 1;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = rig.screen.At(column, row);
      if (term_row > rig.term.rows()) {
        ASSERT_EQ(cell, Cell{}) << "undrawn cell " << column << "," << row;
        continue;
      }
      const auto& shown = rig.term.At(column, term_row);
      ASSERT_EQ(shown.glyph, console::Cp437ToUtf8(cell.ch)) << "cell " << column << "," << row;
      ASSERT_EQ(shown.attr, Expected(cell.attr)) << "cell " << column << "," << row;
    }
  }
}

TEST(ScreenRendererTest, FirstRowIsTheCursorRowAndTheTextAboveStays) {
  Rig rig(30, 10);
  rig.term.Print(9, "$ run");
  rig.Start();
  rig.screen.Write("Hello");
  rig.screen.GotoXY(5, 3);
  rig.screen.SetForeground(14);
  rig.screen.SetBackground(4);
  rig.screen.Write("there");
  rig.Present();
  EXPECT_EQ(rig.term.RowText(9), "$ run");
  EXPECT_EQ(rig.term.RowText(10), "Hello");
  EXPECT_EQ(rig.term.RowText(12), "    there");
  EXPECT_EQ(rig.term.At(5, 12).attr, (FakeAttr{11, 1, false}));
  EXPECT_EQ(rig.term.scrolled(), 0);
  EXPECT_EQ(rig.Top(), 10);
  ExpectShows(rig, 10);
}

TEST(ScreenRendererTest, RowsPastTheBottomScrollTheTerminalAsTheyAreNeeded) {
  Rig rig(25, 20);
  rig.term.Print(19, "$ run");
  rig.Start();
  rig.screen.Write("first");
  rig.Present();
  EXPECT_EQ(rig.term.scrolled(), 0);  // no room made before it is needed
  rig.screen.GotoXY(1, 25);
  rig.screen.SetBackground(1);
  rig.screen.Write("bottom");
  rig.Present();
  EXPECT_EQ(rig.term.scrolled(), 19);
  EXPECT_EQ(rig.term.RowText(1), "first");
  EXPECT_EQ(rig.term.RowText(25), "bottom");
  EXPECT_EQ(rig.term.scrollback().back().substr(0, 5), "$ run");
  ExpectShows(rig, 1);
}

TEST(ScreenRendererTest, ModelScrollLeavesTheLostRowsAboveLikeCommandOutput) {
  Rig rig(25, 1);
  rig.Start();
  for (int i = 1; i <= 30; ++i) {
    rig.screen.Write("line " + std::to_string(i));
    rig.screen.LineEnd();
    rig.Present();
  }
  EXPECT_EQ(rig.screen.scroll_count(), 6);
  EXPECT_EQ(rig.term.RowText(24), "line 30");
  ASSERT_EQ(rig.term.scrollback().size(), 6u);
  EXPECT_EQ(rig.term.scrollback()[0].substr(0, 6), "line 1");
  EXPECT_EQ(rig.term.scrollback()[5].substr(0, 6), "line 6");
  ExpectShows(rig, 1);
}

TEST(ScreenRendererTest, ModelScrollOnATallTerminalMovesTheScreenDown) {
  Rig rig(40, 1);
  rig.Start();
  rig.screen.GotoXY(1, 25);
  rig.screen.Write("a");
  rig.screen.LineEnd();
  rig.screen.Write("b");
  rig.Present();
  EXPECT_EQ(rig.term.scrolled(), 0);
  EXPECT_EQ(rig.term.RowText(25), "a");
  EXPECT_EQ(rig.term.RowText(26), "b");
  EXPECT_EQ(rig.Top(), 2);
  ExpectShows(rig, 2);
}

TEST(ScreenRendererTest, OnlyChangedCellsAreSent) {
  Rig rig(25, 1);
  rig.Start();
  rig.screen.Write(std::string(80, 'x'));
  rig.Present();
  rig.Present();
  EXPECT_EQ(rig.last, "");  // nothing changed, nothing sent
  rig.screen.GotoXY(40, 1);
  rig.screen.Write("\xDB");
  rig.screen.GotoXY(41, 1);
  rig.Present();
  EXPECT_EQ(rig.last, "\x1b[1A\x1b[40G\xE2\x96\x88");
  ExpectShows(rig, 1);
}

TEST(ScreenRendererTest, ControlCharactersAreShownAsGlyphs) {
  Rig rig(25, 1);
  rig.Start();
  std::string text;
  for (int ch = 0; ch < 32; ++ch) text.push_back(static_cast<char>(ch));
  text += "\x7F\x1b[31m";
  rig.screen.Write(text);
  rig.Present();  // the fake terminal fails on any raw control byte
  EXPECT_EQ(rig.term.RowText(1), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂←[31m");
  ExpectShows(rig, 1);
}

TEST(ScreenRendererTest, CursorShapeAndModes) {
  Rig rig(25, 3);
  rig.Start();
  rig.screen.Write("abc");
  rig.Present(CursorShape::kUnderline);
  // The modes come with the first frame, in its write.
  EXPECT_TRUE(rig.term.keypad());
  EXPECT_FALSE(rig.term.wrap());
  EXPECT_TRUE(rig.term.cursor_visible());
  EXPECT_EQ(rig.term.cursor_style(), 3) << "the underline cursor, not the terminal's default";
  rig.Present(CursorShape::kHidden);
  EXPECT_FALSE(rig.term.cursor_visible());
  rig.Finish();
  EXPECT_TRUE(rig.term.cursor_visible());
  EXPECT_EQ(rig.term.cursor_style(), 2) << "the terminal's own style (Se) comes back";
  EXPECT_FALSE(rig.term.keypad());
  EXPECT_TRUE(rig.term.wrap());
  EXPECT_EQ(rig.term.attr(), FakeAttr{});

  // A terminal without the cursor style capabilities gets no style sequence at all.
  TerminalCaps plain = XtermCaps();
  plain.underline_cursor.clear();
  plain.default_cursor.clear();
  Rig other(25, 1, plain);
  other.Start();
  other.screen.Write("x");
  other.Present();
  other.Finish();
  EXPECT_EQ(other.term.cursor_style(), 0);
}

// However the program ends (its own end, or a signal after the last frame), the shell's
// prompt comes at column 1 on the row below everything shown, or below the cursor.
TEST(ScreenRendererTest, EndingsLeaveTheCursorAtColumnOneBelowTheScreen) {
  struct Case {
    const char* what;
    int start_row;
    std::function<void(TextScreen&)> draw;
    int row;       // expected terminal row of the cursor afterwards
    int scrolled;  // rows the ending scrolls the terminal
    CursorShape shape = CursorShape::kUnderline;
  };
  const Case cases[] = {
      {"text on the first row, cursor after it", 3, [](TextScreen& s) { s.Write("abc"); }, 4, 0},
      {"a whole coloured screen, cursor in a row's middle (a prompt)", 1,
       [](TextScreen& s) {
         s.SetBackground(1);
         s.ClearScreen();
         s.GotoXY(79, 8);
       },
       25, 1, CursorShape::kHidden},
      {"text stops at row 5, cursor at column 1 of row 12", 2,
       [](TextScreen& s) {
         s.GotoXY(1, 5);
         s.Write("last");
         s.GotoXY(1, 12);
       },
       13, 0},
      {"a cleared screen, nothing left", 4, [](TextScreen& s) { s.ClearScreen(); }, 4, 0},
      {"started low, eight rows written", 20,
       [](TextScreen& s) {
         for (int i = 0; i < 8; ++i) {
           s.Write("row");
           s.LineEnd();
         }
         s.GotoXY(40, 2);
       },
       25, 1},
  };
  for (const Case& c : cases) {
    for (const bool by_signal : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (by_signal ? ", by a signal" : ", at the end"));
      Rig rig(25, c.start_row);
      rig.Start();
      c.draw(rig.screen);
      rig.Present(c.shape);
      const int top = rig.Top();
      const int scrolled_before = rig.term.scrolled();
      by_signal ? rig.EndBySignal() : rig.Finish();
      EXPECT_EQ(rig.term.cursor_column(), 1);
      EXPECT_EQ(rig.term.cursor_row(), c.row);
      EXPECT_EQ(rig.term.scrolled() - scrolled_before, c.scrolled);
      EXPECT_TRUE(rig.term.cursor_visible());
      EXPECT_TRUE(rig.term.wrap());
      EXPECT_EQ(rig.term.attr(), FakeAttr{});
      // What the program drew is still there, above the cursor.
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        const int term_row = top + row - 1 - c.scrolled;
        if (term_row < 1 || term_row > 25) continue;
        EXPECT_EQ(rig.term.At(1, term_row).glyph, console::Cp437ToUtf8(rig.screen.At(1, row).ch));
      }
    }
  }
}

// Below 80x25 one line says so; back at 80x25 the whole screen is drawn from the top, with
// what changed meanwhile.
TEST(ScreenRendererTest, ResizedSmallerAndBack) {
  Rig rig(25, 6);
  rig.term.Print(5, "$ orvprep");
  rig.Start();
  rig.screen.SetBackground(1);
  rig.screen.ClearScreen();
  for (int row = 1; row <= 25; ++row) {
    rig.screen.GotoXY(3, row);
    rig.screen.Write("row " + std::to_string(row));
  }
  rig.Present();

  rig.Resize(20, 70);
  EXPECT_EQ(rig.term.RowText(1), "Orvanta needs a terminal of at least 80 x 25 (now 70 x 20)");
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(rig.term.RowText(row), "") << row;
  // Frames while small are kept, not drawn.
  rig.screen.GotoXY(3, 10);
  rig.screen.Write("typed meanwhile");
  rig.Present();
  EXPECT_EQ(rig.last, "");
  rig.Resize(22, 75);
  EXPECT_EQ(rig.term.RowText(1), "Orvanta needs a terminal of at least 80 x 25 (now 75 x 22)");

  rig.Resize(25, 80);
  EXPECT_EQ(rig.Top(), 1);
  ExpectShows(rig, 1);
  EXPECT_EQ(rig.term.RowText(10), "  typed meanwhile");
  // Later frames go on from the redrawn screen.
  rig.screen.GotoXY(3, 25);
  rig.screen.Write("end");
  rig.Present();
  ExpectShows(rig, 1);

  // An ending while small leaves the prompt below the message.
  rig.Resize(20, 70);
  rig.Finish();
  EXPECT_EQ(rig.term.cursor_row(), 2);
  EXPECT_EQ(rig.term.cursor_column(), 1);
}

TEST(ScreenRendererTest, ChildProgramInBetween) {
  Rig rig(25, 5);
  rig.Start();
  rig.screen.Write("parent");
  rig.screen.LineEnd();
  rig.Present(CursorShape::kHidden);
  rig.last.clear();
  rig.renderer.Suspend();
  rig.term.Feed(rig.last);
  EXPECT_TRUE(rig.term.cursor_visible());
  EXPECT_FALSE(rig.term.keypad());
  EXPECT_EQ(rig.term.cursor_row(), 6);  // the child starts at the parent's cursor
  // The child writes two rows and leaves its cursor at the start of the second.
  rig.term.Feed("\x1b[0;32mchild 1\r\nchild 2\r\x1b[0m");
  rig.last.clear();
  rig.renderer.Resume();
  rig.term.Feed(rig.last);
  rig.screen.Write("after");
  rig.Present();
  EXPECT_TRUE(rig.term.keypad());  // set again with the first frame after the child
  EXPECT_EQ(rig.term.RowText(5), "parent");
  EXPECT_EQ(rig.term.RowText(6), "child 1");
  EXPECT_EQ(rig.term.RowText(7), "after");  // from the row where the child left the cursor
  EXPECT_EQ(rig.term.cursor_row(), 7);
  EXPECT_EQ(rig.term.cursor_column(), 6);
}

// Stopped and continued: the stop sends the ending of the last frame, the shell writes its
// lines below, and on continue the whole screen is drawn again from the shell's cursor, in
// the modes set again; later frames go on from there with their changes only.
TEST(ScreenRendererTest, ContinueDrawsTheWholeScreenAgainAtTheCursor) {
  for (const int start_row : {1, 20}) {
    SCOPED_TRACE(start_row);
    Rig rig(40, start_row);
    rig.Start();
    rig.screen.SetBackground(1);
    rig.screen.Write("top row");
    rig.screen.GotoXY(3, 12);
    rig.screen.Write("middle");
    rig.screen.GotoXY(5, 12);
    rig.Present(CursorShape::kHidden);
    rig.EndBySignal();
    EXPECT_TRUE(rig.term.cursor_visible());
    EXPECT_FALSE(rig.term.keypad());
    rig.term.Feed("[1]+  Stopped\r\n$ fg\r\n");
    const int continue_row = rig.term.cursor_row();
    rig.last.clear();
    rig.renderer.Continue(80, 40);
    rig.term.Feed(rig.last);
    EXPECT_TRUE(rig.term.keypad());
    EXPECT_FALSE(rig.term.cursor_visible());
    const int top = rig.Top();
    // From the cursor, the terminal scrolled as far as the screen's lowest row (12) needs.
    EXPECT_EQ(top, std::min(continue_row, 40 - 12 + 1));
    EXPECT_EQ(rig.term.RowText(top - 1), "$ fg");
    ExpectShows(rig, top);
    rig.screen.Write("!");
    rig.Present(CursorShape::kHidden);
    EXPECT_LT(rig.last.size(), 40u) << "only the change";
    ExpectShows(rig, top);
  }
}

// A resize while stopped is only seen at the continue: too small now, the notice comes in
// place of the screen; large enough again (or too small before the stop, and large enough
// now), the screen is drawn from the cursor; a size untold keeps the one known.
TEST(ScreenRendererTest, ContinueTakesTheSizeTheTerminalHasNow) {
  Rig rig(30, 1);
  rig.Start();
  rig.screen.Write("the screen");
  rig.Present();
  const auto stop_and_continue = [&](int rows, int columns) {
    rig.EndBySignal();
    rig.term.Resize(rows, columns);
    rig.last.clear();
    rig.renderer.Continue(columns, rows);
    rig.term.Feed(rig.last);
  };
  stop_and_continue(20, 70);
  EXPECT_EQ(rig.term.RowText(1), "Orvanta needs a terminal of at least 80 x 25 (now 70 x 20)");
  EXPECT_EQ(rig.last.find("the screen"), std::string::npos);
  stop_and_continue(30, 80);
  EXPECT_EQ(rig.term.RowText(rig.Top()), "the screen");
  ExpectShows(rig, rig.Top());
  rig.Resize(20, 70);  // too small while running
  stop_and_continue(30, 80);
  ExpectShows(rig, rig.Top());
  rig.EndBySignal();
  rig.last.clear();
  rig.renderer.Continue(0, 0);
  rig.term.Feed(rig.last);
  ExpectShows(rig, rig.Top());
}

// Random writes, colours, windows, clears and scrolls from random start rows: after every
// Present the terminal shows exactly the model. Half the sessions run on a terminal that
// cannot switch its line wrap off (tmux's entry), whose cursor waits after the last column,
// and every third on one that cannot address a column (vt100's entry).
TEST(ScreenRendererTest, RandomSessionsMatchTheModel) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int rows = pick(25, 40);
    TerminalCaps caps = XtermCaps();
    if (seed % 2 == 0) {
      caps.wrap_off.clear();
      caps.wrap_on.clear();
    }
    caps.can_address_column = seed % 3 != 0;
    Rig rig(rows, pick(1, rows), caps);
    rig.Start();
    for (int step = 0; step < 200; ++step) {
      switch (pick(0, 7)) {
        case 0:
          rig.screen.GotoXY(pick(1, 80), pick(1, 25));
          break;
        case 1: {
          std::string text(static_cast<std::size_t>(pick(0, 120)), ' ');
          for (auto& ch : text) ch = static_cast<char>(pick(0, 255));
          rig.screen.Write(text);
          break;
        }
        case 2: {
          Attribute a{static_cast<std::uint8_t>(pick(0, 255)), pick(0, 3) == 0, pick(0, 3) == 0};
          rig.screen.SetAttribute(a);
          break;
        }
        case 3:
          rig.screen.LineEnd();
          break;
        case 4:
          if (pick(0, 5) == 0) rig.screen.ClearScreen();
          break;
        case 5:
          rig.screen.ClearToLineEnd();
          break;
        case 6:
          if (pick(0, 3) == 0) {
            rig.screen.SetWindow(1, 1, 80, 25);
          } else {
            const int left = pick(1, 80), top = pick(1, 25);
            rig.screen.SetWindow(left, top, pick(left, 80), pick(top, 25));
          }
          break;
        default:
          rig.screen.SetWindow(1, 1, 80, 25);
          rig.screen.GotoXY(pick(1, 80), 25);
          rig.screen.Write(std::string(static_cast<std::size_t>(pick(1, 200)), 'z'));
      }
      if (pick(0, 60) == 0) {  // a resize below 80x25 and back, now and then
        rig.Resize(pick(10, 24), pick(40, 80));
        rig.Present();
        rig.Resize(rows, 80);
        ASSERT_NO_FATAL_FAILURE(ExpectShows(rig, rig.Top()));
      }
      if (pick(0, 2) == 0) continue;  // several changes between presents
      rig.Present(pick(0, 1) == 0 ? CursorShape::kUnderline : CursorShape::kHidden);
      ASSERT_NO_FATAL_FAILURE(ExpectShows(rig, rig.Top()));
    }
  }
}

struct SgrCase {
  Attribute attr;
  int colours;
  const char* sgr;
};

TEST(ScreenRendererTest, SgrForAttributes) {
  const SgrCase cases[] = {
      {console::kTerminalDefault, 256, "\x1b[0m"},  {{0x07, false, false}, 256, "\x1b[0;37;40m"},
      {{0x4E, false, false}, 256, "\x1b[0;93;41m"},  // yellow on red
      {{0x1C, false, false}, 256, "\x1b[0;91;44m"},  // light red on blue
      {{0x8C, false, true}, 256, "\x1b[0;5;91m"},    // blinking light red, default background
      {{0x36, true, false}, 256, "\x1b[0;46m"},      // default foreground on cyan
      {{0x09, false, false}, 8, "\x1b[0;1;34;40m"},  // bright as bold on 8 colours
      {{0x4E, false, false}, 2, "\x1b[0m"},          // no colours at all
  };
  for (const auto& c : cases) EXPECT_EQ(SgrFor(c.attr, c.colours), c.sgr) << c.sgr + 1;
}

TEST(ScreenRendererTest, SgrForAttributesInTheExactColours) {
  const SgrCase cases[] = {
      {console::kTerminalDefault, 256, "\x1b[0m"},
      {{0x4E, false, false}, 256, "\x1b[0;38;2;255;255;85;48;2;170;0;0m"},  // yellow on red
      {{0x16, false, false}, 256, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},  // brown, not dark yellow
      {{0x8C, false, true}, 256, "\x1b[0;5;38;2;255;85;85m"},  // blink, default background
      {{0x38, true, false}, 8, "\x1b[0;48;2;0;170;170m"},  // 24-bit colour whatever terminfo says
  };
  for (const auto& c : cases) EXPECT_EQ(SgrFor(c.attr, c.colours, true), c.sgr) << c.sgr + 1;
}

}  // namespace
}  // namespace orvanta::terminal
