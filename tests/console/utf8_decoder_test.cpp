// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/utf8_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvanta::console {
namespace {

// Every code point read from the start to the end; a refused byte as nothing.
std::vector<std::optional<char32_t>> Decoded(std::string_view utf8) {
  std::vector<std::optional<char32_t>> out;
  std::size_t at = 0;
  while (at < utf8.size()) out.push_back(NextCodePoint(utf8, at));
  return out;
}

TEST(Utf8Decoder, CharactersAndRefusedBytes) {
  using Seq = std::vector<std::optional<char32_t>>;
  const std::nullopt_t no = std::nullopt;
  struct Case {
    const char* utf8;
    Seq decoded;
  };
  const Case cases[] = {
      {"a Z", {U'a', U' ', U'Z'}},
      {"\xC3\xA9", {U'\u00E9'}},                       // two bytes
      {"\xE2\x82\xAC", {U'\u20AC'}},                   // three
      {"\xF0\x9F\x98\x80x", {U'\U0001F600', U'x'}},    // four, then ASCII
      {"\x7F\x01", {char32_t{0x7F}, char32_t{0x01}}},  // control bytes are the caller's to refuse
      // Refused one byte at a time, so the bytes after a broken lead are looked at afresh.
      {"\xC3", {no}},
      {"\xC3x", {no, U'x'}},
      {"\xE2\x82", {no, no}},
      {"\xC0\x83", {no, no}},          // an over-long Ctrl-C
      {"\xC1\x81x", {no, no, U'x'}},   // an over-long 'A'
      {"\xE0\x80\x83", {no, no, no}},  // over-long in three bytes
      {"\x80", {no}},                  // a continuation without its lead
      {"\xF8\x88\x80\x80\x80", {no, no, no, no, no}},
      {"\xFF", {no}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
    EXPECT_EQ(Decoded(c.utf8), c.decoded);
  }
}

TEST(Utf8Decoder, MovesPastExactlyTheCharacterRead) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC";
  std::size_t at = 1;
  EXPECT_EQ(NextCodePoint(text, at), U'\u00E9');
  EXPECT_EQ(at, 3u);
  EXPECT_EQ(NextCodePoint(text, at), U'\u20AC');
  EXPECT_EQ(at, text.size());
}

}  // namespace
}  // namespace orvanta::console
