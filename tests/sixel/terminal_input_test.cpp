// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's answers taken out of the input, whatever keys come around them.
#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::terminal {
namespace {

namespace k = console::keys;
using console::Key;
using Millis = TerminalInput::Millis;

// Empties the key queue, since PopKey takes each key out: a second call on the same input returns
// nothing unless more was fed. Tests therefore call it once, after the last Feed, Finish or
// Expire.
std::vector<Key> KeysOf(TerminalInput& input) {
  std::vector<Key> keys;
  while (input.HasKey()) keys.push_back(input.PopKey());
  return keys;
}

TEST(TerminalInput, AnswersComeOutAndTheKeysAroundThemStay) {
  struct Case {
    const char* what;
    std::vector<const char*> chunks;  // as separate reads, 1 ms apart
    std::vector<Key> keys;
    // One inner list per answer, in order of arrival, with the numbers between ESC [ ? and the
    // final c.
    std::vector<std::vector<int>> attributes;
  };
  const Key a = Key::Char('a'), b = Key::Char('b');
  const Key down = Key::Extended(k::kDown), end = Key::Extended(k::kEnd);
  // The split case is fed at 1001 to 1005 ms. Its middle pieces join to ESC [ ? 62;4 c, giving the
  // list {62, 4}, while the a before and the b after stay keys. ESC [ 4 begins both the size
  // answer and the End key, so only what follows, ;...t or ~, tells them apart.
  const Case cases[] = {
      {"an answer alone", {"\x1b[?62;4;22c"}, {}, {{62, 4, 22}}},
      {"keys before and after", {"a\x1b[Bb\x1b[?64;4c"}, {a, down, b}, {{64, 4}}},
      {"an answer split across reads", {"a\x1b[", "?6", "2;4", "c", "b"}, {a, b}, {{62, 4}}},
      {"two answers and a key between",
       {"\x1b[?1;2c\x1b[A\x1b[?62c"},
       {Key::Extended(k::kUp)},
       {{1, 2}, {62}}},
      {"the size answer", {"\x1b[4;400;640t\x1b[?62;4c"}, {}, {{62, 4}}},
      {"End in its CSI 4 ~ form is a key", {"\x1b[4~a"}, {end, a}, {}},
      {"Esc Esc then an answer", {"\x1b\x1b[?62c"}, {Key::Char(k::kEsc)}, {{62}}},
  };
  for (const Case& c : cases) {
    TerminalInput input(FallbackKeySequences());
    // A new input for each case, so bytes held or queued by one cannot reach the next.
    Millis now{1000};
    for (const char* chunk : c.chunks) input.Feed(chunk, now += Millis{1});
    input.Finish();
    std::vector<std::vector<int>> attributes;
    while (input.HasAttributes()) attributes.push_back(input.PopAttributes().numbers);
    // Answers and keys come from separate queues, so each order is checked, but not how the two
    // interleave.
    EXPECT_EQ(attributes, c.attributes) << c.what;
    EXPECT_EQ(KeysOf(input), c.keys) << c.what;
  }
}

TEST(TerminalInput, SixelIsAttributeFourAfterTheClassCode) {
  struct Case {
    std::vector<int> numbers;
    bool sixel;
  };
  // The first number is the class code, so the 4 in {4} does not count. An empty list must be
  // handled too, and gives false.
  const Case cases[] = {
      {{62, 4, 6}, true}, {{65, 1, 4}, true}, {{62, 1, 6, 22}, false}, {{4}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceAttributes{c.numbers}.Sixel(), c.sixel) << ::testing::PrintToString(c.numbers);
  }
}

TEST(TerminalInput, TheSizeAnswerGivesTheTextAreaWidthAndHeight) {
  TerminalInput input(FallbackKeySequences());
  EXPECT_FALSE(input.text_area());
  // The answer gives the height before the width: 4;312;484 is 484 wide and 312 high.
  input.Feed("\x1b[4;312;484t", Millis{5});
  // ASSERT rather than EXPECT, because the next lines dereference the optional.
  ASSERT_TRUE(input.text_area());
  EXPECT_EQ(input.text_area()->width_px, 484);
  EXPECT_EQ(input.text_area()->height_px, 312);
}

TEST(TerminalInput, KittyGraphicsAnswersComeOutWithTheKeysAroundThemKept) {
  struct Case {
    const char* what;
    std::vector<const char*> chunks;
    std::vector<Key> keys;
    // The text between ESC _ G and the closing ESC \, without either.
    std::vector<std::string> answers;
  };
  const Key a = Key::Char('a');
  const Case cases[] = {
      {"the query's answer and attributes", {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c"}, {}, {"i=31;OK"}},
      {"split across reads, a key between",
       {"a\x1b_Gi=31;EINVAL:bad", " data\x1b", "\\a"},
       {a, a},
       {"i=31;EINVAL:bad data"}},
      // Alt-_ and then a key: not an answer.
      {"Esc _ and no G", {"\x1b_a"}, {Key::Extended(130), a}, {}},
      // Not an answer, and the decoder does not take its start for keys either.
      {"a control byte inside", {"\x1b_G\ra"}, {Key::Char('\r'), a}, {}},
  };
  for (const Case& c : cases) {
    TerminalInput input(FallbackKeySequences());
    Millis now{1000};
    for (const char* chunk : c.chunks) input.Feed(chunk, now += Millis{1});
    input.Finish();
    std::vector<std::string> answers;
    while (input.HasGraphicsAnswer()) answers.push_back(input.PopGraphicsAnswer());
    EXPECT_EQ(answers, c.answers) << c.what;
    EXPECT_EQ(KeysOf(input), c.keys) << c.what;
  }
}

// ESC [ ? 2 ; 0 ; width ; height S: the largest sixel image; other items, a failure
// status or a size of 0 tell none. None of it is keys, nor attributes.
TEST(TerminalInput, TheSixelGeometryAnswerGivesTheLargestImage) {
  struct Case {
    const char* what;
    const char* bytes;
    std::optional<std::pair<int, int>> geometry;
  };
  // Here the width comes first, unlike in the size answer that ends in t: 4096;2048 is 4096 wide
  // and 2048 high.
  const Case cases[] = {
      {"an answer", "\x1b[?2;0;1000;1000S", std::pair{1000, 1000}},
      {"wide and low, keys around it", "a\x1b[?2;0;4096;2048Sa", std::pair{4096, 2048}},
      {"a failure", "\x1b[?2;3;0S", std::nullopt},
      {"colour registers", "\x1b[?1;0;256S", std::nullopt},
      {"a size of 0", "\x1b[?2;0;0;0S", std::nullopt},
  };
  for (const Case& c : cases) {
    TerminalInput input(FallbackKeySequences());
    input.Feed(c.bytes, Millis{5});
    input.Finish();
    std::optional<std::pair<int, int>> geometry;
    if (input.sixel_geometry()) {
      geometry = std::pair{input.sixel_geometry()->width_px, input.sixel_geometry()->height_px};
    }
    EXPECT_EQ(geometry, c.geometry) << c.what;
    // This answer starts with ESC [ ? as the attributes do; the final S instead of c sets it
    // apart.
    EXPECT_FALSE(input.HasAttributes()) << c.what;
    // Cases with no a around the answer give no keys, and the loop then checks nothing.
    for (const Key& key : KeysOf(input)) EXPECT_EQ(key, Key::Char('a')) << c.what;
  }
}

TEST(TerminalInput, TheCellSizeAnswerIsKeptApartFromTheTextArea) {
  TerminalInput input(FallbackKeySequences());
  // Both answers end in t and come in one read; the first number selects the field. 6;16;8 is a
  // cell 8 wide and 16 high, 4;400;640 a text area 640 wide.
  input.Feed("\x1b[6;16;8t\x1b[4;400;640t", Millis{5});
  ASSERT_TRUE(input.cell_size());
  EXPECT_EQ(input.cell_size()->width_px, 8);
  EXPECT_EQ(input.cell_size()->height_px, 16);
  ASSERT_TRUE(input.text_area());
  EXPECT_EQ(input.text_area()->width_px, 640);
  EXPECT_FALSE(input.HasKey());
}

TEST(TerminalInput, ALoneEscIsHeldNoLongerThanTheDecodersTimeout) {
  TerminalInput input(FallbackKeySequences());
  input.Feed("\x1b", Millis{100});
  ASSERT_TRUE(input.Deadline());
  // The deadline counts from the time passed to Feed, not from a clock, so the test needs no
  // sleep.
  EXPECT_EQ(*input.Deadline(), Millis{100} + KeyDecoder::kSequenceTimeout);
  // One millisecond before the deadline the Esc is still held, as it could begin a sequence. At
  // 150, the deadline itself, it becomes a key.
  input.Expire(Millis{149});
  EXPECT_FALSE(input.HasKey());
  input.Expire(Millis{150});
  EXPECT_EQ(KeysOf(input), std::vector<Key>{Key::Char(k::kEsc)});
  // With nothing held any more, there is no deadline to wait for.
  EXPECT_FALSE(input.Deadline());
}

}  // namespace
}  // namespace orvanta::terminal
