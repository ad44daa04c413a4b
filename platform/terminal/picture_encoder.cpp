// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/picture_encoder.h"

#include "platform/terminal/iterm_encoder.h"
#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/sixel_encoder.h"

namespace orvanta::terminal {

// Builds a new encoder on each call, owned by the caller and never null, since a failed allocation
// throws instead.
std::unique_ptr<PictureEncoder> MakePictureEncoder(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::kKitty:
      return std::make_unique<KittyEncoder>();
    case PictureProtocol::kIterm:
      return std::make_unique<ItermEncoder>();
    // Breaks to the return after the switch, which a value outside the enumerators also reaches.
    case PictureProtocol::kSixel:
      break;
  }
  return std::make_unique<SixelEncoder>();
}

}  // namespace orvanta::terminal
