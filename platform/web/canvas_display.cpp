// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/canvas_display.h"

#include <emscripten.h>

namespace orvanta::web {

namespace {

// clang-format off
EM_JS(void, PaintCanvas, (const std::uint8_t* rgba, int width, int height), {
  Module.orvantaPage.paint(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, ShowGraphics, (int shown), {
  Module.orvantaPage.graphicsShown(shown !== 0);
});
// clang-format on

}  // namespace

bool CanvasDisplay::Open() {
  open_ = true;
  ShowGraphics(1);
  return true;
}

void CanvasDisplay::Present(const graphics::Page& page, const graphics::Palette& palette) {
  // Page and palette are kept together because painting waits for Flush(); a page still pending
  // from an earlier call is overwritten here.
  page_ = page;
  palette_ = palette;
  pending_ = true;
}

void CanvasDisplay::Flush() {
  if (!pending_) return;
  pending_ = false;
  PageToRgba(page_, palette_, rgba_);
  PaintCanvas(rgba_.data(), graphics::kWidthPx, graphics::kHeightPx);
}

void CanvasDisplay::Close() {
  // Runs before the open_ test and before the canvas is hidden, so a pending page is still
  // painted; a repeated Close() finds nothing left to do.
  Flush();
  if (!open_) return;
  open_ = false;
  ShowGraphics(0);
}

}  // namespace orvanta::web
