// SPDX-License-Identifier: GPL-2.0-or-later
// Testing graphics device: a display that can be made present or absent, records every
// present with a copy of the page and palette shown, and counts opens and closes, and the
// presents of colours alone, checking that their page is the one shown.
#pragma once

#include <memory>

#include "platform/graphics/graphics_device.h"

namespace orvanta::testing {

class RecordingGraphicsDevice final : public graphics::GraphicsDevice {
 public:
  RecordingGraphicsDevice() = default;

  // Whether autodetection finds a display (default yes), and whether opening it fails.
  void set_display_available(bool available) { display_available_ = available; }
  void set_open_fails(bool fails) { open_fails_ = fails; }

  bool DisplayAvailable() override { return display_available_; }
  bool Open() override;
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  void PresentColours(const graphics::Page& page, const graphics::Palette& palette) override;
  void Close() override;

  bool open() const { return open_; }
  int opens() const { return opens_; }
  int closes() const { return closes_; }
  // Every present, PresentColours among them.
  int presents() const { return presents_; }
  int colour_presents() const { return colour_presents_; }
  // PresentColours of a page other than the one shown: a fault of the library if ever
  // non-zero (the device would show the old page).
  int colour_presents_of_a_new_page() const { return colour_presents_of_a_new_page_; }
  // Presents made while the device was closed: a fault of the library if ever non-zero.
  int presents_while_closed() const { return presents_while_closed_; }
  // What the last present showed (a blank page and the default palette before any).
  const graphics::Page& shown_page() const { return *shown_page_; }
  const graphics::Palette& shown_palette() const { return shown_palette_; }
  std::uint8_t ShownPixel(int x_px, int y_px) const {
    return graphics::PixelOf(*shown_page_, x_px, y_px);
  }

 private:
  bool display_available_ = true;
  bool open_fails_ = false;
  bool open_ = false;
  int opens_ = 0;
  int closes_ = 0;
  int presents_ = 0;
  int colour_presents_ = 0;
  int colour_presents_of_a_new_page_ = 0;
  int presents_while_closed_ = 0;
  std::unique_ptr<graphics::Page> shown_page_ = std::make_unique<graphics::Page>();
  graphics::Palette shown_palette_ = graphics::kDefaultPalette;
};

}  // namespace orvanta::testing
