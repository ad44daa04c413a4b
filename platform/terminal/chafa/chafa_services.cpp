// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/chafa/chafa_services.h"

#include "platform/terminal/chafa/iterm_encoder.h"
#include "platform/terminal/chafa/protocol_guess.h"

namespace orvanta::terminal {

std::vector<PictureProtocol> ChafaPictureServices::GuessProtocols(const char* const* envp) {
  return terminal::GuessProtocols(envp);
}

std::unique_ptr<PictureEncoder> ChafaPictureServices::MakeItermEncoder() {
  return std::make_unique<ItermEncoder>();
}

}  // namespace orvanta::terminal
