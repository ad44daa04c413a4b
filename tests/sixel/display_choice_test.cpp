// SPDX-License-Identifier: GPL-2.0-or-later
// The first available display is the one used, with its keys.
#include "platform/graphics/display_choice.h"

#include <gtest/gtest.h>

#include "platform/testing/graphics_recorder.h"
#include "platform/testing/scripted_keyboard.h"

namespace orvanta::graphics {
namespace {

using console::Key;

TEST(DisplayChoice, TheFirstAvailableDisplayShowsThePagesAndGivesTheKeys) {
  struct Case {
    const char* what;
    bool window, terminal;
    int chosen;  // 0 window, 1 terminal, -1 none
  };
  const Case cases[] = {
      {"both", true, true, 0},
      {"no window display", false, true, 1},
      {"neither", false, false, -1},
  };
  for (const Case& c : cases) {
    orvanta::testing::RecordingGraphicsDevice window, terminal;
    orvanta::testing::ScriptedKeyboard window_keys, terminal_keys;
    window.set_display_available(c.window);
    terminal.set_display_available(c.terminal);
    // Each keyboard holds one key of its own, so the key read below tells whose keyboard the
    // choice uses.
    window_keys.Press(Key::Char('w'));
    terminal_keys.Press(Key::Char('t'));
    DisplayChoice choice;
    // The order of adding is the order of preference: with both available, the window wins.
    choice.Add(window, window_keys);
    choice.Add(terminal, terminal_keys);

    EXPECT_EQ(choice.DisplayAvailable(), c.chosen >= 0) << c.what;
    EXPECT_EQ(choice.Open(), c.chosen >= 0) << c.what;
    // Handed over even when Open failed; with no display, both counts must then stay 0.
    choice.Present(Page{}, kDefaultPalette);
    EXPECT_EQ(window.presents(), c.chosen == 0 ? 1 : 0) << c.what;
    EXPECT_EQ(terminal.presents(), c.chosen == 1 ? 1 : 0) << c.what;
    // With no display there is no key waiting, yet WaitKey still returns, with Esc.
    const Key expected = c.chosen == 0   ? Key::Char('w')
                         : c.chosen == 1 ? Key::Char('t')
                                         : Key::Char(console::keys::kEsc);
    EXPECT_EQ(choice.KeyWaiting(), c.chosen >= 0) << c.what;
    EXPECT_EQ(choice.WaitKey(), expected) << c.what;
    // True in every case only because WaitKey above has taken the single scripted key, so this
    // check must follow it.
    EXPECT_EQ(choice.AtEndOfInput(), true) << c.what;
    choice.Close();
    // Neither may be left open, whichever was chosen.
    EXPECT_FALSE(window.open() || terminal.open()) << c.what;
  }
}

}  // namespace
}  // namespace orvanta::graphics
