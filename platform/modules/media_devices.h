// SPDX-License-Identifier: GPL-2.0-or-later
// The program-side devices of the media module: a window that loads the module when the
// program first asks for a display, a clock whose waits keep that window painted, and the
// speaker that loads the module with its first tone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/modules/media.h"
#include "platform/modules/media_loader.h"
#include "platform/sound/speaker.h"

namespace orvanta::modules {

// The module's window, made when DisplayAvailable is first asked. Without the module there
// is no display and no key: the input counts as ended. loader must outlive this.
class WindowOnDemand final : public MediaWindow {
 public:
  explicit WindowOnDemand(MediaLoader& loader) : loader_(loader) {}

  // Loads the module on the first call (may block a few milliseconds), then asks its window.
  bool DisplayAvailable() override;
  bool Open() override { return DisplayAvailable() && window_->Open(); }
  void Present(const graphics::Page& page, const graphics::Palette& palette) override {
    if (window_ != nullptr) window_->Present(page, palette);
  }
  void PresentColours(const graphics::Page& page, const graphics::Palette& palette) override {
    if (window_ != nullptr) window_->PresentColours(page, palette);
  }
  void Close() override {
    if (window_ != nullptr) window_->Close();
  }
  bool KeyWaiting() override { return window_ != nullptr && window_->KeyWaiting(); }
  console::Key WaitKey() override {
    return window_ != nullptr ? window_->WaitKey() : console::Key::Char(console::keys::kEsc);
  }
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override {
    return window_ != nullptr ? window_->WaitForKey(clock, timeout) : true;
  }
  bool BreakRequested() override { return window_ != nullptr && window_->BreakRequested(); }
  bool AtEndOfInput() override { return window_ == nullptr || window_->AtEndOfInput(); }
  void WaitEvents(std::chrono::microseconds max_wait) override {
    if (window_ != nullptr) window_->WaitEvents(max_wait);
  }
  bool Showing() const override { return window_ != nullptr && window_->Showing(); }

 private:
  MediaLoader& loader_;
  bool asked_ = false;
  std::unique_ptr<MediaWindow> window_;
};

// A clock whose waits keep a window alive: while the window shows, Sleep handles its events
// until the deadline (exposes and resizes repainted, keys queued, a close noted, deferred
// frames shown when due) and uses no CPU while idle. Everything else is the base clock's.
// base must be a real clock; both must outlive this.
class WindowClock final : public clock::Clock {
 public:
  WindowClock(clock::Clock& base, MediaWindow& window) : base_(base), window_(window) {}

  clock::DateOfDay Today() override { return base_.Today(); }
  std::int32_t Ticks() override { return base_.Ticks(); }
  std::chrono::microseconds Now() override { return base_.Now(); }
  void Sleep(std::chrono::microseconds duration) override;

 private:
  clock::Clock& base_;
  MediaWindow& window_;
};

// The speaker through the module's audio. The first tone starts loading the module and
// opening the audio device on a thread of its own, so the program never waits for them: its
// time runs on with the sound's, and the sound issued meanwhile (up to kCatchUpLimit of the
// latest) follows once the device is open. Without the module or an audio device the same
// speaker keeps the same program time in silence. With a window, the sound ends at once
// when the user closes it (after it has shown), and the cues after it take no time. While
// key_waiting (when given) says a key waits to be read, the sound stops and takes no time,
// so the program answers the key at once. Prints nothing. clock, loader and window must
// outlive the speaker.
std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock, MediaLoader& loader,
                                                  const MediaWindow* window = nullptr,
                                                  std::function<bool()> key_waiting = {});

// The system speaker, or with quiet a speaker that opens no audio device, never loads the
// module for sound and whose cues take no time (a program's --quiet).
std::unique_ptr<sound::Speaker> MakeProgramSpeaker(bool quiet, clock::Clock& clock,
                                                   MediaLoader& loader,
                                                   const MediaWindow* window = nullptr,
                                                   std::function<bool()> key_waiting = {});

inline constexpr std::chrono::milliseconds kCatchUpLimit{500};

}  // namespace orvanta::modules
