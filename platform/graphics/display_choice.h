// SPDX-License-Identifier: GPL-2.0-or-later
// Several places the graphics could be shown (a window, the terminal), tried in order:
// the first whose display is available is the one used, with its keys. Until one is
// chosen, or when none is, there are no keys: the input counts as ended.
#pragma once

#include <vector>

#include "platform/console/keyboard.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

class DisplayChoice final : public GraphicsDevice, public console::KeyboardDevice {
 public:
  // Adds a display to try after those added before (before the first DisplayAvailable).
  void Add(GraphicsDevice& device, console::KeyboardDevice& keys) {
    candidates_.push_back({&device, &keys});
  }

  // Asks the candidates in order until one is available (once; later calls ask only it).
  bool DisplayAvailable() override;
  bool Open() override { return DisplayAvailable() && chosen_->device->Open(); }
  void Present(const Page& page, const Palette& palette) override {
    if (chosen_ != nullptr) chosen_->device->Present(page, palette);
  }
  void PresentColours(const Page& page, const Palette& palette) override {
    if (chosen_ != nullptr) chosen_->device->PresentColours(page, palette);
  }
  void SetBlink(const std::optional<Blink>& blink) override {
    if (chosen_ != nullptr) chosen_->device->SetBlink(blink);
  }
  void Close() override {
    if (chosen_ != nullptr) chosen_->device->Close();
  }

  bool KeyWaiting() override { return chosen_ != nullptr && chosen_->keys->KeyWaiting(); }
  console::Key WaitKey() override {
    return chosen_ != nullptr ? chosen_->keys->WaitKey() : console::Key::Char(console::keys::kEsc);
  }
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override {
    return chosen_ == nullptr || chosen_->keys->WaitForKey(clock, timeout);
  }
  bool BreakRequested() override { return chosen_ != nullptr && chosen_->keys->BreakRequested(); }
  bool AtEndOfInput() override { return chosen_ == nullptr || chosen_->keys->AtEndOfInput(); }

 private:
  struct Candidate {
    GraphicsDevice* device;
    console::KeyboardDevice* keys;
  };
  std::vector<Candidate> candidates_;
  const Candidate* chosen_ = nullptr;
  bool asked_ = false;
};

}  // namespace orvanta::graphics
