// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/chafa/chafa_services.h"

#include "platform/terminal/chafa/protocol_guess.h"

namespace orvanta::terminal {

// Passes envp on to the free function; without the qualifier the name would find this method
// itself.
std::vector<PictureProtocol> ChafaPictureServices::GuessProtocols(const char* const* envp) {
  return terminal::GuessProtocols(envp);
}

}  // namespace orvanta::terminal
