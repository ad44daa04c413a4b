// SPDX-License-Identifier: GPL-2.0-or-later
// Any byte stream through the terminal key decoder, with pauses between the bytes: each
// input byte is a data byte, unless it is 0xFF, when the next byte is a pause in
// milliseconds (0xFF 0xFF, or 0xFF at the end: the byte 0xFF itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_caps.h"

namespace {

using orvanta::terminal::KeyDecoder;

void Drain(KeyDecoder& decoder, std::size_t& keys) {
  while (decoder.HasKey()) {
    const orvanta::console::Key key = decoder.PopKey();
    // An ordinary key has a code and no scan code; an extended one a scan code only.
    if ((key.code == 0) == (key.scan == 0)) std::abort();
    ++keys;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto caps = orvanta::terminal::XtermCaps();
  KeyDecoder decoder(caps.keys);
  KeyDecoder::Millis now{1000};
  std::size_t keys = 0;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] != 0xFF) {
      now += KeyDecoder::Millis(data[++i]);
      decoder.Expire(now);
      // Once the deadline has passed, nothing is pending any more.
      if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now) std::abort();
    } else {
      if (data[i] == 0xFF && i + 1 < size) ++i;
      decoder.Feed(data[i], now);
      ++bytes;
    }
    Drain(decoder, keys);
  }
  decoder.Finish();
  Drain(decoder, keys);
  if (decoder.Deadline()) std::abort();  // nothing stays pending after the end of input
  // Every byte fed makes at most one key.
  if (keys > bytes) std::abort();
  return 0;
}
