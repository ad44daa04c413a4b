// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/graphics_recorder.h"

namespace orvanta::testing {

bool RecordingGraphicsDevice::Open() {
  if (!display_available_ || open_fails_) return false;
  open_ = true;
  ++opens_;
  return true;
}

void RecordingGraphicsDevice::Present(const graphics::Page& page,
                                      const graphics::Palette& palette) {
  if (!open_) ++presents_while_closed_;
  ++presents_;
  *shown_page_ = page;
  shown_palette_ = palette;
}

void RecordingGraphicsDevice::Close() {
  if (open_) ++closes_;
  open_ = false;
}

}  // namespace orvanta::testing
