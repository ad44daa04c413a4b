// SPDX-License-Identifier: GPL-2.0-or-later
// The chart's command keys: the wait for one key while palette entry 11 blinks, and the
// two-letter codes of the keys that mean something to the command loop.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/console/keyboard.h"
#include "platform/graphics/graphics.h"

namespace orvanta::chart {

// The palette entry that blinks while a key is awaited: the chart's title and names use it.
inline constexpr int kBlinkingEntry = 11;
// EGA values of the blink, indexed 1 to 4: yellow, light cyan, light green, light cyan.
inline constexpr std::array<int, 4> kBlinkColoursEga = {62, 59, 58, 59};
// One cycle of blink indices: up the table and back, then again from 1.
inline constexpr std::array<int, 6> kBlinkCycle = {1, 2, 3, 4, 3, 2};
inline constexpr std::chrono::milliseconds kBlinkStep{150};
inline constexpr std::size_t kCommandCodeChars = 2;

struct CommandKey {
  std::uint8_t scan;
  std::string_view code;
};

// The extended keys that are commands; every other key leaves the code unchanged.
inline constexpr std::array<CommandKey, 8> kCommandKeys = {{
    {console::keys::kF1, "F1"},
    {console::keys::kF2, "F2"},
    {console::keys::kF3, "F3"},
    {console::keys::kHome, "HM"},
    {console::keys::kUp, "UP"},
    {console::keys::kPgUp, "PU"},
    {console::keys::kDown, "DN"},
    {console::keys::kPgDn, "PD"},
}};

// Shows the blinking texts in an EGA colour value: palette entry 11 on a graphics page, the
// blinking cells' colour on a text screen.
using BlinkColour = std::function<void(int ega_value)>;

// Blinks one colour a step until a key is waiting, then reads it: an extended command key
// sets code (cut to capacity); any other key leaves it unchanged. The blinking texts keep
// the colour they had when the key came. Blocks until a key is read; a key that comes
// during a step's wait ends that wait and is read at once.
void ReadCommandKey(const BlinkColour& blink, console::Keyboard& keyboard, clock::Clock& clock,
                    std::string& code, std::size_t capacity = kCommandCodeChars);

// Blinks palette entry 11 one colour a step until a key is waiting, then reads it: an
// extended command key sets code (cut to capacity); any other key leaves it unchanged.
// The entry keeps the colour it had when the key came. Blocks until a key is read; a key
// that comes during a step's wait ends that wait and is read at once.
void ReadCommandKey(graphics::Graphics& graphics, console::Keyboard& keyboard, clock::Clock& clock,
                    std::string& code, std::size_t capacity = kCommandCodeChars);

}  // namespace orvanta::chart
