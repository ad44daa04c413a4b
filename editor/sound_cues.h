// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's own speaker cues (the chirp and the warble are shared, in
// common/shared_cues.h) and cursor shapes. Each cue ends with the speaker off.
#pragma once

#include "platform/console/console.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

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
