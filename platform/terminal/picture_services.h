// SPDX-License-Identifier: GPL-2.0-or-later
// What the picture display takes from libchafa, made by the picture module
// (platform/terminal/chafa) so that only a chart shown in a terminal loads libchafa and
// GLib: the environment's guess of the picture protocols (from libchafa's terminal
// database; iTerm2, which cannot be asked, is known by it alone).
#pragma once

#include <vector>

#include "platform/terminal/picture_encoder.h"

namespace orvanta::terminal {

class PictureServices {
 public:
  virtual ~PictureServices() = default;
  // The protocols libchafa's terminal database gives the terminal of envp (a null-ended
  // array of "NAME=value"), best first. Does not block.
  virtual std::vector<PictureProtocol> GuessProtocols(const char* const* envp) = 0;
};

// The picture module beside the programs, and its entry: a function that returns the
// module's PictureServices (which live as long as the process).
inline constexpr const char* kPictureModuleFile = "orvanta-pictures.so";
inline constexpr const char* kPictureEntryName = "orvanta_picture_services_v1";
using PictureServicesEntry = PictureServices* (*)();

}  // namespace orvanta::terminal
