// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/quiet_option.h"

#include <algorithm>

namespace orvanta::common {

// Erases each exact match in place, keeping the other arguments in order; the erased count gives
// the answer.
bool TakeQuietOption(std::vector<std::string>& args) {
  return std::erase(args, std::string(kQuietOption)) > 0;
}

}  // namespace orvanta::common
