// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/command_keys.h"

namespace orvanta::chart {

namespace {

void ReadKeyInto(console::Keyboard& keyboard, std::string& code, std::size_t capacity) {
  if (keyboard.ReadKey() != 0) return;
  const std::uint8_t scan = keyboard.ReadKey();
  for (const CommandKey& key : kCommandKeys) {
    if (key.scan == scan) {
      code = std::string(key.code.substr(0, capacity));
      return;
    }
  }
}

}  // namespace

void ReadCommandKey(graphics::Graphics& graphics, console::Keyboard& keyboard, clock::Clock& clock,
                    std::string& code, std::size_t capacity) {
  // The display learns the whole blink, which it may show by itself, and when it ends.
  graphics::Blink blink{kBlinkingEntry, {}, kBlinkStep};
  for (const int index : kBlinkCycle) {
    blink.ega_values.push_back(
        static_cast<std::uint8_t>(kBlinkColoursEga[static_cast<std::size_t>(index - 1)]));
  }
  graphics.SetBlink(blink);
  struct BlinkEnds {
    graphics::Graphics& graphics;
    ~BlinkEnds() { graphics.SetBlink(std::nullopt); }
  } blink_ends{graphics};
  ReadCommandKey([&graphics](int ega_value) { graphics.SetPalette(kBlinkingEntry, ega_value); },
                 keyboard, clock, code, capacity);
}

void ReadCommandKey(const BlinkColour& blink, console::Keyboard& keyboard, clock::Clock& clock,
                    std::string& code, std::size_t capacity) {
  // Each step's wait ends as the key comes, so the key is read at once and the blinking
  // texts keep the step's colour; a key typed ahead ends the first step before it waits.
  // A whole step without a key lasts kBlinkStep, as it always did.
  for (;;) {
    for (const int index : kBlinkCycle) {
      blink(kBlinkColoursEga[static_cast<std::size_t>(index - 1)]);
      if (keyboard.KeyPressedWithin(clock, kBlinkStep))
        return ReadKeyInto(keyboard, code, capacity);
    }
  }
}

}  // namespace orvanta::chart
