// SPDX-License-Identifier: GPL-2.0-or-later
// The text programs' --quiet: no sound, and no audio device opened.
#pragma once

#include <string>
#include <vector>

namespace orvanta::common {

inline constexpr const char* kQuietOption = "--quiet";

// Removes every --quiet from args (the arguments after the program name); true when one
// was there. Does not block.
bool TakeQuietOption(std::vector<std::string>& args);

}  // namespace orvanta::common
