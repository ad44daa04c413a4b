// SPDX-License-Identifier: GPL-2.0-or-later
// The picture services through libchafa: what the picture module hands out, and what the
// tests use directly.
#pragma once

#include "platform/terminal/picture_services.h"

namespace orvanta::terminal {

class ChafaPictureServices final : public PictureServices {
 public:
  std::vector<PictureProtocol> GuessProtocols(const char* const* envp) override;
};

}  // namespace orvanta::terminal
