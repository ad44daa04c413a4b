// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvanta::terminal {
namespace {

namespace k = console::keys;
using console::Key;
using Millis = KeyDecoder::Millis;

// tmux's terminfo keys, which differ from xterm's for Home and End.
std::vector<KeySequence> TmuxKeys() {
  std::vector<KeySequence> keys = {
      {"\x1bOP", Key::Extended(k::kF1)},
      {"\x1b[1~", Key::Extended(k::kHome)},
      {"\x1b[4~", Key::Extended(k::kEnd)},
      {"\x1bOA", Key::Extended(k::kUp)},
  };
  // The fallbacks go last because the earlier entry wins when two have the same bytes.
  for (auto& seq : FallbackKeySequences()) keys.push_back(seq);
  return keys;
}

// Returns just the keys that are complete after these bytes. An unfinished sequence stays in the
// decoder, so a later call on the same decoder can finish it.
std::vector<Key> Decode(KeyDecoder& decoder, std::string_view bytes, Millis at = Millis(0)) {
  decoder.Feed(bytes, at);
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

struct DecodeCase {
  const char* bytes;
  std::vector<Key> keys;
};

// Builds the expected key from a scan code, for keys that have no character.
Key X(std::uint8_t scan) {
  return Key::Extended(scan);
}
// Builds the expected key from a PC character code, which is why é is expected as 0x82 and not as
// its Unicode value.
Key C(std::uint8_t code) {
  return Key::Char(code);
}

TEST(KeyDecoderTest, ByteSequencesToKeys) {
  // No time passes in these cases, so each input must be decided by its bytes alone. Some literals
  // are split after \x1b because a hex escape takes in every hex digit that follows: "\x1bA" in
  // one piece would be a single escape, not ESC and 'A'.
  const DecodeCase cases[] = {
      {"a", {C('a')}},
      {"\r", {C(k::kEnter)}},
      {"\n", {C(k::kEnter)}},
      {"x\r\ny", {C('x'), C(k::kEnter), C('y')}},  // a CR LF line end is one Enter
      {"\x7f", {C(k::kBackspace)}},
      {"\x08", {C(k::kBackspace)}},
      {"\t", {C(k::kTab)}},
      {"\x03", {C(k::kCtrlC)}},
      {"\x1bOP", {X(k::kF1)}},
      {"\x1b[11~", {X(k::kF1)}},
      {"\x1b[[A", {X(k::kF1)}},  // linux console
      {"\x1bOS", {X(k::kF4)}},
      {"\x1b[15~", {X(k::kF5)}},
      {"\x1b[17~", {X(k::kF6)}},
      {"\x1b[21~", {X(k::kF10)}},
      {"\x1b[A", {X(k::kUp)}},
      {"\x1bOA", {X(k::kUp)}},
      {"\x1b[B", {X(k::kDown)}},
      {"\x1b[D", {X(k::kLeft)}},
      {"\x1bOC", {X(k::kRight)}},
      {"\x1b[H", {X(k::kHome)}},
      {"\x1b[1~", {X(k::kHome)}},
      {"\x1bOF", {X(k::kEnd)}},
      {"\x1b[4~", {X(k::kEnd)}},
      {"\x1b[5~", {X(k::kPgUp)}},
      {"\x1b[6~", {X(k::kPgDn)}},
      {"\x1b[2~", {X(k::kIns)}},
      {"\x1b[3~", {X(k::kDel)}},
      {"\x1b[A\x1b[B", {X(k::kUp), X(k::kDown)}},
      {"\x1b[1;5A", {}},  // a modified key we do not know: swallowed whole
      {"\x1b[1;5Aq", {C('q')}},
      {"\x1bOq", {C('1')}},  // application keypad
      {"\x1bx", {X(45)}},    // Alt-X
      {"\x1b"
       "A",
       {X(30)}},  // Alt-A
      {"\x1b"
       "1",
       {X(120)}},  // Alt-1
      // Alt with the other keys that have extended codes, in both shifts: Alt-, has the
      // scan code of "3".
      {"\x1b,", {X(51)}},
      {"\x1b<", {X(51)}},
      {"\x1b.", {X(52)}},
      {"\x1b/", {X(53)}},
      {"\x1b-", {X(130)}},
      {"\x1b=", {X(131)}},
      {"\x1b;", {X(39)}},
      {"\x1b'", {X(40)}},
      {"\x1b`", {X(41)}},
      {"\x1b\\", {X(43)}},
      {"\x1b]", {X(27)}},
      {"\x1b!", {X(120)}},  // Alt-Shift-1 is Alt-1
      {"\x1b\x7f", {X(14)}},
      {"\x1b\t", {X(165)}},
      {"\x1b\r", {X(28)}},
      {"\x1b ", {C(k::kEsc), C(' ')}},  // Alt-Space has no extended code
      {"\x1b\x01", {C(k::kEsc), C(1)}},
      {"\xc3\xa9", {C(0x82)}},      // é
      {"\xe2\x96\x88", {C(0xDB)}},  // █
      {"\xe2\x82\xac", {}},         // € has no PC character
      {"\xff", {}},
      {"\xc3z", {C('z')}},  // a broken character is dropped, the next byte kept
      {"\x00", {}},
  };
  for (const auto& c : cases) {
    // A new decoder for each case keeps bytes left pending by one from joining the next.
    KeyDecoder decoder(TmuxKeys());
    // strlen would give 0 for the NUL case and feed nothing, so a leading NUL is taken as one
    // byte.
    const std::string bytes(c.bytes, c.bytes[0] == 0 ? 1 : std::strlen(c.bytes));
    EXPECT_EQ(Decode(decoder, bytes), c.keys) << ::testing::PrintToString(bytes);
  }
}

// ESC may begin a sequence, so it becomes a key only once the wait is over. Fed at 1000 ms, it
// must still be pending at 1020 and be out at 1050, which ties kSequenceTimeout more tightly than
// the 60 ms check does.
TEST(KeyDecoderTest, LoneEscAfterTheTimeout) {
  KeyDecoder decoder(TmuxKeys());
  EXPECT_TRUE(Decode(decoder, "\x1b", Millis(1000)).empty());
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_EQ(*decoder.Deadline(), Millis(1000) + KeyDecoder::kSequenceTimeout);
  EXPECT_LE(KeyDecoder::kSequenceTimeout, Millis(60));
  decoder.Expire(Millis(1020));
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(Millis(1050));
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), C(k::kEsc));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

// The parts come at 0, 30 and 60 ms. As a lone ESC must be given up within 50 ms, the last part
// still fits only because the wait starts again with each read.
TEST(KeyDecoderTest, SequenceSplitAcrossReadsWithinTheTimeout) {
  KeyDecoder decoder(TmuxKeys());
  EXPECT_TRUE(Decode(decoder, "\x1b[", Millis(0)).empty());
  EXPECT_TRUE(Decode(decoder, "1", Millis(30)).empty());
  EXPECT_EQ(Decode(decoder, "5~", Millis(60)), std::vector<Key>{X(k::kF5)});
}

// Nothing calls Expire between the reads: Feed itself has to see from its time that the ESC is
// overdue, give it out first and then take '[' and 'A' as plain characters instead of Up.
TEST(KeyDecoderTest, SlowBytesAfterEscAreKeysOfTheirOwn) {
  KeyDecoder decoder(TmuxKeys());
  Decode(decoder, "\x1b", Millis(0));
  EXPECT_EQ(Decode(decoder, "[A", Millis(200)), (std::vector<Key>{C(k::kEsc), C('['), C('A')}));
}

// ESC O and ESC [ are each both an Alt key and the start of longer sequences. When the wait runs
// out they must become one Alt key, not Esc followed by a character.
TEST(KeyDecoderTest, AltWithASequenceIntroducer) {
  KeyDecoder decoder(TmuxKeys());
  EXPECT_TRUE(Decode(decoder, "\x1bO", Millis(0)).empty());  // could still be SS3 P (F1)
  decoder.Expire(Millis(60));
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), X(24));  // Alt-O
  EXPECT_TRUE(Decode(decoder, "\x1b[", Millis(100)).empty());
  decoder.Expire(Millis(160));
  EXPECT_EQ(decoder.PopKey(), X(26));  // Alt-[
  EXPECT_FALSE(decoder.HasKey());
}

// The second ESC settles the first as a key of its own, but may itself begin a sequence, so it
// comes out only after the wait.
TEST(KeyDecoderTest, TwoEscapes) {
  KeyDecoder decoder(TmuxKeys());
  EXPECT_EQ(Decode(decoder, "\x1b\x1b", Millis(0)), std::vector<Key>{C(k::kEsc)});
  decoder.Expire(Millis(100));
  EXPECT_EQ(decoder.PopKey(), C(k::kEsc));
}

// With no more input to come, Finish gives out the pending ESC without any time having passed.
TEST(KeyDecoderTest, EndOfInputEndsAPendingEsc) {
  KeyDecoder decoder(TmuxKeys());
  Decode(decoder, "\x1b", Millis(0));
  decoder.Finish();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), C(k::kEsc));
}

// Both entries have the same bytes, and the first in the list must win; TmuxKeys counts on this
// when it appends the fallbacks.
TEST(KeyDecoderTest, TerminfoSequencesComeFirst) {
  // A terminal whose F1 is what xterm sends for Up.
  KeyDecoder decoder({{"\x1b[A", X(k::kF1)}, {"\x1b[A", X(k::kUp)}});
  EXPECT_EQ(Decode(decoder, "\x1b[A"), std::vector<Key>{X(k::kF1)});
}

}  // namespace
}  // namespace orvanta::terminal
