// The speaker a program's main hands to its logic.
#pragma once

#include <memory>

#include "platform/clock/clock.h"
#include "platform/sound/speaker.h"

namespace orvanta::sdl {

// The speaker through SDL audio, opened when the first tone is played; without an audio
// device the same speaker keeps the same program time in silence. Never fails, prints
// nothing, does not block. clock must outlive the speaker.
std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock);

}  // namespace orvanta::sdl
