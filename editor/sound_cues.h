// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's speaker cues and cursor shapes. Each cue ends with the speaker off.
#pragma once

#include "platform/console/console.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

// A short rising chirp played before every wait for an answer or a key.
void PlayPromptChirp(sound::Speaker& speaker);
// A long up-and-down warble after a refused answer; its steps follow each other with no
// delay, so its length is the speaker's step length times 80,080 steps.
void PlayErrorWarble(sound::Speaker& speaker);
// The three glides and the low tone that end the program.
void PlayClosingSweep(sound::Speaker& speaker);
// The closing sweep, then a Ctrl-C pressed while it sounded ends the program (255): no
// console output follows that would notice it.
void PlayClosingSweepThenCheckBreak(console::Console& console, sound::Speaker& speaker);

inline void HiddenCursor(console::Console& console) {
  console.HideCursor();
}
inline void UnderlineCursor(console::Console& console) {
  console.UnderlineCursor();
}

}  // namespace orvanta::editor
