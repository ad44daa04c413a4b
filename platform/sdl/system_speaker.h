// The speaker a program's main hands to its logic.
#pragma once

#include <memory>

#include "platform/clock/clock.h"
#include "platform/sound/speaker.h"

namespace orvanta::sdl {

// The speaker through SDL audio when there is an audio device, else a silent speaker that
// keeps the same program time; never fails and prints nothing. clock must outlive it.
std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock);

}  // namespace orvanta::sdl
