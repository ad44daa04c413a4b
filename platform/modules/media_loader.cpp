// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/media_loader.h"

namespace orvanta::modules {

Media* MediaLoader::Get() {
  std::call_once(once_, [this] {
    void* entry = OpenModuleEntry(directory_, kMediaModuleFile, kMediaEntryName);
    if (entry != nullptr) media_ = reinterpret_cast<MediaEntry>(entry)();
    // A module that gives nothing is no module: no window, no sound.
    if (entry != nullptr && media_ == nullptr) {
      TraceModules("module not used: %s gave nothing", kMediaEntryName);
    }
  });
  return media_;
}

}  // namespace orvanta::modules
