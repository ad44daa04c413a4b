// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/media_loader.h"

namespace orvanta::modules {

Media* MediaLoader::Get() {
  std::call_once(once_, [this] {
    void* entry = OpenModuleEntry(directory_, kMediaModuleFile, kMediaEntryName);
    if (entry != nullptr) media_ = reinterpret_cast<MediaEntry>(entry)();
  });
  return media_;
}

}  // namespace orvanta::modules
