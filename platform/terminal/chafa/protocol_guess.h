// SPDX-License-Identifier: GPL-2.0-or-later
// What the environment (TERM, TERM_PROGRAM, KITTY_WINDOW_ID, ...) says about the picture
// protocols of the terminal, from libchafa's terminal database: the first guess, which
// the terminal's own answers confirm or overrule.
#pragma once

#include <vector>

#include "platform/terminal/picture_encoder.h"

typedef struct ChafaTermInfo ChafaTermInfo;

namespace orvanta::terminal {

// The protocols the database gives the terminal of envp (a null-ended array of
// "NAME=value"), best first: kitty, iTerm2, sixel. Does not block.
std::vector<PictureProtocol> GuessProtocols(const char* const* envp);

// The database's entry of a terminal that speaks protocol (a new reference, for
// chafa_term_info_unref), or null when it has none.
ChafaTermInfo* TermInfoSpeaking(PictureProtocol protocol);

}  // namespace orvanta::terminal
