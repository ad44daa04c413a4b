// SPDX-License-Identifier: GPL-2.0-or-later
// The media module opened on demand: the first program part that needs a window or a
// sound asks for it, and a program that needs neither never loads it (nor the libraries
// behind it). Without the module, or when it or a library it needs cannot be loaded, there
// is no media: the window has no display and the speaker is silent.
#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "platform/modules/media.h"
#include "platform/modules/module_entry.h"

namespace orvanta::modules {

class MediaLoader {
 public:
  // Loads module_directory/kMediaModuleFile when first asked.
  explicit MediaLoader(std::string module_directory) : directory_(std::move(module_directory)) {}
  // The module installed with the running program.
  MediaLoader() : MediaLoader(ModuleDirectory(kMediaModuleFile)) {}

  // The module's factory, loading the module on the first call; nullptr when it cannot be
  // loaded (nothing is printed). May block while the module and its libraries load (a few
  // milliseconds); safe to call from several threads.
  Media* Get();

 private:
  std::string directory_;
  std::once_flag once_;
  Media* media_ = nullptr;
};

}  // namespace orvanta::modules
