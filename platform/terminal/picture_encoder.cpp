// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/picture_encoder.h"

#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/picture_services.h"
#include "platform/terminal/sixel_encoder.h"

namespace orvanta::terminal {

std::unique_ptr<PictureEncoder> MakePictureEncoder(PictureProtocol protocol,
                                                   PictureServices* services) {
  switch (protocol) {
    case PictureProtocol::kKitty:
      return std::make_unique<KittyEncoder>();
    case PictureProtocol::kIterm:
      return services != nullptr ? services->MakeItermEncoder() : nullptr;
    case PictureProtocol::kSixel:
      break;
  }
  return std::make_unique<SixelEncoder>();
}

}  // namespace orvanta::terminal
