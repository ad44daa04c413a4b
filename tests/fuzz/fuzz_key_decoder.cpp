// SPDX-License-Identifier: GPL-2.0-or-later
// Any byte stream through the terminal key decoder, and through the terminal input that
// takes the terminal's answers out before it, with pauses between the bytes: each input
// byte is a data byte, unless it is 0xFF, when the next byte is a pause in milliseconds
// (0xFF 0xFF, or 0xFF at the end: the byte 0xFF itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_input.h"

namespace {

using orvanta::terminal::KeyDecoder;
using orvanta::terminal::TerminalInput;

template <typename Input>
void Drain(Input& input, std::size_t& keys) {
  while (input.HasKey()) {
    const orvanta::console::Key key = input.PopKey();
    // An ordinary key has a code and no scan code; an extended one a scan code only.
    if ((key.code == 0) == (key.scan == 0)) std::abort();
    ++keys;
  }
}

void FeedByte(KeyDecoder& decoder, char byte, KeyDecoder::Millis now) {
  decoder.Feed(static_cast<std::uint8_t>(byte), now);
}
void FeedByte(TerminalInput& input, char byte, KeyDecoder::Millis now) {
  input.Feed(std::string_view(&byte, 1), now);
}

template <typename Input>
void Run(Input& input, const std::uint8_t* data, std::size_t size) {
  KeyDecoder::Millis now{1000};
  std::size_t keys = 0;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] != 0xFF) {
      now += KeyDecoder::Millis(data[++i]);
      input.Expire(now);
      // Once the deadline has passed, nothing is pending any more.
      if (const auto deadline = input.Deadline(); deadline && *deadline <= now) std::abort();
    } else {
      if (data[i] == 0xFF && i + 1 < size) ++i;
      FeedByte(input, static_cast<char>(data[i]), now);
      ++bytes;
    }
    Drain(input, keys);
  }
  input.Finish();
  Drain(input, keys);
  if (input.Deadline()) std::abort();  // nothing stays pending after the end of input
  // Every byte fed makes at most one key.
  if (keys > bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto caps = orvanta::terminal::XtermCaps();
  KeyDecoder decoder(caps.keys);
  Run(decoder, data, size);
  TerminalInput input(caps.keys);
  Run(input, data, size);
  while (input.HasAttributes()) input.PopAttributes();
  return 0;
}
