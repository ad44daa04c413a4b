// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's menu: a shaded screen with a light-grey panel, the banner "READ IT!", the
// copyright notice, and a box for each of the keys 1, 2, 3 and Esc with its label.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace orvanta::viewer {

// Draws the menu screen from a cleared screen; does not block.
void DrawMenu(console::Console& console);

// Waits for 1, 2, 3 or Esc (other keys are ignored, and each code of an extended key
// counts as a typed character): the DOS name of the chosen document, or nothing for Esc.
// Blocks for keys.
std::optional<std::string_view> ChooseDocument(console::Console& console);

// The DOS names of the documents the menu offers, in key order. Does not block.
std::vector<std::string_view> DocumentNames();

}  // namespace orvanta::viewer
