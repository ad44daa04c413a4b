// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/graphics_recorder.h"

namespace orvanta::testing {

// Keeps a copy of the last page and palette presented and counts the calls, drawing nothing; a
// present while closed is still stored and counted.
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

void RecordingGraphicsDevice::PresentColours(const graphics::Page& page,
                                             const graphics::Palette& palette) {
  ++colour_presents_;
  // Must come before Present, which overwrites the stored page and would make the two equal.
  if (page != *shown_page_) ++colour_presents_of_a_new_page_;
  Present(page, palette);
}

void RecordingGraphicsDevice::Close() {
  // A repeated Close is not counted, though a repeated successful Open is.
  if (open_) ++closes_;
  open_ = false;
}

}  // namespace orvanta::testing
