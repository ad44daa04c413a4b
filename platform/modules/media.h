// SPDX-License-Identifier: GPL-2.0-or-later
// What the media module (the window and the speaker's audio, kept out of the programs so
// that they start without loading the libraries behind them) gives a program: one
// factory, found in the module by its entry name. Nothing here names the library inside.
#pragma once

#include <chrono>
#include <memory>

#include "platform/console/keyboard.h"
#include "platform/graphics/graphics_device.h"
#include "platform/sound/audio_output.h"

namespace orvanta::modules {

// A window that shows the graphics pages and gives its keys.
class MediaWindow : public graphics::GraphicsDevice, public console::KeyboardDevice {
 public:
  // Handles the window's events for up to max_wait, returning after one event; uses no
  // CPU while it waits. Blocks.
  virtual void WaitEvents(std::chrono::microseconds max_wait) = 0;
  // Whether the window is open and not closed by its user; does not block.
  virtual bool Showing() const = 0;
};

class Media {
 public:
  virtual ~Media() = default;
  // A window on the desktop's display, not yet opened; does not block.
  virtual std::unique_ptr<MediaWindow> MakeWindow() = 0;
  // Opens the default audio device; nullptr without one (nothing is printed). May block
  // while the audio system starts. Called on a thread of its own, which ends after it.
  virtual std::unique_ptr<sound::AudioOutput> OpenAudio() = 0;
};

// The module's file, beside the programs, and its one entry: a function that returns the
// module's factory (which lives as long as the process). The entry's name carries the
// version of these interfaces, so a module built from other headers is not used.
inline constexpr const char* kMediaModuleFile = "orvanta-media.so";
inline constexpr const char* kMediaEntryName = "orvanta_media_v2";
using MediaEntry = Media* (*)();

}  // namespace orvanta::modules
