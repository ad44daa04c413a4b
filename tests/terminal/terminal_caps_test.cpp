// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_caps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orvanta::terminal {
namespace {

namespace k = console::keys;
using console::Key;

// Sets a terminal type by name, loads its capabilities and compares them with the escape
// sequences, colour counts and keys expected for that type. CapsOf overwrites TERM for the whole
// process before each load, so no test depends on what an earlier one left there. KeyFor then
// searches the loaded key table for the bytes a key would send. The last test needs neither
// helper, as it passes COLORTERM values straight to the true colour decision.
std::optional<TerminalCaps> CapsOf(const char* term) {
  setenv("TERM", term, 1);
  return LoadTerminalCaps(-1);
}

// The key the learnt sequences give for bytes: the first entry wins, as in the decoder.
std::optional<Key> KeyFor(const TerminalCaps& caps, const std::string& bytes) {
  for (const auto& seq : caps.keys) {
    if (seq.bytes == bytes) return seq.key;
  }
  // An empty result never equals a Key, so a sequence that was not learnt fails the comparisons
  // below.
  return std::nullopt;
}

TEST(TerminalCapsTest, LearntFromTerminfo) {
  const auto xterm = CapsOf("xterm-256color");
  ASSERT_TRUE(xterm.has_value());
  EXPECT_EQ(xterm->colours, 256);
  EXPECT_EQ(xterm->hide_cursor, "\x1b[?25l");
  EXPECT_EQ(xterm->keypad_on, "\x1b[?1h\x1b=");
  EXPECT_EQ(xterm->wrap_off, "\x1b[?7l");
  EXPECT_EQ(xterm->underline_cursor, "\x1b[3 q");  // Ss with the blinking underline
  EXPECT_EQ(xterm->default_cursor, "\x1b[2 q");    // Se
  EXPECT_EQ(KeyFor(*xterm, "\x1bOP"), Key::Extended(k::kF1));
  // xterm sends ESC O H for Home only in application cursor mode, which the ?1h in keypad_on
  // switches on.
  EXPECT_EQ(KeyFor(*xterm, "\x1bOH"), Key::Extended(k::kHome));
  EXPECT_EQ(KeyFor(*xterm, "\x1b[6~"), Key::Extended(k::kPgDn));

  const auto tmux = CapsOf("tmux-256color");
  ASSERT_TRUE(tmux.has_value());
  EXPECT_EQ(tmux->wrap_off, "");  // no rmam: the renderer relies on the delayed wrap
  EXPECT_EQ(KeyFor(*tmux, "\x1b[1~"), Key::Extended(k::kHome));
  EXPECT_EQ(KeyFor(*tmux, "\x1b[4~"), Key::Extended(k::kEnd));

  const auto linux_console = CapsOf("linux");
  ASSERT_TRUE(linux_console.has_value());
  EXPECT_EQ(linux_console->colours, 8);
  EXPECT_EQ(linux_console->underline_cursor, "");  // no cursor style: the console's own
  EXPECT_EQ(linux_console->default_cursor, "");
  EXPECT_EQ(KeyFor(*linux_console, "\x1b[[A"), Key::Extended(k::kF1));
  EXPECT_EQ(KeyFor(*linux_console, "\x1b[[E"), Key::Extended(k::kF5));
}

TEST(TerminalCapsTest, ColumnsWithoutColumnAddress) {
  const auto vt100 = CapsOf("vt100");
  ASSERT_TRUE(vt100.has_value());
  EXPECT_FALSE(vt100->can_address_column);
  // A bound, not an exact count: vt100 has no colours in terminfo.
  EXPECT_LT(vt100->colours, 8);
  EXPECT_TRUE(CapsOf("xterm-256color")->can_address_column);
}

TEST(TerminalCapsTest, TerminalsThatCannotShowAScreen) {
  EXPECT_FALSE(CapsOf("dumb").has_value());
  EXPECT_FALSE(CapsOf("no-such-terminal-type").has_value());
}

TEST(TerminalCaps, TrueColourIsWhatColortermSays) {
  // Only two values count; "yes" and "256" show that merely being set is not enough.
  const struct {
    const char* value;
    bool true_colour;
  } cases[] = {{nullptr, false}, {"", false},    {"truecolor", true},
               {"24bit", true},  {"yes", false}, {"256", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(TakesTrueColour(c.value), c.true_colour) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace orvanta::terminal
