// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/display_choice.h"

namespace orvanta::graphics {

// The first call settles the choice, even when no display is available; later calls ask only the
// chosen one, or return false.
bool DisplayChoice::DisplayAvailable() {
  if (asked_) return chosen_ != nullptr && chosen_->device->DisplayAvailable();
  asked_ = true;
  for (const Candidate& candidate : candidates_) {
    if (candidate.device->DisplayAvailable()) {
      chosen_ = &candidate;
      return true;
    }
  }
  return false;
}

}  // namespace orvanta::graphics
