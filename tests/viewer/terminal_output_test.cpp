// SPDX-License-Identifier: GPL-2.0-or-later
// What the pager sends to a real terminal: few bytes per page, and the right picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/keyboard.h"
#include "platform/console/run_program.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"
#include "tests/terminal/fake_terminal.h"
#include "viewer/document_pager.h"

namespace orvanta::viewer::test {
namespace {

namespace keys = console::keys;

// Notes how many bytes the terminal had been sent when each key was waited for.
class ByteCountKeys final : public console::KeyboardDevice {
 public:
  ByteCountKeys(testing::ScriptedKeyboard& keys, const std::size_t& sent)
      : keys_(keys), sent_(sent) {}
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override {
    at_wait.push_back(sent_);
    return keys_.WaitKey();
  }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }
  std::vector<std::size_t> at_wait;

 private:
  testing::ScriptedKeyboard& keys_;
  const std::size_t& sent_;
};

// Every line full and different from the lines a page away: each page-down changes
// every text cell, the worst case for the terminal.
std::string FullLines(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    std::string line(79, static_cast<char>('a' + n % 26));
    line.replace(0, 4, std::to_string(1000 + n));
    text += line + "\r\n";
  }
  return text;
}

TEST(PagerTerminalTest, PageDownSendsUnderFourKilobytesAndShowsThePage) {
  std::size_t sent = 0;
  terminal::testing::FakeTerminal fake(25, 80, 1);
  terminal::ScreenRenderer renderer(terminal::XtermCaps(), [&](std::string_view bytes) {
    sent += bytes.size();
    fake.Feed(bytes);
  });
  renderer.Start();
  testing::ScriptedKeyboard scripted;
  ByteCountKeys counting(scripted, sent);
  console::Keyboard keyboard(counting);
  console::Console console(renderer, keyboard);
  testing::VirtualClock clock;
  testing::MemoryFiles files;
  files.SetFile("README.TXT", FullLines(200));
  for (int i = 0; i < 6; ++i) scripted.PressExtended(keys::kPgDn);
  scripted.PressExtended(keys::kDown).Type("\x1b");

  EXPECT_EQ(console::RunProgram(console, [&] { RunPager(console, clock, files, "ReadMe.Txt"); }),
            0);
  const auto& at = counting.at_wait;
  ASSERT_EQ(at.size(), 8u);
  for (std::size_t i = 1; i <= 6; ++i) {
    EXPECT_LT(at[i] - at[i - 1], 4096u) << "page-down " << i;
  }
  EXPECT_LT(at[7] - at[6], 4096u) << "down";
  // The terminal shows the page that starts at line 145 (6 pages and a line down).
  EXPECT_EQ(fake.RowText(1).substr(0, 4), "1145");
  EXPECT_EQ(fake.RowText(24).substr(0, 4), "1168");
  EXPECT_EQ(fake.RowText(24).size(), 79u);
  EXPECT_EQ(fake.RowText(25).substr(0, 8), "   168 S");
}

}  // namespace
}  // namespace orvanta::viewer::test
